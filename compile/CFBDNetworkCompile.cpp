// Checking a network's blocks and emitting its IL statements.
#include "core/element/CElement.h"
#include "core/fbd/CFBDNetwork.h"
#include "core/services/ResourceStrings.h"

namespace qv {

int32_t CFBDNetwork::FindInvalidElement(int32_t& elementIndex) {
    elementIndex = -1;
    for (size_t i = 0; i < m_elements.size(); ++i) {
        if (!m_elements[i]->Validate()) {
            elementIndex = int32_t(i);
            return 0;
        }
    }
    return 1;
}

int32_t CFBDNetwork::Compile(int32_t& elementIndex) {
    // The compile rewrites the flag and statements the record holds.
    m_savedRecord.reset();
    // Pack the linked pins of every AND and OR block, renumbering their links.
    for (size_t i = 0; i < m_elements.size(); ++i) {
        CElement* e = m_elements[i].get();
        auto renumber = [this, e](CElement* source, int32_t oldPin, int32_t newPin) {
            for (CFBDLink& link : m_links) {
                if (link.GetInputElement() == e && link.GetOutputElement() == source &&
                    link.m_pin == oldPin) {
                    link.m_pin = newPin;
                    return;
                }
            }
        };
        if (!e->RebuildPinLinks(renumber)) {
            m_errorText = ResourceString(ElementMessage::NoExtraPinConnected);
            elementIndex = int32_t(i);
            return 0;
        }
    }
    if (!FindInvalidElement(elementIndex)) {
        m_errorText = m_elements[size_t(elementIndex)]->m_errorText;
        return 0;
    }

    m_statements.clear();
    if (!m_elements.empty()) {
        // The start: the first element without a linked main input whose
        // chain of first outputs, each entered at its main input, ends.
        CElement* start = nullptr;
        for (const auto& e : m_elements)
            e->m_placed = 0;
        for (const auto& head : m_elements) {
            if (head->IsInputLinked(0)) continue;
            CElement* current = head.get();
            bool reaches = true;
            for (size_t steps = 0; current->HasOutputs(); ++steps) {
                CElement* next = current->m_outputs[0];
                if (next->m_input != current || steps > m_elements.size()) {
                    reaches = false;
                    break;
                }
                current = next;
            }
            if (reaches) {
                start = head.get();
                break;
            }
        }
        if (!start) {
            // Validation lets no such network through; refuse it all the same.
            m_errorText = ResourceString(ElementMessage::InputNotConnected);
            elementIndex = 0;
            return 0;
        }
        start->EmitStatements(m_statements, nullptr, 0);
    }
    for (size_t k = m_lineComments.size(); k-- > 0;)
        m_statements.insert(m_statements.begin(),
                            TextEntry{-1, TextEntryKind::LineComment, "*" + m_lineComments[k].GetText(), 0});
    m_compiled = 1;
    return 1;
}

} // namespace qv

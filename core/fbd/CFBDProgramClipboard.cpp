// The clipboard network list of copy, cut and paste: the selected parts of
// each network, and their re-forming into connected networks with links.
#include "core/element/CElement.h"
#include "core/fbd/CFBDProgram.h"

#include <algorithm>
#include <unordered_set>

namespace qv {

// Replaces the whole clipboard list, so copying with nothing selected empties it. Line comments
// are copied as values, but elements go in as plain pointers and must outlive the entry.
void CFBDProgram::CopySelection() {
    m_clipNetworks.clear();
    for (CFBDNetwork& network : m_networks) {
        CFBDClipNetwork record;
        for (const CLineComment& comment : network.m_lineComments)
            if (comment.m_selected) record.m_lineComments.push_back(comment);
        for (const auto& e : network.m_elements)
            if (e->m_selected) record.m_elements.push_back(e.get());
        auto selectedHere = [&](const CElement* e) {
            return e && e->m_selected &&
                   std::any_of(network.m_elements.begin(), network.m_elements.end(),
                               [e](const auto& owned) { return owned.get() == e; });
        };
        // A link is taken only if it is selected itself and both ends are selected elements of
        // this network, so no copied link leads out of its entry.
        for (const CFBDLink& link : network.m_links)
            if (link.m_selected && selectedHere(link.GetInputElement()) &&
                selectedHere(link.GetOutputElement()))
                record.m_links.push_back(link);
        if (!record.m_elements.empty() || !record.m_lineComments.empty()) m_clipNetworks.push_back(record);
    }
}

// Replaces the entry by one entry per connected group, from the same index on: A, B, C at index 2
// with only A and B connected become {A, B} at 2 and {C} at 3. An entry with line comments only
// stays as it is. The parts carry no links; RebuildClipLinks makes them from the inputs.
void CFBDProgram::SplitClipNetwork(size_t index) {
    if (index >= m_clipNetworks.size() || m_clipNetworks[index].m_elements.empty()) return;
    // A copy is needed, since the erase below destroys the original.
    CFBDClipNetwork entry = m_clipNetworks[index];
    m_clipNetworks.erase(m_clipNetworks.begin() + std::ptrdiff_t(index));

    std::vector<CElement*> remaining = entry.m_elements;
    size_t at = index;
    bool first = true;
    while (!remaining.empty()) {
        // Everything connected to the first remaining element, through main
        // inputs, extra inputs and outputs.
        std::unordered_set<CElement*> group{remaining.front()};
        std::vector<CElement*> todo{remaining.front()};
        // The walk also passes through elements outside the entry: if A and C are joined only
        // through an uncopied B, they stay together unless PruneClipNetwork has cut those
        // connections first.
        while (!todo.empty()) {
            CElement* e = todo.back();
            todo.pop_back();
            std::vector<CElement*> next = e->m_outputs;
            next.push_back(e->m_input);
            next.insert(next.end(), e->m_pinInputs.begin(), e->m_pinInputs.end());
            for (CElement* n : next)
                if (n && group.insert(n).second) todo.push_back(n);
        }
        CFBDClipNetwork part;
        if (first) part.m_lineComments = entry.m_lineComments;
        first = false;
        for (auto it = remaining.begin(); it != remaining.end();) {
            if (group.count(*it)) {
                part.m_elements.push_back(*it);
                it = remaining.erase(it);
            } else {
                ++it;
            }
        }
        m_clipNetworks.insert(m_clipNetworks.begin() + std::ptrdiff_t(at++), part);
    }
}

// Cuts connections that lead out of the entry. The change is made in the elements themselves, so
// whoever else holds them sees it too.
void CFBDProgram::PruneClipNetwork(size_t index) {
    if (index >= m_clipNetworks.size()) return;
    const std::vector<CElement*>& members = m_clipNetworks[index].m_elements;
    auto inEntry = [&](const CElement* e) {
        return std::find(members.begin(), members.end(), e) != members.end();
    };
    for (CElement* e : members) {
        e->m_outputs.erase(std::remove_if(e->m_outputs.begin(), e->m_outputs.end(),
                                          [&](const CElement* o) { return !inEntry(o); }),
                           e->m_outputs.end());
        if (e->m_input && !inEntry(e->m_input)) e->m_input = nullptr;
        // Pins are set to null and not erased, because their position gives the pin number in
        // RebuildClipLinks.
        for (CElement*& pin : e->m_pinInputs)
            if (pin && !inEntry(pin)) pin = nullptr;
    }
}

void CFBDProgram::RebuildClipLinks(size_t index) {
    if (index >= m_clipNetworks.size()) return;
    CFBDClipNetwork& entry = m_clipNetworks[index];
    // Only the inputs are walked, so a connection is not added again from its source's outputs.
    // The links are appended, so an entry that already has them would get them twice.
    for (CElement* e : entry.m_elements) {
        auto add = [&](CElement* source, int32_t pin) {
            CFBDLink link;
            link.SetInputElement(e);
            link.SetOutputElement(source);
            link.m_pin = pin;
            entry.m_links.push_back(link);
        };
        if (e->m_input) add(e->m_input, 0);
        // Pin 0 is the main input, so extra inputs count from 1: {null, B} gives one link with pin
        // 2.
        for (size_t j = 0; j < e->m_pinInputs.size(); ++j)
            if (e->m_pinInputs[j]) add(e->m_pinInputs[j], int32_t(j) + 1);
    }
}

} // namespace qv

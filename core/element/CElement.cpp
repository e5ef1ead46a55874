/*
 * Implements the shared part of a diagram block: neutral defaults for the virtual operations, the
 * mnemonic's forms, pin labels, operand access by role and walks over the links between blocks.
 * The form flags and m_mnemonic describe the same thing and must change together, which the
 * setters see to. The walks follow m_input and m_pinInputs upstream and m_outputs downstream, and
 * recurse without a depth limit. Most of them rely on the network having no cycles; MarkConnected
 * goes both ways and relies on m_visited instead.
 */
#include "core/element/CElement.h"

#include "core/catalogue/InstrCatalogue.h"
#include "core/element/ElementEnvironment.h"
#include "core/services/CVorbixLib.h"
#include "core/services/ResourceStrings.h"
#include "platform/ByteString.h"

#include <algorithm>

namespace qv {

// --- Base behaviour of the virtual operations without a Part of their own ---

void CElement::MergeLinksFrom(CElement*) {}
void CElement::SetFromStatement(const std::string&) {}
// Leaves both references untouched, so a caller must set them beforehand to values that mean "not
// found", as GetRolePinLabel does.
void CElement::GetCatalogueIndex(int32_t&, int32_t&, int32_t) {}
int32_t CElement::MatchDevice(const std::string&, int32_t) {
    return 0;
}
std::string CElement::GetOrText() {
    return {};
}
std::string CElement::GetAndText() {
    return {};
}
std::string CElement::GetRoleOperand(int32_t) {
    return {};
}
void CElement::SetRoleOperand(const std::string&, int32_t) {}
int32_t CElement::QueryText(const std::string&, int32_t) {
    return 0;
}
int32_t CElement::HasOutputs() {
    return m_outputs.empty() ? 0 : 1;
}

int32_t CElement::IsInputLinked(uint32_t pin) {
    // Pin 0 is the main input, which lives in m_input and not in the slots; pin k is therefore
    // slot k - 1.
    if (pin == 0) return m_input ? 1 : 0;
    // Callers pass pins 1 to m_pinCount; a pin past the slots is not linked.
    if (pin > m_pinInputs.size()) return 0;
    return m_pinInputs[pin - 1] ? 1 : 0;
}

int32_t CElement::GetStatementText(std::string& out) {
    // The base has no operands to add, so the mnemonic alone is the statement.
    out = m_mnemonic;
    return GetVorbixLib().IsValidStatement(out);
}

int32_t CElement::Validate() {
    std::string text;
    // The statement is checked before the link, so when both are wrong the statement message is
    // the one reported. Success leaves an earlier m_errorText in place; read it only after a 0.
    if (!GetStatementText(text)) {
        LoadErrorText(ElementMessage::StatementRejected);
        return 0;
    }
    if (m_input) return 1;
    LoadErrorText(ElementMessage::InputNotConnected);
    return 0;
}

void CElement::LoadErrorText(int32_t messageId) {
    m_errorText = ResourceString(messageId);
}

// --- Mnemonic forms ---

void CElement::SetDoubleWord(int32_t on) {
    // Asking for the form already set must do nothing, or a second call would make DMOV into DDMOV
    // or strip a letter of the name itself.
    if ((on != 0) == (m_doubleWord != 0)) return;
    if (on) {
        m_doubleWord = 1;
        m_mnemonic = "D" + m_mnemonic;
    } else {
        m_doubleWord = 0;
        // Takes off one character without looking at it, trusting that the flag was set together
        // with the D.
        if (!m_mnemonic.empty()) m_mnemonic.erase(0, 1);
    }
}

void CElement::SetPulse(int32_t on) {
    if ((on != 0) == (m_pulse != 0)) return;
    if (on) {
        m_pulse = 1;
        m_mnemonic += 'P';
    } else {
        m_pulse = 0;
        // Removes whatever character is last, so the P must still be at the end when the pulse
        // form is switched off.
        if (!m_mnemonic.empty()) m_mnemonic.pop_back();
    }
}

void CElement::SetFallingEdge(int32_t on) {
    if ((on != 0) == (m_fallingEdge != 0)) return;
    if (on) {
        m_fallingEdge = 1;
        m_mnemonic += 'F';
    } else {
        m_fallingEdge = 0;
        if (!m_mnemonic.empty()) m_mnemonic.pop_back();
    }
}

std::string CElement::GetPlainMnemonic() const {
    // MOVP with the pulse flag set gives MOV. The D of a double-word form stays, so DMOVP gives
    // DMOV.
    std::string text = Trim(m_mnemonic);
    if (m_pulse && !text.empty()) text.pop_back();
    if (m_fallingEdge && !text.empty()) text.pop_back();
    return text;
}

int32_t CElement::InitShapeFlags() {
    // Basic elements take no flags from the catalogue; they keep the ones they have.
    if (m_typeCode >= kBasicElementBase) return m_pulseForm;
    const InstrShapeRow& row = ShapeRowOf(m_typeCode);
    m_doubleWordForm = row.doubleWordForm;
    m_pulseForm = row.pulseForm;
    return m_pulseForm;
}

// --- Pin labels ---

void CElement::LoadPinLabels(const std::string&) {
    int32_t row = FindMnemonic(m_mnemonic);
    // An unknown mnemonic gives an empty tip, which still passes through the loop once and clears
    // label 0.
    std::string tip = row >= 0 ? InstructionTipText(InstrMnemonicTable[row].code) : std::string();
    if (!m_pinLabels) m_pinLabels = std::make_unique<std::array<std::string, 8>>();
    // A tip of fewer words leaves the labels after them as they were.
    std::array<std::string, 8>& labels = *m_pinLabels;
    size_t label = 0, start = 0;
    while (label < labels.size()) {
        size_t blank = tip.find(' ', start);
        // The word goes up to the next blank, or to the end of the tip for the last one. Words
        // beyond the eighth are dropped.
        labels[label++] = tip.substr(start, blank == std::string::npos ? std::string::npos : blank - start);
        if (blank == std::string::npos) break;
        start = blank + 1;
    }
}

std::string CElement::GetRolePinLabel(int32_t role) {
    const InstrShapeRow& row = ShapeRowOf(m_typeCode);
    int32_t has = 0;
    switch (role) {
    case OperandRole::In1:
        has = row.hasInput0;
        break;
    case OperandRole::In2:
        has = row.hasInput1;
        break;
    case OperandRole::In3:
        has = row.hasInput2;
        break;
    case OperandRole::In4:
        has = row.hasInput3;
        break;
    case OperandRole::Out1:
        has = row.hasOutput100;
        break;
    case OperandRole::Out2:
        has = row.hasOutput101;
        break;
    case OperandRole::Out3:
        has = row.hasOutput102;
        break;
    default:
        return {};
    }
    if (!has) return {};
    // The start value -1 matters: a class that doesn't override GetCatalogueIndex leaves it, and
    // the range test below then answers with an empty label. Position 0 is refused too, so label 0
    // is never given for a role.
    int32_t code = -1, position = -1;
    GetCatalogueIndex(code, position, role);
    if (position < 1 || position >= 8) return {};
    return PinLabel(size_t(position));
}

const std::string& CElement::PinLabel(size_t k) const {
    // A static empty text lets the function return a reference even when no labels are loaded.
    static const std::string kNoLabel;
    return m_pinLabels && k < m_pinLabels->size() ? (*m_pinLabels)[k] : kNoLabel;
}

// --- Pins and operands ---

void CElement::SetInputPinCount(int32_t count) {
    // Shrinking cuts off the last slots with their links, so linked pins must be moved forward
    // first, as RebuildPinLinks does. A negative count gives no slots, but m_pinCount keeps it as
    // passed.
    m_pinCount = count;
    const size_t slots = size_t(std::max(count, 0));
    // A block's first pins (every AND/OR block is made with one) are filled
    // in anew, which costs less than growing the empty list.
    if (m_pinInputs.empty())
        m_pinInputs.assign(slots, nullptr);
    else
        m_pinInputs.resize(slots, nullptr);
}

void CElement::SetAllInvalidFlags(int32_t value) {
    m_invalidIn1 = m_invalidIn2 = m_invalidIn3 = m_invalidIn4 = value;
    m_invalidOut1 = m_invalidOut2 = m_invalidOut3 = value;
}

// The pointer leads into the element itself: writing through it changes the operand without any
// check, and it is valid only while the element lives.
std::string* CElement::RoleOperand(int32_t role) {
    switch (role) {
    case OperandRole::In1:
        return &m_input1;
    case OperandRole::In2:
        return &m_input2;
    case OperandRole::In3:
        return &m_input3;
    case OperandRole::In4:
        return &m_input4;
    case OperandRole::Out1:
        return &m_output1;
    case OperandRole::Out2:
        return &m_output2;
    case OperandRole::Out3:
        return &m_output3;
    default:
        return nullptr;
    }
}

int32_t* CElement::RoleInvalidFlag(int32_t role) {
    switch (role) {
    case OperandRole::In1:
        return &m_invalidIn1;
    case OperandRole::In2:
        return &m_invalidIn2;
    case OperandRole::In3:
        return &m_invalidIn3;
    case OperandRole::In4:
        return &m_invalidIn4;
    case OperandRole::Out1:
        return &m_invalidOut1;
    case OperandRole::Out2:
        return &m_invalidOut2;
    case OperandRole::Out3:
        return &m_invalidOut3;
    default:
        return nullptr;
    }
}

void CElement::UpdateRolePinFlag() {
    int32_t role = 0, invalid = 0;
    // Without an open operand edit the flags stay as they are; a role outside the seven known ones
    // is ignored.
    if (!Environment().GetOperandEdit(role, invalid)) return;
    if (int32_t* flag = RoleInvalidFlag(role)) *flag = invalid ? 1 : 0;
}

// --- Link-graph walks ---

CElement* CElement::GetChainHead() {
    // Follows main inputs only; extra pins of AND and OR blocks are not searched.
    CElement* e = this;
    while (e->m_input)
        e = e->m_input;
    return e;
}

CElement* CElement::GetAndOrChainHead() {
    CElement* e = this;
    // Stops at the first element that is no AND/OR block or has no main input; called on any other
    // block it returns that block itself.
    while (e->m_input && e->IsAndOrBlock())
        e = e->m_input;
    return e;
}

int32_t CElement::HasFanOutUpstream() {
    // The element's own outputs count as well, before the search goes on through the main input
    // and the extra pins.
    if (m_outputs.size() >= 2) return 1;
    if (m_input && m_input->HasFanOutUpstream()) return 1;
    for (CElement* pin : m_pinInputs)
        if (pin && pin->HasFanOutUpstream()) return 1;
    return 0;
}

int32_t CElement::FeedsAndOrPin() {
    for (CElement* o : m_outputs) {
        // Being an AND/OR block's main input is not enough; this element must stand in one of its
        // extra pins. The recursion then asks the same of the outputs, so a pin link further
        // downstream also gives 1.
        if (o->IsAndOrBlock() &&
            std::find(o->m_pinInputs.begin(), o->m_pinInputs.end(), this) != o->m_pinInputs.end())
            return 1;
        if (o->FeedsAndOrPin()) return 1;
    }
    return 0;
}

int32_t CElement::LeadsToAndOr() {
    for (CElement* o : m_outputs)
        if (o->IsAndOrBlock() || o->LeadsToAndOr()) return 1;
    return 0;
}

int32_t CElement::Reaches(CElement* target) {
    // The element itself is not compared, only what lies behind its outputs.
    for (CElement* o : m_outputs)
        if (o == target || o->Reaches(target)) return 1;
    return 0;
}

std::vector<CElement*> CElement::CollectDownstream() {
    std::vector<CElement*> list;
    for (CElement* o : m_outputs) {
        list.push_back(o);
        // Comparison contacts and basic elements, whose codes are 224 or higher, are listed but
        // not followed. An element reached by two paths appears twice.
        if (o->m_typeCode < ElementType::FirstComparison) {
            std::vector<CElement*> behind = o->CollectDownstream();
            list.insert(list.end(), behind.begin(), behind.end());
        }
    }
    return list;
}

int32_t CElement::HasNonCompareUpstream(CElement* a, CElement* b) {
    // Two different elements settle the answer at once; the chain of main inputs, starting with
    // this element, is searched only when both are the same.
    if (a != b) return 1;
    for (CElement* e = this; e; e = e->m_input)
        if (e->m_typeCode < ElementType::FirstComparison) return 1;
    return 0;
}

void CElement::MarkConnected() {
    if (m_visited) return;
    // Set before the recursion: inputs and outputs lead back here, and without the mark the walk
    // would never end. The flags must be cleared before a new walk, or it stops at the first
    // element still marked.
    m_visited = 1;
    if (m_input) m_input->MarkConnected();
    for (CElement* pin : m_pinInputs)
        if (pin) pin->MarkConnected();
    for (CElement* o : m_outputs)
        o->MarkConnected();
}

int32_t CElement::RebuildPinLinks(const LinkRenumber& renumber) {
    if (!IsAndOrBlock()) return 1;
    size_t linked = 0;
    for (CElement* pin : m_pinInputs)
        if (pin) ++linked;
    // Nothing has changed at this point: the slots and the pin count remain as they were.
    if (linked == 0) return 0;

    // Fill each empty slot with the next linked input further right, in order.
    size_t placed = 0;
    // With A on pin 2 and B on pin 4, A moves to pin 1 and B to pin 2, reported as (A, 2, 1) and
    // (B, 4, 2). Pins already in place are counted but not reported.
    for (size_t slot = 0; slot < m_pinInputs.size() && placed < linked; ++slot) {
        if (m_pinInputs[slot]) {
            ++placed;
            continue;
        }
        size_t from = slot + 1;
        while (from < m_pinInputs.size() && !m_pinInputs[from])
            ++from;
        if (from == m_pinInputs.size()) break;
        CElement* source = m_pinInputs[from];
        m_pinInputs[slot] = source;
        m_pinInputs[from] = nullptr;
        if (renumber) renumber(source, int32_t(from) + 1, int32_t(slot) + 1);
        ++placed;
    }
    // Only now are the slots past the linked ones empty, so cutting them loses no link.
    SetInputPinCount(int32_t(linked));
    return 1;
}

// --- Statement words ---

int32_t GetStatementWord(int32_t n, std::string_view text, std::string& word) {
    word.clear();
    if (text.empty() || n <= 0) return 0;
    size_t start = 0;
    // Each step skips one blank, so word 2 of "LD X000" starts at 3. Running out of blanks means
    // the word is missing.
    for (int32_t k = 1; k < n; ++k) {
        size_t blank = text.find(' ', start);
        if (blank == std::string_view::npos) return 0;
        start = blank + 1;
    }
    // A text ending in a blank has an empty last word, which counts as found. A result of 1
    // therefore doesn't promise a non-empty word.
    if (start >= text.size()) return 1;
    size_t end = text.find(' ', start);
    if (end == std::string_view::npos) end = text.size();
    size_t length = end - start;
    // The longest word accepted has 14 characters.
    if (length >= 15) {
        word = text.substr(start, 15);
        return 0;
    }
    word = text.substr(start, length);
    return 1;
}

} // namespace qv

// The row pass of the conversion: each row of the IL program in turn, with
// the block stack, the current network, the current element (whose result
// the next contact, block or output uses) and the element an output comment
// row belongs to.
#include "compile/CBooleanToFBD.h"

#include "core/fbd/CFBDProgram.h"
#include "core/statement/StatementText.h"
#include "instructions/CreateElementOfType.h"
#include "instructions/ElementForms.h"

#include <algorithm>
#include <string_view>

namespace qv {
namespace {

// The device contacts: the block they open or feed (0 for a chain head) and
// their contact kind.
struct FbdContactForm {
    std::string_view mnemonic;
    int32_t gateType;
    int32_t contactKind;
};
// Mnemonics are compared whole, so LD does not catch LDI. The kinds are those SetContactKind acts
// on.
constexpr FbdContactForm kContacts[] = {
    {"LD", 0, 0},
    {"LDI", 0, 2},
    {"LDF", 0, 3},
    {"LDP", 0, 1},
    {"AND", ElementType::And, 0},
    {"ANI", ElementType::And, 2},
    {"ANDF", ElementType::And, 3},
    {"ANDP", ElementType::And, 1},
    {"OR", ElementType::Or, 0},
    {"ORI", ElementType::Or, 2},
    {"ORF", ElementType::Or, 3},
    {"ORP", ElementType::Or, 1},
};

// Outputs: they hang on the current element, which stays current, so that
// consecutive outputs are driven in parallel.
constexpr std::string_view kOutputInstructions[] = {"MC", "PLS",  "PLF", "SET", "RST",   "SMCS", "JCS",
                                                    "CJ", "CALL", "WDT", "CJP", "CALLP", "WDTP"};
// Elements that form a network of their own.
constexpr std::string_view kStandAlone[] = {"MCR",  "RET", "SMCR", "JCR",  "END", "SRET",
                                            "IRET", "EI",  "DI",   "FEND", "FOR", "NEXT"};

template <size_t N> bool IsListedMnemonic(std::string_view word, const std::string_view (&words)[N]) {
    return std::find(std::begin(words), std::end(words), word) != std::end(words);
}

// A comment row's text without its marker character.
std::string AfterMarker(const std::string& text) {
    return text.empty() ? std::string() : text.substr(1);
}

// The suffix is appended to the mnemonic the element already has, so a second call on the same
// contact would add another one. Kinds 0 and 2 are only stored.
void SetContactKind(CElement& contact, int32_t kind) {
    contact.m_contactKind = kind;
    if (kind == 3) {
        contact.m_fallingEdge = 1;
        contact.m_mnemonic += 'F';
    } else if (kind == 1) {
        contact.m_pulse = 1;
        contact.m_mnemonic += 'P';
    }
}

bool IsComparisonContact(int32_t typeCode) {
    return typeCode >= ElementType::FirstComparison && typeCode < ElementType::X;
}

// Words count from 1, the mnemonic being the first: in OUT T0 K10 the device is word 2 and K10 is
// word 3.
std::string Word(int32_t n, const std::string& statement) {
    std::string word;
    GetStatementWord(n, statement, word);
    return word;
}

} // namespace

// Finished networks gather in m_done and join the program only after all rows are converted, so a
// refused row returns 0 and adds no network. Each row goes through ConvertRow, statements on to
// ConvertStatement, and from there to the Add and Join methods, which create, link and store the
// elements.
int32_t CBooleanToFBD::Convert() {
    m_blockStack.clear();
    bool ok = m_program && m_rows;
    if (ok) {
        for (const TextEntry& row : *m_rows) {
            if (!ConvertRow(row)) {
                ok = false;
                break;
            }
        }
    }
    if (ok) {
        // Networks are otherwise closed by a later row, and the last one has none.
        if (!m_network.m_elements.empty()) Flush();
        // The passes run before the networks join the program, so that the
        // program's own networks are left alone.
        FoldNetworks(m_done);
        BuildBlocks(m_done);
        SetInvalidFlags(m_done, 0);
        CreateLinkLines(m_done);
        for (CFBDNetwork& network : m_done)
            m_program->m_networks.push_back(std::move(network));
    }
    // Whatever was not handed over (all of it after a refusal) is deleted here.
    m_done.clear();
    m_network = CFBDNetwork();
    m_networkNumber = 0;
    m_blockStack.clear();
    // The elements behind these pointers have been handed over or deleted by now, and the next
    // conversion must not link to them.
    m_current = nullptr;
    m_commentTarget = nullptr;
    return ok ? 1 : 0;
}

bool CBooleanToFBD::ConvertRow(const TextEntry& row) {
    switch (row.kind) {
    case TextEntryKind::LineComment: {
        // A line comment belongs ahead of a network's elements, so it closes a network that has
        // some. Several comments in a row collect in the same new network.
        if (!m_network.m_elements.empty()) Flush();
        CLineComment comment;
        comment.SetText(AfterMarker(row.text));
        m_network.m_lineComments.push_back(comment);
        return true;
    }
    case TextEntryKind::ElementComment:
        // A comment with no element to take it is dropped without refusing the program. The target
        // stays valid after Flush, because moving a network moves the ownership of its elements,
        // not the elements.
        if (m_commentTarget) m_commentTarget->SetComment(AfterMarker(row.text));
        return true;
    case TextEntryKind::Statement:
        return ConvertStatement(row.text);
    default:
        return true;
    }
}

bool CBooleanToFBD::ConvertStatement(const std::string& statement) {
    const std::string mnemonic = statement.substr(0, statement.find(' '));
    for (const FbdContactForm& contact : kContacts)
        if (mnemonic == contact.mnemonic) return AddContact(statement, contact.gateType, contact.contactKind);
    const ElementForm* form = FindElementForm(mnemonic);
    if (form && IsComparisonContact(form->typeCode)) {
        int32_t gateType = 0;
        // A comparison with an empty readAs opens a block. For the others the mnemonic tells the
        // gate: And if it contains "AND", otherwise Or.
        if (!form->readAs.empty())
            gateType = mnemonic.find("AND") != std::string::npos ? ElementType::And : ElementType::Or;
        return AddComparison(statement, gateType);
    }
    if (mnemonic == "OUT" || mnemonic == "OUTI") return AddOutput(statement, mnemonic == "OUTI");
    if (mnemonic == "ANB") return JoinBlocks(ElementType::And);
    if (mnemonic == "ORB") return JoinBlocks(ElementType::Or);
    if (mnemonic == "INV") return AddInverter();
    if (mnemonic == "MPS") {
        if (m_blockStack.empty()) return false;
        // The copy on top is what later gates replace, while the entry below keeps the branch
        // point. After LD the stack is [A]; MPS makes it [A, A], a following AND [A, G], MRD [A,
        // A] again, and MPP [A] with A current.
        m_blockStack.push_back(m_blockStack.back());
        return true;
    }
    if (mnemonic == "MRD") {
        if (m_blockStack.size() < 2) return false;
        m_current = m_blockStack[m_blockStack.size() - 2];
        // The top must be the branch point again, or the next MPS or gate would work beside a
        // result of the previous branch.
        m_blockStack.back() = m_current;
        return true;
    }
    if (mnemonic == "MPP") {
        // The entry below the popped one becomes current: it must exist.
        if (m_blockStack.size() < 2) return false;
        m_blockStack.pop_back();
        m_current = m_blockStack.back();
        return true;
    }
    if (IsListedMnemonic(mnemonic, kOutputInstructions)) return AddAttached(statement, false);
    if (mnemonic == "STL") return AddNetworkStart(statement, false);
    if (IsListedMnemonic(mnemonic, kStandAlone) || IsValidLabel(statement))
        return AddNetworkStart(statement, true);
    if (mnemonic == "NOP") {
        if (!m_network.m_elements.empty()) Flush();
        return true;
    }
    // Other instructions pass the logic on: the new element becomes current, so the next output
    // hangs on it and not beside it.
    return AddAttached(statement, true);
}

bool CBooleanToFBD::AddContact(const std::string& statement, int32_t gateType, int32_t contactKind) {
    std::unique_ptr<CElement> contact = CreateDeviceElement(Word(2, statement));
    if (!contact) return false;
    SetContactKind(*contact, contactKind);
    if (gateType) return AddGatedInput(std::move(contact), gateType);
    m_current = Add(std::move(contact));
    // The blocks already on the stack stay below, waiting for ANB or ORB to join them.
    m_blockStack.push_back(m_current);
    return true;
}

bool CBooleanToFBD::AddComparison(const std::string& statement, int32_t gateType) {
    std::unique_ptr<CElement> comparison = CreateElement(statement);
    if (!comparison) return false;
    if (gateType) return AddGatedInput(std::move(comparison), gateType);
    m_current = Add(std::move(comparison));
    m_blockStack.push_back(m_current);
    return true;
}

// The current result goes to the gate's first input and the new contact or comparison to its
// second. The gate then takes the place of its block on the stack, so the depth does not change.
// All refusals come before the first link is made.
bool CBooleanToFBD::AddGatedInput(std::unique_ptr<CElement> input, int32_t gateType) {
    if (!Feeds(m_current) || m_blockStack.empty()) return false;
    std::unique_ptr<CElement> gate = CreateElementOfType(gateType);
    if (!gate) return false;
    Link(m_current, gate.get());
    Link(input.get(), gate.get(), 1);
    Add(std::move(input));
    m_current = Add(std::move(gate));
    ReplaceTop(m_current);
    return true;
}

// Pairs the entry below the top with the current element, not with the top itself. Two blocks
// become one: [A, B] turns into [G], and G is current.
bool CBooleanToFBD::JoinBlocks(int32_t gateType) {
    if (m_blockStack.size() < 2) return false;
    CElement* upper = m_blockStack[m_blockStack.size() - 2];
    if (!Feeds(upper) || !Feeds(m_current)) return false;
    std::unique_ptr<CElement> gate = CreateElementOfType(gateType);
    if (!gate) return false;
    Link(upper, gate.get());
    Link(m_current, gate.get(), 1);
    m_blockStack.resize(m_blockStack.size() - 2);
    m_current = Add(std::move(gate));
    m_blockStack.push_back(m_current);
    return true;
}

bool CBooleanToFBD::AddInverter() {
    if (!Feeds(m_current) || m_blockStack.empty()) return false;
    std::unique_ptr<CElement> inverter = CreateElementOfType(ElementType::Inv);
    if (!inverter) return false;
    Link(m_current, inverter.get());
    m_current = Add(std::move(inverter));
    // Without this a later MPS would copy the result from before the inversion.
    ReplaceTop(m_current);
    return true;
}

// Neither the current element nor the stack changes, so the next OUT is driven by the same result.
bool CBooleanToFBD::AddOutput(const std::string& statement, bool inverted) {
    if (!Feeds(m_current)) return false;
    const std::string device = Word(2, statement);
    std::unique_ptr<CElement> coil = CreateDeviceElement(device);
    if (!coil) return false;
    if (device[0] == 'T' || device[0] == 'C') {
        // Timers and counters carry a setting as third word, such as K10 in OUT T0 K10; it becomes
        // the coil's first input.
        coil->m_input1 = Word(3, statement);
        coil->m_invalidIn1 = 0;
    }
    if (inverted) coil->m_invertedCoil = 1;
    Link(m_current, coil.get());
    m_commentTarget = Add(std::move(coil));
    return true;
}

// The stack is left alone even when the element becomes current, so MRD and MPP go back to the
// branch point and not to this element.
bool CBooleanToFBD::AddAttached(const std::string& statement, bool becomesCurrent) {
    if (!Feeds(m_current)) return false;
    std::unique_ptr<CElement> element = CreateElement(statement);
    if (!element) return false;
    Link(m_current, element.get());
    m_commentTarget = Add(std::move(element));
    if (becomesCurrent) m_current = m_commentTarget;
    return true;
}

bool CBooleanToFBD::AddNetworkStart(const std::string& statement, bool standsAlone) {
    std::unique_ptr<CElement> element = CreateElement(statement);
    if (!element) return false;
    if (!m_network.m_elements.empty()) Flush();
    m_current = Add(std::move(element));
    m_commentTarget = m_current;
    m_blockStack.push_back(m_current);
    // Closing at once leaves the current element in a finished network, so Feeds refuses whatever
    // tries to attach to it. A following element comment still reaches it through m_commentTarget.
    if (standsAlone) Flush();
    return true;
}

// Stamps the element with the number of the open network, which Feeds relies on. The returned
// pointer stays good when the vector grows, since the vector holds owning pointers and not the
// elements.
CElement* CBooleanToFBD::Add(std::unique_ptr<CElement> element) {
    CElement* e = element.get();
    m_network.m_elements.push_back(std::move(element));
    e->m_index = m_networkNumber;
    return e;
}

// True only for an element of the open network. If END went into network 3, the number is 4
// afterwards and a contact that needs END as its input is refused.
bool CBooleanToFBD::Feeds(const CElement* element) const {
    return element && element->m_index == m_networkNumber;
}

// Records the link at both ends. Pin 0 is the main input, and pin 1 goes to index 0 of the further
// inputs.
void CBooleanToFBD::Link(CElement* from, CElement* to, int32_t pin) {
    if (pin == 0)
        to->m_input = from;
    else
        to->m_pinInputs[size_t(pin - 1)] = from;
    from->m_outputs.push_back(to);
}

// Callers make sure the network has an element, so no empty one is stored. Raising the number cuts
// off the pointers still held in m_current and the stack, because Feeds no longer accepts them.
void CBooleanToFBD::Flush() {
    m_done.push_back(std::move(m_network));
    m_network = CFBDNetwork();
    ++m_networkNumber;
}

// The stack must not be empty; both callers test that first.
void CBooleanToFBD::ReplaceTop(CElement* element) {
    m_blockStack.back() = element;
}

} // namespace qv

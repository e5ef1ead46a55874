/*
 * Treats the first operand as plain text instead of a device and adapts parsing, checking,
 * monitoring, width and error display to that. SetFromStatement splits a statement at its outer
 * blanks, and GetStatementText joins the parts again around a padded field, so a text read back
 * from a statement keeps its padding.
 */
#include "instructions/control/CInstrASC.h"

#include "core/element/ElementEnvironment.h"
#include "core/services/CVorbixLib.h"

#include <algorithm>

namespace qv {
namespace {

constexpr BoxDescriptor kASCDescriptor{
    .typeCode = 76,
    .mnemonic = "ASC",
    .forms = {{"ASC", 0, 0, 287}},
    .roles = {OperandRole::In1, OperandRole::Out1},
    .record = BoxRecordFlags::None,
    .formSource = BoxFormSource::SingleForm,
};

// The bytes of the text field in the statement.
constexpr size_t kTextField = 8;

int32_t TextWidth(const std::string& text) {
    return text.empty() ? 0 : Environment().OperandTextWidth(text);
}

} // namespace

CInstrASC::CInstrASC() : CBoxInstruction(kASCDescriptor) {
    // A text counts as given from the start; only the operand check marks it.
    m_invalidIn1 = 0;
}

void CInstrASC::SetFromStatement(const std::string& statement) {
    SetPulse(0);
    SetDoubleWord(0);
    const size_t first = statement.find(' ');
    const size_t last = statement.rfind(' ');
    if (first == std::string::npos) {
        m_input1.clear();
        m_output1 = statement;
    } else {
        // "ASC AB CD D100" gives "AB CD" and D100. With a single blank, as in "ASC D100", first
        // equals last and the text is empty.
        m_input1 = first < last ? statement.substr(first + 1, last - first - 1) : std::string();
        m_output1 = statement.substr(last + 1);
    }
    m_invalidIn1 = 0;
    m_invalidOut1 = 0;
}

int32_t CInstrASC::GetStatementText(std::string& out) {
    std::string field = m_input1;
    // Resizing a copy cuts as well as pads: "ABCDEFGHIJ" goes out as "ABCDEFGH" while m_input1
    // keeps all ten characters.
    field.resize(kTextField, ' ');
    out = m_mnemonic + " " + field + " " + m_output1;
    return GetVorbixLib().IsValidStatement(out);
}

void CInstrASC::RegisterDevices(std::vector<MonitorDeviceEntry>& list) {
    if (m_invalidOut1 == 0) CheckDeviceOperand(list, m_output1, m_doubleWord ? 32 : 16);
}

int32_t CInstrASC::Validate() {
    std::string text;
    // The flag has to be tested as well, since the cut to 8 bytes hides an overlong text from the
    // statement check.
    if (m_invalidIn1 != 0 || !GetStatementText(text)) {
        LoadErrorText(ElementMessage::AscStatementRejected);
        return 0;
    }
    if (!IsInputLinked(0)) {
        LoadErrorText(ElementMessage::InputNotConnected);
        return 0;
    }
    return 1;
}

int32_t CInstrASC::CalcTextWidth() {
    const ElementEnvironment& env = Environment();
    // The text has no live value, so its column never widens for one.
    const int32_t left = TextWidth(m_input1);
    m_leftWidth = left != 0 ? left + 3 : 15;
    int32_t right = TextWidth(m_output1);
    if (right != 0 && env.ShowsLiveValues())
        right = std::max(right, TextWidth(m_doubleWord ? "ABCDEFGHJK" : "ABCDE"));
    m_rightWidth = right != 0 ? right + 3 : 15;
    // With no live values shown, texts 40 and 20 wide give 43 + 23 + 90 = 156.
    m_width = m_leftWidth + m_rightWidth + 90;
    return m_width;
}

bool CInstrASC::IsBoxOperandShownAsError(int32_t role, const std::string& operand) {
    if (role == OperandRole::In1) return m_invalidIn1 != 0;
    return CBoxInstruction::IsBoxOperandShownAsError(role, operand);
}

bool CInstrASC::HasBoxOperandLiveValue(int32_t role) {
    return role != OperandRole::In1;
}

} // namespace qv

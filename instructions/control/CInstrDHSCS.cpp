#include "instructions/control/CInstrDHSCS.h"

#include "core/element/ElementEnvironment.h"

#include <algorithm>

namespace qv {
namespace {

constexpr BoxDescriptor kDHSCSDescriptor{
    .typeCode = 53,
    .mnemonic = "DHSCS",
    .forms = {{"DHSCS", 1, 0, 254}},
    .roles = {OperandRole::In1, OperandRole::In2, OperandRole::Out1},
    .record = BoxRecordFlags::D,
    .formSource = BoxFormSource::SingleForm,
};

int32_t DHSCSTextWidth(const std::string& text) {
    return text.empty() ? 0 : Environment().OperandTextWidth(text);
}

// One operand column: its widest text, widened for a live value while
// monitoring when the column shows one, plus 3; 15 without text.
int32_t ColumnWidth(int32_t width, bool showsValue, bool doubleWord) {
    if (width != 0 && showsValue && Environment().ShowsLiveValues())
        width = std::max(width, DHSCSTextWidth(doubleWord ? "ABCDEFGHJK" : "ABCDE"));
    return width != 0 ? width + 3 : 15;
}

} // namespace

CInstrDHSCS::CInstrDHSCS() : CBoxInstruction(kDHSCSDescriptor) {}

bool CInstrDHSCS::OutputIsInterruptPointer() const {
    return !m_output1.empty() && m_output1[0] == 'I';
}

int32_t CInstrDHSCS::CalcTextWidth() {
    const bool doubleWord = m_doubleWord != 0;
    m_leftWidth = ColumnWidth(std::max(DHSCSTextWidth(m_input1), DHSCSTextWidth(m_input2)), true, doubleWord);
    m_rightWidth = ColumnWidth(DHSCSTextWidth(m_output1), !OutputIsInterruptPointer(), doubleWord);
    m_width = m_leftWidth + m_rightWidth + 90;
    return m_width;
}

std::string CInstrDHSCS::GetBoxOperandMonitorText(int32_t role, const std::string& operand) {
    // An interrupt pointer is not read: no value, nothing drawn.
    if (role == OperandRole::Out1 && OutputIsInterruptPointer()) return {};
    return CBoxInstruction::GetBoxOperandMonitorText(role, operand);
}

} // namespace qv

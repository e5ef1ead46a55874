/*
 * Describes the INT box and overrides the base where source and destination differ in width.
 * Device registration, column widths and the destination's live text all follow m_doubleWord for
 * the output, while the input stays at 32 bits.
 */
#include "instructions/float/CInstrINT.h"

#include "core/element/ElementEnvironment.h"

#include <algorithm>
#include <cstdio>

namespace qv {
namespace {

constexpr BoxDescriptor kINTDescriptor{
    .typeCode = 129,
    .mnemonic = "INT",
    .forms = {{"INT", 0, 0, 324}, {"DINT", 1, 0, 325}, {"INTP", 0, 1, 326}, {"DINTP", 1, 1, 327}},
    .roles = {OperandRole::In1, OperandRole::Out1},
    .record = BoxRecordFlags::None,
};

// One operand column: its text, widened for a live value while monitoring,
// plus 3; 15 without text.
int32_t INTColumnWidth(const std::string& text, const char* liveSample) {
    const ElementEnvironment& env = Environment();
    int32_t width = text.empty() ? 0 : env.OperandTextWidth(text);
    // The wider of name and sample wins, so the column need not grow with the value: a name of 40
    // and a sample of 70 give 73.
    if (width != 0 && env.ShowsLiveValues()) width = std::max(width, env.OperandTextWidth(liveSample));
    return width != 0 ? width + 3 : 15;
}

} // namespace

CInstrINT::CInstrINT() : CBoxInstruction(kINTDescriptor) {}

void CInstrINT::RegisterDevices(std::vector<MonitorDeviceEntry>& list) {
    // An operand marked invalid is not registered for monitoring.
    if (m_invalidIn1 == 0) CheckDeviceOperand(list, m_input1, 32);
    if (m_invalidOut1 == 0) CheckDeviceOperand(list, m_output1, m_doubleWord ? 32 : 16);
}

int32_t CInstrINT::CalcTextWidth() {
    m_leftWidth = INTColumnWidth(m_input1, "ABCDEFGHJK");
    m_rightWidth = INTColumnWidth(m_output1, m_doubleWord ? "ABCDEFGHJK" : "ABCDE");
    // Two empty operands give 15 + 15 + 90 = 120.
    m_width = m_leftWidth + m_rightWidth + 90;
    return m_width;
}

std::string CInstrINT::GetBoxOperandMonitorText(int32_t role, const std::string& operand) {
    if (role != OperandRole::Out1) return CBoxInstruction::GetBoxOperandMonitorText(role, operand);
    // An unreadable destination shows 0.
    const ElementEnvironment& env = Environment();
    const int32_t width = m_doubleWord ? 32 : 16;
    int32_t value = 0;
    env.GetOperandValue(operand, value, width);
    char text[16];
    // Hexadecimal prints the value unmasked; 16-bit decimal takes the low word as signed, so
    // 0xFFFF shows -1.
    if (env.HexDisplay())
        std::snprintf(text, sizeof text, "%X", unsigned(uint32_t(value)));
    else if (width == 16)
        std::snprintf(text, sizeof text, "%d", int(int16_t(uint16_t(uint32_t(value) & 0xFFFF))));
    else
        std::snprintf(text, sizeof text, "%d", int(value));
    return text;
}

} // namespace qv

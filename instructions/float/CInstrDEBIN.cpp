/*
 * Defines DEBIN and overrides how its source is monitored, mirroring DEBCD.
 */
#include "instructions/float/CInstrDEBIN.h"

#include "instructions/float/DecimalFloatMonitorText.h"

namespace qv {
namespace {

// Unlike DEBCD, this record does keep the width and pulse flags.
constexpr BoxDescriptor kDEBINDescriptor{
    .typeCode = 119,
    .mnemonic = "DEBIN",
    .forms = {{"DEBIN", 1, 0, 312}, {"DEBINP", 1, 1, 313}},
    .roles = {OperandRole::In1, OperandRole::Out1},
    .record = BoxRecordFlags::DP,
};

} // namespace

CInstrDEBIN::CInstrDEBIN() : CBoxInstruction(kDEBINDescriptor) {}

// Here the decimal form is on the input side, so In1 is special and Out1 falls through to the base
// class.
std::string CInstrDEBIN::GetBoxOperandMonitorText(int32_t role, const std::string& operand) {
    if (role == OperandRole::In1) return DecimalFloatMonitorText(operand);
    return CBoxInstruction::GetBoxOperandMonitorText(role, operand);
}

} // namespace qv

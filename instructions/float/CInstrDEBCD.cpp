/*
 * Defines DEBCD and overrides how its destination is monitored.
 */
#include "instructions/float/CInstrDEBCD.h"

#include "instructions/float/DecimalFloatMonitorText.h"

namespace qv {
namespace {

// With no flags in the record, the mnemonic must keep telling DEBCD from DEBCDP.
constexpr BoxDescriptor kDEBCDDescriptor{
    .typeCode = 118,
    .mnemonic = "DEBCD",
    .forms = {{"DEBCD", 1, 0, 310}, {"DEBCDP", 1, 1, 311}},
    .roles = {OperandRole::In1, OperandRole::Out1},
    .record = BoxRecordFlags::None,
};

} // namespace

CInstrDEBCD::CInstrDEBCD() : CBoxInstruction(kDEBCDDescriptor) {}

// Only Out1 holds the mantissa and exponent form; In1 is ordinary floating point and keeps the
// base class text.
std::string CInstrDEBCD::GetBoxOperandMonitorText(int32_t role, const std::string& operand) {
    if (role == OperandRole::Out1) return DecimalFloatMonitorText(operand);
    return CBoxInstruction::GetBoxOperandMonitorText(role, operand);
}

} // namespace qv

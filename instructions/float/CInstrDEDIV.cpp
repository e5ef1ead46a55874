/*
 * Defines DEDIV as a three-operand table for the base class.
 */
#include "instructions/float/CInstrDEDIV.h"

namespace qv {
namespace {

// Operand order matters in a division: 6 / 3 is 2, but 3 / 6 is 0.5.
constexpr BoxDescriptor kDEDIVDescriptor{
    .typeCode = 123,
    .mnemonic = "DEDIV",
    .forms = {{"DEDIV", 1, 0, 320}, {"DEDIVP", 1, 1, 321}},
    .roles = {OperandRole::In1, OperandRole::In2, OperandRole::Out1},
    .record = BoxRecordFlags::DP,
};

} // namespace

CInstrDEDIV::CInstrDEDIV() : CBoxInstruction(kDEDIVDescriptor) {}

} // namespace qv

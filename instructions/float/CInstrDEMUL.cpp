/*
 * Defines DEMUL as a three-operand table for the base class.
 */
#include "instructions/float/CInstrDEMUL.h"

namespace qv {
namespace {

// No outputsWatchedAt32 as in MUL, since both forms are already 32-bit.
constexpr BoxDescriptor kDEMULDescriptor{
    .typeCode = 122,
    .mnemonic = "DEMUL",
    .forms = {{"DEMUL", 1, 0, 318}, {"DEMULP", 1, 1, 319}},
    .roles = {OperandRole::In1, OperandRole::In2, OperandRole::Out1},
    .record = BoxRecordFlags::DP,
};

} // namespace

CInstrDEMUL::CInstrDEMUL() : CBoxInstruction(kDEMULDescriptor) {}

} // namespace qv

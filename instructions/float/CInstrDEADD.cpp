/*
 * Defines DEADD, the floating-point addition box, for the base class.
 */
#include "instructions/float/CInstrDEADD.h"

namespace qv {
namespace {

// Both forms set the width flag, so the mnemonic already starts with D.
constexpr BoxDescriptor kDEADDDescriptor{
    .typeCode = 120,
    .mnemonic = "DEADD",
    .forms = {{"DEADD", 1, 0, 314}, {"DEADDP", 1, 1, 315}},
    .roles = {OperandRole::In1, OperandRole::In2, OperandRole::Out1},
    .record = BoxRecordFlags::DP,
};

} // namespace

CInstrDEADD::CInstrDEADD() : CBoxInstruction(kDEADDDescriptor) {}

} // namespace qv

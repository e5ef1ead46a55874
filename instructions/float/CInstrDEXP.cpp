/*
 * Defines DEXP with one source and one destination.
 */
#include "instructions/float/CInstrDEXP.h"

namespace qv {
namespace {

// DEXP already ends in P, so the pulse form is DEXPP.
constexpr BoxDescriptor kDEXPDescriptor{
    .typeCode = 124,
    .mnemonic = "DEXP",
    .forms = {{"DEXP", 1, 0, 389}, {"DEXPP", 1, 1, 390}},
    .roles = {OperandRole::In1, OperandRole::Out1},
    .record = BoxRecordFlags::DP,
};

} // namespace

CInstrDEXP::CInstrDEXP() : CBoxInstruction(kDEXPDescriptor) {}

} // namespace qv

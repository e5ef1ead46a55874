/*
 * Defines DEMOV with one source and one destination.
 */
#include "instructions/float/CInstrDEMOV.h"

namespace qv {
namespace {

// Form numbers jump to 387 although DEZCP, one type code lower, ends at 309.
constexpr BoxDescriptor kDEMOVDescriptor{
    .typeCode = 112,
    .mnemonic = "DEMOV",
    .forms = {{"DEMOV", 1, 0, 387}, {"DEMOVP", 1, 1, 388}},
    .roles = {OperandRole::In1, OperandRole::Out1},
    .record = BoxRecordFlags::DP,
};

} // namespace

CInstrDEMOV::CInstrDEMOV() : CBoxInstruction(kDEMOVDescriptor) {}

} // namespace qv

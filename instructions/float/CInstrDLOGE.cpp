/*
 * Defines DLOGE with the same two roles as DLOG10.
 */
#include "instructions/float/CInstrDLOGE.h"

namespace qv {
namespace {

// The E belongs to the mnemonic, so pulse is DLOGEP; an input of 1 yields 0.
constexpr BoxDescriptor kDLOGEDescriptor{
    .typeCode = 125,
    .mnemonic = "DLOGE",
    .forms = {{"DLOGE", 1, 0, 391}, {"DLOGEP", 1, 1, 392}},
    .roles = {OperandRole::In1, OperandRole::Out1},
    .record = BoxRecordFlags::DP,
};

} // namespace

CInstrDLOGE::CInstrDLOGE() : CBoxInstruction(kDLOGEDescriptor) {}

} // namespace qv

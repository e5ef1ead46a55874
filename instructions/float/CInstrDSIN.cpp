/*
 * Describes the DSIN box to the shared base; both forms carry the D flag, so P alone tells them
 * apart.
 */
#include "instructions/float/CInstrDSIN.h"

namespace qv {
namespace {

constexpr BoxDescriptor kDSINDescriptor{
    .typeCode = 130,
    .mnemonic = "DSIN",
    .forms = {{"DSIN", 1, 0, 328}, {"DSINP", 1, 1, 329}},
    .roles = {OperandRole::In1, OperandRole::Out1},
    .record = BoxRecordFlags::DP,
};

} // namespace

CInstrDSIN::CInstrDSIN() : CBoxInstruction(kDSINDescriptor) {}

} // namespace qv

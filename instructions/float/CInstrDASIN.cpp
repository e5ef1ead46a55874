/*
 * Defines DASIN with one source and one destination.
 */
#include "instructions/float/CInstrDASIN.h"

namespace qv {
namespace {

// Both forms carry width flag 1; only the pulse flag separates DASIN from DASINP.
constexpr BoxDescriptor kDASINDescriptor{
    .typeCode = 133,
    .mnemonic = "DASIN",
    .forms = {{"DASIN", 1, 0, 334}, {"DASINP", 1, 1, 335}},
    .roles = {OperandRole::In1, OperandRole::Out1},
    .record = BoxRecordFlags::DP,
};

} // namespace

CInstrDASIN::CInstrDASIN() : CBoxInstruction(kDASINDescriptor) {}

} // namespace qv

/*
 * Describes the TWR box to the shared base: one input, no output, and position 1 whatever role is
 * asked for.
 */
#include "instructions/float/CInstrTWR.h"

namespace qv {
namespace {

constexpr BoxDescriptor kTWRDescriptor{
    .typeCode = 167,
    .mnemonic = "TWR",
    .forms = {{"TWR", 0, 0, 358}, {"TWRP", 0, 1, 359}},
    .roles = {OperandRole::In1},
    .record = BoxRecordFlags::P,
    .positionOneForEveryRole = true,
};

} // namespace

CInstrTWR::CInstrTWR() : CBoxInstruction(kTWRDescriptor) {}

} // namespace qv

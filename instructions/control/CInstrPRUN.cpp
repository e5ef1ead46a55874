/*
 * Sets up the PRUN box in all four D and P combinations.
 */
#include "instructions/control/CInstrPRUN.h"

namespace qv {
namespace {

// Class numbers jump from 291 to 375, so they cannot be computed from the flags.
constexpr BoxDescriptor kPRUNDescriptor{
    .typeCode = 81,
    .mnemonic = "PRUN",
    .forms = {{"PRUN", 0, 0, 290}, {"DPRUN", 1, 0, 291}, {"PRUNP", 0, 1, 375}, {"DPRUNP", 1, 1, 376}},
    .roles = {OperandRole::In1, OperandRole::Out1},
    .record = BoxRecordFlags::DP,
};

} // namespace

CInstrPRUN::CInstrPRUN() : CBoxInstruction(kPRUNDescriptor) {}

} // namespace qv

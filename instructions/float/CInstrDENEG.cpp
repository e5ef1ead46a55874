/*
 * Defines DENEG, a one-operand box with its own narrow shape.
 */
#include "instructions/float/CInstrDENEG.h"

namespace qv {
namespace {

// NEG lists its single operand as In1; this one uses Out1, matching a box without an input column.
constexpr BoxDescriptor kDENEGDescriptor{
    .typeCode = 128,
    .mnemonic = "DENEG",
    .forms = {{"DENEG", 1, 0, 395}, {"DENEGP", 1, 1, 396}},
    .roles = {OperandRole::Out1},
    .record = BoxRecordFlags::DP,
    .points = BoxPoints::SmallBox,
    .positionOneForEveryRole = true,
};

} // namespace

CInstrDENEG::CInstrDENEG() : CBoxInstruction(kDENEGDescriptor) {}

} // namespace qv

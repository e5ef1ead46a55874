/*
 * Defines DDEG, the inverse conversion of DRAD.
 */
#include "instructions/float/CInstrDDEG.h"

namespace qv {
namespace {

// Only the first D marks width; pi radians in gives 180 degrees out.
constexpr BoxDescriptor kDDEGDescriptor{
    .typeCode = 137,
    .mnemonic = "DDEG",
    .forms = {{"DDEG", 1, 0, 342}, {"DDEGP", 1, 1, 343}},
    .roles = {OperandRole::In1, OperandRole::Out1},
    .record = BoxRecordFlags::DP,
};

} // namespace

CInstrDDEG::CInstrDDEG() : CBoxInstruction(kDDEGDescriptor) {}

} // namespace qv

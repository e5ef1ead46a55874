/*
 * Sets up the FLT box in four forms.
 */
#include "instructions/data/CInstrFLT.h"

namespace qv {
namespace {

// The watch setting is separate from D: FLT has D 0, yet its output is watched at 32 bits.
constexpr BoxDescriptor kFLTDescriptor{
    .typeCode = 49,
    .mnemonic = "FLT",
    .forms = {{"FLT", 0, 0, 247}, {"DFLT", 1, 0, 248}, {"FLTP", 0, 1, 249}, {"DFLTP", 1, 1, 250}},
    .roles = {OperandRole::In1, OperandRole::Out1},
    .record = BoxRecordFlags::DP,
    .outputsWatchedAt32 = true,
};

} // namespace

CInstrFLT::CInstrFLT() : CBoxInstruction(kFLTDescriptor) {}

} // namespace qv

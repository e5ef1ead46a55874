/*
 * Sets up the FMOV box in four forms.
 */
#include "instructions/data/CInstrFMOV.h"

namespace qv {
namespace {

// The output stands second, so operand 3 is input 2; both flags are needed to pick among classes
// 138 to 141.
constexpr BoxDescriptor kFMOVDescriptor{
    .typeCode = 16,
    .mnemonic = "FMOV",
    .forms = {{"FMOV", 0, 0, 138}, {"DFMOV", 1, 0, 139}, {"FMOVP", 0, 1, 140}, {"DFMOVP", 1, 1, 141}},
    .roles = {OperandRole::In1, OperandRole::Out1, OperandRole::In2},
    .record = BoxRecordFlags::DP,
};

} // namespace

CInstrFMOV::CInstrFMOV() : CBoxInstruction(kFMOVDescriptor) {}

} // namespace qv

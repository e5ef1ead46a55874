/*
 * Sets up the BMOV box, whose output stands between its two inputs.
 */
#include "instructions/data/CInstrBMOV.h"

namespace qv {
namespace {

// Only P tells the two forms apart, 136 or 137.
constexpr BoxDescriptor kBMOVDescriptor{
    .typeCode = 15,
    .mnemonic = "BMOV",
    .forms = {{"BMOV", 0, 0, 136}, {"BMOVP", 0, 1, 137}},
    .roles = {OperandRole::In1, OperandRole::Out1, OperandRole::In2},
    .record = BoxRecordFlags::DP,
};

} // namespace

CInstrBMOV::CInstrBMOV() : CBoxInstruction(kBMOVDescriptor) {}

} // namespace qv

/*
 * Sets up the SER box in four forms.
 */
#include "instructions/control/CInstrSER.h"

namespace qv {
namespace {

// Class numbers run as 265 + D + 2 * P, so DSERP is 265 + 1 + 2 = 268.
constexpr BoxDescriptor kSERDescriptor{
    .typeCode = 61,
    .mnemonic = "SER",
    .forms = {{"SER", 0, 0, 265}, {"DSER", 1, 0, 266}, {"SERP", 0, 1, 267}, {"DSERP", 1, 1, 268}},
    .roles = {OperandRole::In1, OperandRole::In2, OperandRole::Out1, OperandRole::In3},
    .record = BoxRecordFlags::DP,
};

} // namespace

CInstrSER::CInstrSER() : CBoxInstruction(kSERDescriptor) {}

} // namespace qv

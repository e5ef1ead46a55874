/*
 * Defines WSFR with the same four roles as WSFL, in plain and pulse forms.
 */
#include "instructions/data/CInstrWSFR.h"

namespace qv {
namespace {

// The destination is listed second, ahead of the n1 and n2 inputs.
constexpr BoxDescriptor kWSFRDescriptor{
    .typeCode = 36,
    .mnemonic = "WSFR",
    .forms = {{"WSFR", 0, 0, 214}, {"WSFRP", 0, 1, 215}},
    .roles = {OperandRole::In1, OperandRole::Out1, OperandRole::In2, OperandRole::In3},
    .record = BoxRecordFlags::P,
};

} // namespace

CInstrWSFR::CInstrWSFR() : CBoxInstruction(kWSFRDescriptor) {}

} // namespace qv

/*
 * Sets up the CMP box in four forms.
 */
#include "instructions/data/CInstrCMP.h"

namespace qv {
namespace {

// The plain mnemonic ends in P itself, so the pulse form is CMPP, with two.
constexpr BoxDescriptor kMPDescriptor{
    .typeCode = 10,
    .mnemonic = "CMP",
    .forms = {{"CMP", 0, 0, 122}, {"DCMP", 1, 0, 123}, {"CMPP", 0, 1, 124}, {"DCMPP", 1, 1, 125}},
    .roles = {OperandRole::In1, OperandRole::In2, OperandRole::Out1},
    .record = BoxRecordFlags::DP,
};

} // namespace

CInstrCMP::CInstrCMP() : CBoxInstruction(kMPDescriptor) {}

} // namespace qv

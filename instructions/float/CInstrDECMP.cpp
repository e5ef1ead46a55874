/*
 * Defines DECMP with two inputs and the first of three result bits.
 */
#include "instructions/float/CInstrDECMP.h"

namespace qv {
namespace {

// The final P of DECMP is not a pulse mark; DECMPP is pulse.
constexpr BoxDescriptor kDECMPDescriptor{
    .typeCode = 110,
    .mnemonic = "DECMP",
    .forms = {{"DECMP", 1, 0, 306}, {"DECMPP", 1, 1, 307}},
    .roles = {OperandRole::In1, OperandRole::In2, OperandRole::Out1},
    .record = BoxRecordFlags::DP,
};

} // namespace

CInstrDECMP::CInstrDECMP() : CBoxInstruction(kDECMPDescriptor) {}

} // namespace qv

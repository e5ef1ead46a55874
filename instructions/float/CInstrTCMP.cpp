/*
 * Describes the TCMP box to the shared base: four inputs, and a single output operand that stands
 * for all three result bits.
 */
#include "instructions/float/CInstrTCMP.h"

namespace qv {
namespace {

constexpr BoxDescriptor kTCMPDescriptor{
    .typeCode = 160,
    .mnemonic = "TCMP",
    .forms = {{"TCMP", 0, 0, 348}, {"TCMPP", 0, 1, 349}},
    .roles = {OperandRole::In1, OperandRole::In2, OperandRole::In3, OperandRole::In4, OperandRole::Out1},
    .record = BoxRecordFlags::P,
};

} // namespace

CInstrTCMP::CInstrTCMP() : CBoxInstruction(kTCMPDescriptor) {}

} // namespace qv

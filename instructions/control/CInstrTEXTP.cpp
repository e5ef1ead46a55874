#include "instructions/control/CInstrTEXTP.h"

namespace qv {
namespace {

constexpr BoxDescriptor kTEXTPDescriptor{
    .typeCode = 192,
    .mnemonic = "TEXTP",
    .forms = {{"TEXTP", 0, 1, 383}},
    .roles = {OperandRole::Out1, OperandRole::In1, OperandRole::In2},
    .record = BoxRecordFlags::P,
    .formSource = BoxFormSource::SingleForm,
};

} // namespace

CInstrTEXTP::CInstrTEXTP() : CBoxInstruction(kTEXTPDescriptor) {
    // The mnemonic has its P already: the flag is set without editing it.
    m_pulse = 1;
}

int32_t CInstrTEXTP::Load(ElementRecordReader& reader) {
    if (!CBoxInstruction::Load(reader)) return 0;
    // A record with the pulse flag 0 still holds the pulse form.
    m_pulse = 1;
    return 1;
}

void CInstrTEXTP::SetPulse(int32_t on) {
    if (on) CBoxInstruction::SetPulse(on);
}

} // namespace qv

/*
 * Sets up the RAMP box, whose output precedes its third input.
 */
#include "instructions/control/CInstrRAMP.h"

namespace qv {
namespace {

// The P setting belongs to the record's layout, not to a second form.
constexpr BoxDescriptor kRAMPDescriptor{
    .typeCode = 67,
    .mnemonic = "RAMP",
    .forms = {{"RAMP", 0, 0, 275}},
    .roles = {OperandRole::In1, OperandRole::In2, OperandRole::Out1, OperandRole::In3},
    .record = BoxRecordFlags::P,
    .formSource = BoxFormSource::SingleForm,
};

} // namespace

CInstrRAMP::CInstrRAMP() : CBoxInstruction(kRAMPDescriptor) {}

} // namespace qv

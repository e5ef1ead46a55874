/*
 * Sets up the PID box, which takes three inputs before its one output.
 */
#include "instructions/control/CInstrPID.h"

namespace qv {
namespace {

// Statement position 4 is output 1; the record carries no flags.
constexpr BoxDescriptor kPIDDescriptor{
    .typeCode = 88,
    .mnemonic = "PID",
    .forms = {{"PID", 0, 0, 303}},
    .roles = {OperandRole::In1, OperandRole::In2, OperandRole::In3, OperandRole::Out1},
    .record = BoxRecordFlags::None,
    .formSource = BoxFormSource::SingleForm,
};

} // namespace

CInstrPID::CInstrPID() : CBoxInstruction(kPIDDescriptor) {}

} // namespace qv

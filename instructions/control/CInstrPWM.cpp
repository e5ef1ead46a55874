/*
 * Sets up the PWM box with two inputs and one output.
 */
#include "instructions/control/CInstrPWM.h"

namespace qv {
namespace {

// Unlike a box with a D form, it records no flag.
constexpr BoxDescriptor kPWMDescriptor{
    .typeCode = 58,
    .mnemonic = "PWM",
    .forms = {{"PWM", 0, 0, 261}},
    .roles = {OperandRole::In1, OperandRole::In2, OperandRole::Out1},
    .record = BoxRecordFlags::None,
    .formSource = BoxFormSource::SingleForm,
};

} // namespace

CInstrPWM::CInstrPWM() : CBoxInstruction(kPWMDescriptor) {}

} // namespace qv

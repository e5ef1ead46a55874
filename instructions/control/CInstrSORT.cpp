/*
 * Sets up the SORT box with four inputs and one output.
 */
#include "instructions/control/CInstrSORT.h"

namespace qv {
namespace {

// The output takes statement position 4, which moves input 4 to position 5.
constexpr BoxDescriptor kSORTDescriptor{
    .typeCode = 69,
    .mnemonic = "SORT",
    .forms = {{"SORT", 0, 0, 277}},
    .roles = {OperandRole::In1, OperandRole::In2, OperandRole::In3, OperandRole::Out1, OperandRole::In4},
    .record = BoxRecordFlags::None,
    .formSource = BoxFormSource::SingleForm,
};

} // namespace

CInstrSORT::CInstrSORT() : CBoxInstruction(kSORTDescriptor) {}

} // namespace qv

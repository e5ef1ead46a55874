/*
 * Sets up the MBUS box with three inputs and two outputs.
 */
#include "instructions/control/CInstrMBUS.h"

namespace qv {
namespace {

// Roles follow statement order: the fifth operand is input 3, after both outputs.
constexpr BoxDescriptor kMBUSDescriptor{
    .typeCode = 87,
    .mnemonic = "MBUS",
    .forms = {{"MBUS", 0, 0, 302}},
    .roles = {OperandRole::In1, OperandRole::In2, OperandRole::Out1, OperandRole::Out2, OperandRole::In3},
    .record = BoxRecordFlags::None,
    .formSource = BoxFormSource::SingleForm,
};

} // namespace

CInstrMBUS::CInstrMBUS() : CBoxInstruction(kMBUSDescriptor) {}

} // namespace qv

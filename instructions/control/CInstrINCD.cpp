/*
 * Sets up the INCD box, whose statement has a single form.
 */
#include "instructions/control/CInstrINCD.h"

namespace qv {
namespace {

// The output stands third in the statement, so the fourth operand is input 3.
constexpr BoxDescriptor kINCDDescriptor{
    .typeCode = 63,
    .mnemonic = "INCD",
    .forms = {{"INCD", 0, 0, 270}},
    .roles = {OperandRole::In1, OperandRole::In2, OperandRole::Out1, OperandRole::In3},
    .record = BoxRecordFlags::None,
    .formSource = BoxFormSource::SingleForm,
};

} // namespace

CInstrINCD::CInstrINCD() : CBoxInstruction(kINCDDescriptor) {}

} // namespace qv

/*
 * Sets up the RS box, three inputs and two outputs in one form.
 */
#include "instructions/control/CInstrRS.h"

namespace qv {
namespace {

// Reordering the roles would reassign operands: position 5 is input 3 here.
constexpr BoxDescriptor kRSDescriptor{
    .typeCode = 80,
    .mnemonic = "RS",
    .forms = {{"RS", 0, 0, 289}},
    .roles = {OperandRole::In1, OperandRole::In2, OperandRole::Out1, OperandRole::Out2, OperandRole::In3},
    .record = BoxRecordFlags::None,
    .formSource = BoxFormSource::SingleForm,
};

} // namespace

CInstrRS::CInstrRS() : CBoxInstruction(kRSDescriptor) {}

} // namespace qv

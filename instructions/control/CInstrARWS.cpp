/*
 * Builds the box from a descriptor with one 16-bit form.
 */
#include "instructions/control/CInstrARWS.h"

namespace qv {
namespace {

// In2 closes the list because the statement writes it after both outputs.
constexpr BoxDescriptor kARWSDescriptor{
    .typeCode = 75,
    .mnemonic = "ARWS",
    .forms = {{"ARWS", 0, 0, 286}},
    .roles = {OperandRole::In1, OperandRole::Out1, OperandRole::Out2, OperandRole::In2},
    .record = BoxRecordFlags::D,
    .formSource = BoxFormSource::SingleForm,
};

} // namespace

CInstrARWS::CInstrARWS() : CBoxInstruction(kARWSDescriptor) {}

} // namespace qv

/*
 * Builds a four-operand box from a descriptor with a single 32-bit form.
 */
#include "instructions/control/CInstrDHSZ.h"

namespace qv {
namespace {

// Three inputs come before the one output, in statement order.
constexpr BoxDescriptor kDHSZDescriptor{
    .typeCode = 55,
    .mnemonic = "DHSZ",
    .forms = {{"DHSZ", 1, 0, 256}},
    .roles = {OperandRole::In1, OperandRole::In2, OperandRole::In3, OperandRole::Out1},
    .record = BoxRecordFlags::D,
    .formSource = BoxFormSource::SingleForm,
};

} // namespace

CInstrDHSZ::CInstrDHSZ() : CBoxInstruction(kDHSZDescriptor) {}

} // namespace qv

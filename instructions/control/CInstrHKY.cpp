/*
 * Sets up the HKY box, one input and three outputs in statement order.
 */
#include "instructions/control/CInstrHKY.h"

namespace qv {
namespace {

// The record needs only the D flag, since neither form is a pulse form.
constexpr BoxDescriptor kHKYDescriptor{
    .typeCode = 71,
    .mnemonic = "HKY",
    .forms = {{"HKY", 0, 0, 280}, {"DHKY", 1, 0, 281}},
    .roles = {OperandRole::In1, OperandRole::Out1, OperandRole::Out2, OperandRole::Out3},
    .record = BoxRecordFlags::D,
};

} // namespace

CInstrHKY::CInstrHKY() : CBoxInstruction(kHKYDescriptor) {}

} // namespace qv

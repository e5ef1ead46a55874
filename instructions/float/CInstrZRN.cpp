/*
 * Describes the ZRN box to the shared base: three inputs and one output, in a plain and a D form
 * without P.
 */
#include "instructions/float/CInstrZRN.h"

namespace qv {
namespace {

constexpr BoxDescriptor kZRNDescriptor{
    .typeCode = 156,
    .mnemonic = "ZRN",
    .forms = {{"ZRN", 0, 0, 377}, {"DZRN", 1, 0, 378}},
    .roles = {OperandRole::In1, OperandRole::In2, OperandRole::In3, OperandRole::Out1},
    .record = BoxRecordFlags::D,
};

} // namespace

CInstrZRN::CInstrZRN() : CBoxInstruction(kZRNDescriptor) {}

} // namespace qv

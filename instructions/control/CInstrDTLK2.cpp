/*
 * Builds a box with three input operands from a descriptor with a single form.
 */
#include "instructions/control/CInstrDTLK2.h"

namespace qv {
namespace {

// No output role is listed, and the record keeps no form flags.
constexpr BoxDescriptor kDTLK2Descriptor{
    .typeCode = 193,
    .mnemonic = "DTLK2",
    .forms = {{"DTLK2", 0, 0, 386}},
    .roles = {OperandRole::In1, OperandRole::In2, OperandRole::In3},
    .record = BoxRecordFlags::None,
    .formSource = BoxFormSource::SingleForm,
};

} // namespace

CInstrDTLK2::CInstrDTLK2() : CBoxInstruction(kDTLK2Descriptor) {}

} // namespace qv

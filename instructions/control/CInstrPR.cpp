/*
 * Sets up the PR box, one input and one output, in a single form that needs no flags in its
 * record.
 */
#include "instructions/control/CInstrPR.h"

namespace qv {
namespace {

constexpr BoxDescriptor kPRDescriptor{
    .typeCode = 77,
    .mnemonic = "PR",
    .forms = {{"PR", 0, 0, 288}},
    .roles = {OperandRole::In1, OperandRole::Out1},
    .record = BoxRecordFlags::None,
    .formSource = BoxFormSource::SingleForm,
};

} // namespace

CInstrPR::CInstrPR() : CBoxInstruction(kPRDescriptor) {}

} // namespace qv

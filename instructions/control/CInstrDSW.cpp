/*
 * Builds a four-operand box from a descriptor with a single 16-bit form.
 */
#include "instructions/control/CInstrDSW.h"

namespace qv {
namespace {

// In2 stands behind both outputs, matching its place in the statement.
constexpr BoxDescriptor kDSWDescriptor{
    .typeCode = 72,
    .mnemonic = "DSW",
    .forms = {{"DSW", 0, 0, 282}},
    .roles = {OperandRole::In1, OperandRole::Out1, OperandRole::Out2, OperandRole::In2},
    .record = BoxRecordFlags::None,
    .formSource = BoxFormSource::SingleForm,
};

} // namespace

CInstrDSW::CInstrDSW() : CBoxInstruction(kDSWDescriptor) {}

} // namespace qv

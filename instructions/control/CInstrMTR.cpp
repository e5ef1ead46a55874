/*
 * Sets up the MTR box, whose two outputs stand between its inputs.
 */
#include "instructions/control/CInstrMTR.h"

namespace qv {
namespace {

// Statement position 4 therefore maps to input 2, not input 4.
constexpr BoxDescriptor kMTRDescriptor{
    .typeCode = 52,
    .mnemonic = "MTR",
    .forms = {{"MTR", 0, 0, 253}},
    .roles = {OperandRole::In1, OperandRole::Out1, OperandRole::Out2, OperandRole::In2},
    .record = BoxRecordFlags::None,
    .formSource = BoxFormSource::SingleForm,
};

} // namespace

CInstrMTR::CInstrMTR() : CBoxInstruction(kMTRDescriptor) {}

} // namespace qv

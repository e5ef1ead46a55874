/*
 * Sets up the TTMR box, the output being the first operand.
 */
#include "instructions/control/CInstrTTMR.h"

namespace qv {
namespace {

// Statement position 1 is output 1 and position 2 is input 1.
constexpr BoxDescriptor kTTMRDescriptor{
    .typeCode = 64,
    .mnemonic = "TTMR",
    .forms = {{"TTMR", 0, 0, 271}},
    .roles = {OperandRole::Out1, OperandRole::In1},
    .record = BoxRecordFlags::None,
    .formSource = BoxFormSource::SingleForm,
};

} // namespace

CInstrTTMR::CInstrTTMR() : CBoxInstruction(kTTMRDescriptor) {}

} // namespace qv

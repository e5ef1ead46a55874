/*
 * Sets up the ROTC box in its single form, without record flags.
 */
#include "instructions/control/CInstrROTC.h"

namespace qv {
namespace {

// The order of roles makes statement position 4 the only output.
constexpr BoxDescriptor kROTCDescriptor{
    .typeCode = 68,
    .mnemonic = "ROTC",
    .forms = {{"ROTC", 0, 0, 276}},
    .roles = {OperandRole::In1, OperandRole::In2, OperandRole::In3, OperandRole::Out1},
    .record = BoxRecordFlags::None,
    .formSource = BoxFormSource::SingleForm,
};

} // namespace

CInstrROTC::CInstrROTC() : CBoxInstruction(kROTCDescriptor) {}

} // namespace qv

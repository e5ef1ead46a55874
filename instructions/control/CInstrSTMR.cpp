/*
 * Sets up the STMR box in its one form.
 */
#include "instructions/control/CInstrSTMR.h"

namespace qv {
namespace {

// DP describes the record's flags only; no DSTMR or STMRP form is listed.
constexpr BoxDescriptor kSTMRDescriptor{
    .typeCode = 65,
    .mnemonic = "STMR",
    .forms = {{"STMR", 0, 0, 272}},
    .roles = {OperandRole::In1, OperandRole::In2, OperandRole::Out1},
    .record = BoxRecordFlags::DP,
    .formSource = BoxFormSource::SingleForm,
};

} // namespace

CInstrSTMR::CInstrSTMR() : CBoxInstruction(kSTMRDescriptor) {}

} // namespace qv

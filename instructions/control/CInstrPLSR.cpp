/*
 * Sets up the PLSR box and its 32-bit form DPLSR.
 */
#include "instructions/control/CInstrPLSR.h"

namespace qv {
namespace {

// The D flag alone tells 262 from 263, so the record keeps only that.
constexpr BoxDescriptor kPLSRDescriptor{
    .typeCode = 59,
    .mnemonic = "PLSR",
    .forms = {{"PLSR", 0, 0, 262}, {"DPLSR", 1, 0, 263}},
    .roles = {OperandRole::In1, OperandRole::In2, OperandRole::In3, OperandRole::Out1},
    .record = BoxRecordFlags::D,
};

} // namespace

CInstrPLSR::CInstrPLSR() : CBoxInstruction(kPLSRDescriptor) {}

} // namespace qv

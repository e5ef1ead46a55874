/*
 * Sets up the PLSY box in a plain and a 32-bit form.
 */
#include "instructions/control/CInstrPLSY.h"

namespace qv {
namespace {

// Class 259 becomes 260 when D is set; no form sets P.
constexpr BoxDescriptor kPLSYDescriptor{
    .typeCode = 57,
    .mnemonic = "PLSY",
    .forms = {{"PLSY", 0, 0, 259}, {"DPLSY", 1, 0, 260}},
    .roles = {OperandRole::In1, OperandRole::In2, OperandRole::Out1},
    .record = BoxRecordFlags::D,
};

} // namespace

CInstrPLSY::CInstrPLSY() : CBoxInstruction(kPLSYDescriptor) {}

} // namespace qv

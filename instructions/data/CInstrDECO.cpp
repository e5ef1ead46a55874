/*
 * Sets up the DECO box in a plain and a pulse form.
 */
#include "instructions/data/CInstrDECO.h"

namespace qv {
namespace {

// The output is operand 2, so operand 3 is input 2.
constexpr BoxDescriptor kDECODescriptor{
    .typeCode = 41,
    .mnemonic = "DECO",
    .forms = {{"DECO", 0, 0, 224}, {"DECOP", 0, 1, 225}},
    .roles = {OperandRole::In1, OperandRole::Out1, OperandRole::In2},
    .record = BoxRecordFlags::P,
};

} // namespace

CInstrDECO::CInstrDECO() : CBoxInstruction(kDECODescriptor) {}

} // namespace qv

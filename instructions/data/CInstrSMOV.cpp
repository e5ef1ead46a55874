/*
 * Defines SMOV, a five-operand box with plain and pulse forms only.
 */
#include "instructions/data/CInstrSMOV.h"

namespace qv {
namespace {

// Out2 carries the digit position n, a parameter placed on the output side, not a second result.
constexpr BoxDescriptor kSMOVDescriptor{
    .typeCode = 13,
    .mnemonic = "SMOV",
    .forms = {{"SMOV", 0, 0, 130}, {"SMOVP", 0, 1, 131}},
    .roles = {OperandRole::In1, OperandRole::In2, OperandRole::In3, OperandRole::Out1, OperandRole::Out2},
    .record = BoxRecordFlags::P,
};

} // namespace

CInstrSMOV::CInstrSMOV() : CBoxInstruction(kSMOVDescriptor) {}

} // namespace qv

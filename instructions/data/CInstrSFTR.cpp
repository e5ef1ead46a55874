/*
 * Defines SFTR with the same operand layout as SFTL.
 */
#include "instructions/data/CInstrSFTR.h"

namespace qv {
namespace {

// Both forms have width flag 0, so the record keeps P alone to tell SFTR from SFTRP.
constexpr BoxDescriptor kSFTRDescriptor{
    .typeCode = 34,
    .mnemonic = "SFTR",
    .forms = {{"SFTR", 0, 0, 210}, {"SFTRP", 0, 1, 211}},
    .roles = {OperandRole::In1, OperandRole::Out1, OperandRole::In2, OperandRole::In3},
    .record = BoxRecordFlags::P,
};

} // namespace

CInstrSFTR::CInstrSFTR() : CBoxInstruction(kSFTRDescriptor) {}

} // namespace qv

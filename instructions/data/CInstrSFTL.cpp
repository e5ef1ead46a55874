/*
 * Defines SFTL, a four-operand box with plain and pulse forms only.
 */
#include "instructions/data/CInstrSFTL.h"

namespace qv {
namespace {

// The destination comes second, before n1 (In2) and n2 (In3), so inputs are not contiguous.
constexpr BoxDescriptor kSFTLDescriptor{
    .typeCode = 35,
    .mnemonic = "SFTL",
    .forms = {{"SFTL", 0, 0, 212}, {"SFTLP", 0, 1, 213}},
    .roles = {OperandRole::In1, OperandRole::Out1, OperandRole::In2, OperandRole::In3},
    .record = BoxRecordFlags::P,
};

} // namespace

CInstrSFTL::CInstrSFTL() : CBoxInstruction(kSFTLDescriptor) {}

} // namespace qv

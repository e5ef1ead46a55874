/*
 * Defines DEZCP, which has ZCP's four roles but only 32-bit forms.
 */
#include "instructions/float/CInstrDEZCP.h"

namespace qv {
namespace {

// The pulse form is DEZCPP; the single P belongs to the base mnemonic.
constexpr BoxDescriptor kDEZCPDescriptor{
    .typeCode = 111,
    .mnemonic = "DEZCP",
    .forms = {{"DEZCP", 1, 0, 308}, {"DEZCPP", 1, 1, 309}},
    .roles = {OperandRole::In1, OperandRole::In2, OperandRole::In3, OperandRole::Out1},
    .record = BoxRecordFlags::DP,
};

} // namespace

CInstrDEZCP::CInstrDEZCP() : CBoxInstruction(kDEZCPDescriptor) {}

} // namespace qv

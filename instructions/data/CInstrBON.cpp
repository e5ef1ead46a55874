/*
 * Sets up the BON box in four forms, the output between two inputs.
 */
#include "instructions/data/CInstrBON.h"

namespace qv {
namespace {

// D 1 and P 1 give DBONP, class 232 + 1 + 2 = 235.
constexpr BoxDescriptor kBONDescriptor{
    .typeCode = 44,
    .mnemonic = "BON",
    .forms = {{"BON", 0, 0, 232}, {"DBON", 1, 0, 233}, {"BONP", 0, 1, 234}, {"DBONP", 1, 1, 235}},
    .roles = {OperandRole::In1, OperandRole::Out1, OperandRole::In2},
    .record = BoxRecordFlags::DP,
};

} // namespace

CInstrBON::CInstrBON() : CBoxInstruction(kBONDescriptor) {}

} // namespace qv

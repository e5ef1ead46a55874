/*
 * Defines ROR as a constant table for the base class.
 */
#include "instructions/data/CInstrROR.h"

namespace qv {
namespace {

// Numbers run in list order, so DROR is 195 and RORP 196; ROL has these two kinds swapped.
constexpr BoxDescriptor kRORDescriptor{
    .typeCode = 30,
    .mnemonic = "ROR",
    .forms = {{"ROR", 0, 0, 194}, {"DROR", 1, 0, 195}, {"RORP", 0, 1, 196}, {"DRORP", 1, 1, 197}},
    .roles = {OperandRole::In1, OperandRole::In2},
    .record = BoxRecordFlags::DP,
};

} // namespace

CInstrROR::CInstrROR() : CBoxInstruction(kRORDescriptor) {}

} // namespace qv

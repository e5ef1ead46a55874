/*
 * Sets up the BCD box in four forms.
 */
#include "instructions/data/CInstrBCD.h"

namespace qv {
namespace {

// Both flags are recorded because together they pick the class: D 0 and P 1 give 148.
constexpr BoxDescriptor kBCDDescriptor{
    .typeCode = 18,
    .mnemonic = "BCD",
    .forms = {{"BCD", 0, 0, 146}, {"DBCD", 1, 0, 147}, {"BCDP", 0, 1, 148}, {"DBCDP", 1, 1, 149}},
    .roles = {OperandRole::In1, OperandRole::Out1},
    .record = BoxRecordFlags::DP,
};

} // namespace

CInstrBCD::CInstrBCD() : CBoxInstruction(kBCDDescriptor) {}

} // namespace qv

/*
 * Defines WAND, whose 32-bit names replace the first letter instead of adding one.
 */
#include "instructions/data/CInstrWAND.h"

namespace qv {
namespace {

// The leading W belongs to the 16-bit names only: WANDP pairs with DANDP, not DWANDP.
constexpr BoxDescriptor kWANDDescriptor{
    .typeCode = 26,
    .mnemonic = "WAND",
    .forms = {{"WAND", 0, 0, 178}, {"DAND", 1, 0, 179}, {"WANDP", 0, 1, 180}, {"DANDP", 1, 1, 181}},
    .roles = {OperandRole::In1, OperandRole::In2, OperandRole::Out1},
    .record = BoxRecordFlags::DP,
    .plainFirstLetter = 'W',
};

} // namespace

CInstrWAND::CInstrWAND() : CBoxInstruction(kWANDDescriptor) {}

} // namespace qv

/*
 * Defines WOR, which shares WAND's role order and its first-letter naming rule.
 */
#include "instructions/data/CInstrWOR.h"

namespace qv {
namespace {

// W gives way to D in the 32-bit names, so WORP becomes DORP and not DWORP.
constexpr BoxDescriptor kWORDescriptor{
    .typeCode = 27,
    .mnemonic = "WOR",
    .forms = {{"WOR", 0, 0, 182}, {"DOR", 1, 0, 183}, {"WORP", 0, 1, 184}, {"DORP", 1, 1, 185}},
    .roles = {OperandRole::In1, OperandRole::In2, OperandRole::Out1},
    .record = BoxRecordFlags::DP,
    .plainFirstLetter = 'W',
};

} // namespace

CInstrWOR::CInstrWOR() : CBoxInstruction(kWORDescriptor) {}

} // namespace qv

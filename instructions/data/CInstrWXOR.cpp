/*
 * Defines WXOR, the third of the logical boxes that follow WAND's naming rule.
 */
#include "instructions/data/CInstrWXOR.h"

namespace qv {
namespace {

// The 32-bit pulse form is DXORP, with D in place of W, which is why the letter is named here.
constexpr BoxDescriptor kWXORDescriptor{
    .typeCode = 28,
    .mnemonic = "WXOR",
    .forms = {{"WXOR", 0, 0, 186}, {"DXOR", 1, 0, 187}, {"WXORP", 0, 1, 188}, {"DXORP", 1, 1, 189}},
    .roles = {OperandRole::In1, OperandRole::In2, OperandRole::Out1},
    .record = BoxRecordFlags::DP,
    .plainFirstLetter = 'W',
};

} // namespace

CInstrWXOR::CInstrWXOR() : CBoxInstruction(kWXORDescriptor) {}

} // namespace qv

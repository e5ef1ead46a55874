/*
 * Sets up the DIV box in four forms.
 */
#include "instructions/data/CInstrDIV.h"

namespace qv {
namespace {

// The leading D of DIV is no 32-bit mark: that form is DDIV, with D set to 1.
constexpr BoxDescriptor kDIVDescriptor{
    .typeCode = 23,
    .mnemonic = "DIV",
    .forms = {{"DIV", 0, 0, 166}, {"DDIV", 1, 0, 167}, {"DIVP", 0, 1, 168}, {"DDIVP", 1, 1, 169}},
    .roles = {OperandRole::In1, OperandRole::In2, OperandRole::Out1},
    .record = BoxRecordFlags::DP,
};

} // namespace

CInstrDIV::CInstrDIV() : CBoxInstruction(kDIVDescriptor) {}

} // namespace qv

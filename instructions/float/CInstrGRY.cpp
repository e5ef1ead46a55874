/*
 * Describes the GRY box to the shared base; its four forms pair every D setting with every P
 * setting, over one input and one output.
 */
#include "instructions/float/CInstrGRY.h"

namespace qv {
namespace {

constexpr BoxDescriptor kGRYDescriptor{
    .typeCode = 170,
    .mnemonic = "GRY",
    .forms = {{"GRY", 0, 0, 360}, {"DGRY", 1, 0, 361}, {"GRYP", 0, 1, 362}, {"DGRYP", 1, 1, 363}},
    .roles = {OperandRole::In1, OperandRole::Out1},
    .record = BoxRecordFlags::DP,
};

} // namespace

CInstrGRY::CInstrGRY() : CBoxInstruction(kGRYDescriptor) {}

} // namespace qv

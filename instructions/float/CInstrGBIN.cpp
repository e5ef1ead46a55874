/*
 * Describes the GBIN box to the shared base: one input, one output, and four forms covering each
 * combination of D and P.
 */
#include "instructions/float/CInstrGBIN.h"

namespace qv {
namespace {

constexpr BoxDescriptor kGBINDescriptor{
    .typeCode = 171,
    .mnemonic = "GBIN",
    .forms = {{"GBIN", 0, 0, 364}, {"DGBIN", 1, 0, 365}, {"GBINP", 0, 1, 366}, {"DGBINP", 1, 1, 367}},
    .roles = {OperandRole::In1, OperandRole::Out1},
    .record = BoxRecordFlags::DP,
};

} // namespace

CInstrGBIN::CInstrGBIN() : CBoxInstruction(kGBINDescriptor) {}

} // namespace qv

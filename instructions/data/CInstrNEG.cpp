/*
 * Defines NEG, a one-operand box, as data for the base class.
 */
#include "instructions/data/CInstrNEG.h"

namespace qv {
namespace {

// In1 is both source and result, so no output role is listed although the instruction changes it.
constexpr BoxDescriptor kNEGDescriptor{
    .typeCode = 29,
    .mnemonic = "NEG",
    .forms = {{"NEG", 0, 0, 190}, {"DNEG", 1, 0, 191}, {"NEGP", 0, 1, 192}, {"DNEGP", 1, 1, 193}},
    .roles = {OperandRole::In1},
    .record = BoxRecordFlags::DP,
    .positionOneForEveryRole = true,
};

} // namespace

CInstrNEG::CInstrNEG() : CBoxInstruction(kNEGDescriptor) {}

} // namespace qv

/*
 * Sets up the DEC box in four forms with a single operand.
 */
#include "instructions/data/CInstrDEC.h"

namespace qv {
namespace {

// The operand counts as an input, yet a query for any role finds it at position 1.
constexpr BoxDescriptor kDECDescriptor{
    .typeCode = 25,
    .mnemonic = "DEC",
    .forms = {{"DEC", 0, 0, 174}, {"DDEC", 1, 0, 175}, {"DECP", 0, 1, 176}, {"DDECP", 1, 1, 177}},
    .roles = {OperandRole::In1},
    .record = BoxRecordFlags::DP,
    .positionOneForEveryRole = true,
};

} // namespace

CInstrDEC::CInstrDEC() : CBoxInstruction(kDECDescriptor) {}

} // namespace qv

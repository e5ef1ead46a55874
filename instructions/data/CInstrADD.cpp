/*
 * Sets up the ADD box in four forms.
 */
#include "instructions/data/CInstrADD.h"

namespace qv {
namespace {

// Class numbers run as 154 + D + 2 * P, so DADDP is 154 + 1 + 2 = 157.
constexpr BoxDescriptor kADDDescriptor{
    .typeCode = 20,
    .mnemonic = "ADD",
    .forms = {{"ADD", 0, 0, 154}, {"DADD", 1, 0, 155}, {"ADDP", 0, 1, 156}, {"DADDP", 1, 1, 157}},
    .roles = {OperandRole::In1, OperandRole::In2, OperandRole::Out1},
    .record = BoxRecordFlags::DP,
};

} // namespace

CInstrADD::CInstrADD() : CBoxInstruction(kADDDescriptor) {}

} // namespace qv

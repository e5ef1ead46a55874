/*
 * Defines DESUB as a three-operand table for the base class.
 */
#include "instructions/float/CInstrDESUB.h"

namespace qv {
namespace {

// In1 and In2 must not trade places, because subtraction depends on their order.
constexpr BoxDescriptor kDESUBDescriptor{
    .typeCode = 121,
    .mnemonic = "DESUB",
    .forms = {{"DESUB", 1, 0, 316}, {"DESUBP", 1, 1, 317}},
    .roles = {OperandRole::In1, OperandRole::In2, OperandRole::Out1},
    .record = BoxRecordFlags::DP,
};

} // namespace

CInstrDESUB::CInstrDESUB() : CBoxInstruction(kDESUBDescriptor) {}

} // namespace qv

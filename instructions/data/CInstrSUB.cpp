/*
 * Defines SUB as a three-operand table for the base class.
 */
#include "instructions/data/CInstrSUB.h"

namespace qv {
namespace {

// Subtraction is not commutative, so In1 and In2 must keep their order: 5 - 3 is not 3 - 5.
constexpr BoxDescriptor kSUBDescriptor{
    .typeCode = 21,
    .mnemonic = "SUB",
    .forms = {{"SUB", 0, 0, 158}, {"DSUB", 1, 0, 159}, {"SUBP", 0, 1, 160}, {"DSUBP", 1, 1, 161}},
    .roles = {OperandRole::In1, OperandRole::In2, OperandRole::Out1},
    .record = BoxRecordFlags::DP,
};

} // namespace

CInstrSUB::CInstrSUB() : CBoxInstruction(kSUBDescriptor) {}

} // namespace qv

/*
 * Defines MUL as a table whose product width differs from its operand width.
 */
#include "instructions/data/CInstrMUL.h"

namespace qv {
namespace {

// Two 16-bit operands can overflow 16 bits, as 300 * 300 = 90000, hence the 32-bit watch even for
// plain MUL.
constexpr BoxDescriptor kMULDescriptor{
    .typeCode = 22,
    .mnemonic = "MUL",
    .forms = {{"MUL", 0, 0, 162}, {"DMUL", 1, 0, 163}, {"MULP", 0, 1, 164}, {"DMULP", 1, 1, 165}},
    .roles = {OperandRole::In1, OperandRole::In2, OperandRole::Out1},
    .record = BoxRecordFlags::DP,
    .outputsWatchedAt32 = true,
};

} // namespace

CInstrMUL::CInstrMUL() : CBoxInstruction(kMULDescriptor) {}

} // namespace qv

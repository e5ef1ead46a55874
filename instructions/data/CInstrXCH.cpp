/*
 * Defines XCH as a two-operand table for the base class.
 */
#include "instructions/data/CInstrXCH.h"

namespace qv {
namespace {

// An exchange changes both operands, yet neither is an output role; do not infer read-only from
// In1 or In2.
constexpr BoxDescriptor kXCHDescriptor{
    .typeCode = 17,
    .mnemonic = "XCH",
    .forms = {{"XCH", 0, 0, 142}, {"DXCH", 1, 0, 143}, {"XCHP", 0, 1, 144}, {"DXCHP", 1, 1, 145}},
    .roles = {OperandRole::In1, OperandRole::In2},
    .record = BoxRecordFlags::DP,
};

} // namespace

CInstrXCH::CInstrXCH() : CBoxInstruction(kXCHDescriptor) {}

} // namespace qv

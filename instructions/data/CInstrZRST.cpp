/*
 * Defines ZRST, whose two operands bound the zone.
 */
#include "instructions/data/CInstrZRST.h"

namespace qv {
namespace {

// In1 is the first device and In2 the last, though both get reset.
constexpr BoxDescriptor kZRSTDescriptor{
    .typeCode = 40,
    .mnemonic = "ZRST",
    .forms = {{"ZRST", 0, 0, 222}, {"ZRSTP", 0, 1, 223}},
    .roles = {OperandRole::In1, OperandRole::In2},
    .record = BoxRecordFlags::P,
};

} // namespace

CInstrZRST::CInstrZRST() : CBoxInstruction(kZRSTDescriptor) {}

} // namespace qv

/*
 * Defines INC as a constant table handed to the base class, which supplies the box behaviour.
 */
#include "instructions/data/CInstrINC.h"

namespace qv {
namespace {

// The flags after each name mark 32-bit, then pulse: DINCP is 1, 1.
constexpr BoxDescriptor kINCDescriptor{
    .typeCode = 24,
    .mnemonic = "INC",
    .forms = {{"INC", 0, 0, 170}, {"DINC", 1, 0, 171}, {"INCP", 0, 1, 172}, {"DINCP", 1, 1, 173}},
    .roles = {OperandRole::In1},
    .record = BoxRecordFlags::DP,
    .positionOneForEveryRole = true,
};

} // namespace

CInstrINC::CInstrINC() : CBoxInstruction(kINCDescriptor) {}

} // namespace qv

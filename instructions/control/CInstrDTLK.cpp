/*
 * Builds a box with one input operand and no output operand.
 */
#include "instructions/control/CInstrDTLK.h"

namespace qv {
namespace {

// With a single operand, position 1 is the answer for each role.
constexpr BoxDescriptor kDTLKDescriptor{
    .typeCode = 190,
    .mnemonic = "DTLK",
    .forms = {{"DTLK", 0, 0, 381}},
    .roles = {OperandRole::In1},
    .record = BoxRecordFlags::None,
    .formSource = BoxFormSource::SingleForm,
    .positionOneForEveryRole = true,
};

} // namespace

CInstrDTLK::CInstrDTLK() : CBoxInstruction(kDTLKDescriptor) {}

} // namespace qv

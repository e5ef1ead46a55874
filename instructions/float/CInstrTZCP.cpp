/*
 * Describes the TZCP box to the shared base: three inputs and one output operand, in a plain and a
 * P form without D.
 */
#include "instructions/float/CInstrTZCP.h"

namespace qv {
namespace {

constexpr BoxDescriptor kTZCPDescriptor{
    .typeCode = 161,
    .mnemonic = "TZCP",
    .forms = {{"TZCP", 0, 0, 350}, {"TZCPP", 0, 1, 351}},
    .roles = {OperandRole::In1, OperandRole::In2, OperandRole::In3, OperandRole::Out1},
    .record = BoxRecordFlags::P,
};

} // namespace

CInstrTZCP::CInstrTZCP() : CBoxInstruction(kTZCPDescriptor) {}

} // namespace qv

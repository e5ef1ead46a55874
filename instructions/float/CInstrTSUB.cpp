/*
 * Describes the TSUB box to the shared base, with two inputs, one output and a P form but no D
 * form.
 */
#include "instructions/float/CInstrTSUB.h"

namespace qv {
namespace {

constexpr BoxDescriptor kTSUBDescriptor{
    .typeCode = 163,
    .mnemonic = "TSUB",
    .forms = {{"TSUB", 0, 0, 354}, {"TSUBP", 0, 1, 355}},
    .roles = {OperandRole::In1, OperandRole::In2, OperandRole::Out1},
    .record = BoxRecordFlags::P,
};

} // namespace

CInstrTSUB::CInstrTSUB() : CBoxInstruction(kTSUBDescriptor) {}

} // namespace qv

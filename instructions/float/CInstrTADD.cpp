/*
 * Describes the TADD box to the shared base: two inputs and one output, in a plain and a P form
 * without D.
 */
#include "instructions/float/CInstrTADD.h"

namespace qv {
namespace {

constexpr BoxDescriptor kTADDDescriptor{
    .typeCode = 162,
    .mnemonic = "TADD",
    .forms = {{"TADD", 0, 0, 352}, {"TADDP", 0, 1, 353}},
    .roles = {OperandRole::In1, OperandRole::In2, OperandRole::Out1},
    .record = BoxRecordFlags::P,
};

} // namespace

CInstrTADD::CInstrTADD() : CBoxInstruction(kTADDDescriptor) {}

} // namespace qv

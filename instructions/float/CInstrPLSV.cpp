/*
 * Describes the PLSV box to the shared base: a plain and a D form, one input and two outputs, no P
 * form.
 */
#include "instructions/float/CInstrPLSV.h"

namespace qv {
namespace {

constexpr BoxDescriptor kPLSVDescriptor{
    .typeCode = 157,
    .mnemonic = "PLSV",
    .forms = {{"PLSV", 0, 0, 373}, {"DPLSV", 1, 0, 374}},
    .roles = {OperandRole::In1, OperandRole::Out1, OperandRole::Out2},
    .record = BoxRecordFlags::D,
};

} // namespace

CInstrPLSV::CInstrPLSV() : CBoxInstruction(kPLSVDescriptor) {}

} // namespace qv

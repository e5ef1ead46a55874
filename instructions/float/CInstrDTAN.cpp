/*
 * Describes the DTAN box to the shared base, with one input, one output and the D flag set in both
 * forms.
 */
#include "instructions/float/CInstrDTAN.h"

namespace qv {
namespace {

constexpr BoxDescriptor kDTANDescriptor{
    .typeCode = 132,
    .mnemonic = "DTAN",
    .forms = {{"DTAN", 1, 0, 332}, {"DTANP", 1, 1, 333}},
    .roles = {OperandRole::In1, OperandRole::Out1},
    .record = BoxRecordFlags::DP,
};

} // namespace

CInstrDTAN::CInstrDTAN() : CBoxInstruction(kDTANDescriptor) {}

} // namespace qv

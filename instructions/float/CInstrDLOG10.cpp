/*
 * Defines DLOG10 with one source and one destination.
 */
#include "instructions/float/CInstrDLOG10.h"

namespace qv {
namespace {

// The pulse P follows the digits, giving DLOG10P; an input of 1000 yields 3.
constexpr BoxDescriptor kDLOG10Descriptor{
    .typeCode = 126,
    .mnemonic = "DLOG10",
    .forms = {{"DLOG10", 1, 0, 393}, {"DLOG10P", 1, 1, 394}},
    .roles = {OperandRole::In1, OperandRole::Out1},
    .record = BoxRecordFlags::DP,
};

} // namespace

CInstrDLOG10::CInstrDLOG10() : CBoxInstruction(kDLOG10Descriptor) {}

} // namespace qv

/*
 * Defines DCOS with one source and one destination.
 */
#include "instructions/float/CInstrDCOS.h"

namespace qv {
namespace {

// The angle goes in through In1: 0 radians gives a cosine of 1.
constexpr BoxDescriptor kDCOSDescriptor{
    .typeCode = 131,
    .mnemonic = "DCOS",
    .forms = {{"DCOS", 1, 0, 330}, {"DCOSP", 1, 1, 331}},
    .roles = {OperandRole::In1, OperandRole::Out1},
    .record = BoxRecordFlags::DP,
};

} // namespace

CInstrDCOS::CInstrDCOS() : CBoxInstruction(kDCOSDescriptor) {}

} // namespace qv

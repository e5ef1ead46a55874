/*
 * Defines DACOS as a constant table for the base class.
 */
#include "instructions/float/CInstrDACOS.h"

namespace qv {
namespace {

// The D is part of the mnemonic here, since no 16-bit ACOS form is listed.
constexpr BoxDescriptor kDACOSDescriptor{
    .typeCode = 134,
    .mnemonic = "DACOS",
    .forms = {{"DACOS", 1, 0, 336}, {"DACOSP", 1, 1, 337}},
    .roles = {OperandRole::In1, OperandRole::Out1},
    .record = BoxRecordFlags::DP,
};

} // namespace

CInstrDACOS::CInstrDACOS() : CBoxInstruction(kDACOSDescriptor) {}

} // namespace qv

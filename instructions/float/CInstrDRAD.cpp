/*
 * Defines DRAD, the inverse conversion of DDEG.
 */
#include "instructions/float/CInstrDRAD.h"

namespace qv {
namespace {

// Degrees enter through In1 and radians leave through Out1: 180 becomes pi.
constexpr BoxDescriptor kDRADDescriptor{
    .typeCode = 136,
    .mnemonic = "DRAD",
    .forms = {{"DRAD", 1, 0, 340}, {"DRADP", 1, 1, 341}},
    .roles = {OperandRole::In1, OperandRole::Out1},
    .record = BoxRecordFlags::DP,
};

} // namespace

CInstrDRAD::CInstrDRAD() : CBoxInstruction(kDRADDescriptor) {}

} // namespace qv

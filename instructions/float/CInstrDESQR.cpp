/*
 * Defines DESQR, the floating-point counterpart of SQR, with the same two roles.
 */
#include "instructions/float/CInstrDESQR.h"

namespace qv {
namespace {

// Width flag 1 appears in both forms, unlike SQR.
constexpr BoxDescriptor kDESQRDescriptor{
    .typeCode = 127,
    .mnemonic = "DESQR",
    .forms = {{"DESQR", 1, 0, 322}, {"DESQRP", 1, 1, 323}},
    .roles = {OperandRole::In1, OperandRole::Out1},
    .record = BoxRecordFlags::DP,
};

} // namespace

CInstrDESQR::CInstrDESQR() : CBoxInstruction(kDESQRDescriptor) {}

} // namespace qv

/*
 * Defines MEAN, in 16-bit, 32-bit and pulse forms, as data for the base class.
 */
#include "instructions/data/CInstrMEAN.h"

namespace qv {
namespace {

// Role order is operand order, so the destination stands between source and n.
constexpr BoxDescriptor kMEANDescriptor{
    .typeCode = 45,
    .mnemonic = "MEAN",
    .forms = {{"MEAN", 0, 0, 236}, {"DMEAN", 1, 0, 237}, {"MEANP", 0, 1, 238}, {"DMEANP", 1, 1, 239}},
    .roles = {OperandRole::In1, OperandRole::Out1, OperandRole::In2},
    .record = BoxRecordFlags::DP,
};

} // namespace

CInstrMEAN::CInstrMEAN() : CBoxInstruction(kMEANDescriptor) {}

} // namespace qv

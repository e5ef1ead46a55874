/*
 * Defines ZCP, with three inputs and the first of its result bits as output.
 */
#include "instructions/data/CInstrZCP.h"

namespace qv {
namespace {

// The P ending ZCP is part of the mnemonic; only ZCPP is the pulse form.
constexpr BoxDescriptor kZCPDescriptor{
    .typeCode = 11,
    .mnemonic = "ZCP",
    .forms = {{"ZCP", 0, 0, 126}, {"DZCP", 1, 0, 127}, {"ZCPP", 0, 1, 128}, {"DZCPP", 1, 1, 129}},
    .roles = {OperandRole::In1, OperandRole::In2, OperandRole::In3, OperandRole::Out1},
    .record = BoxRecordFlags::DP,
};

} // namespace

CInstrZCP::CInstrZCP() : CBoxInstruction(kZCPDescriptor) {}

} // namespace qv

/*
 * Defines SFWR, the writing counterpart of SFRD, with the same role order.
 */
#include "instructions/data/CInstrSFWR.h"

namespace qv {
namespace {

// The length is In2 yet comes third, after the destination.
constexpr BoxDescriptor kSFWRDescriptor{
    .typeCode = 38,
    .mnemonic = "SFWR",
    .forms = {{"SFWR", 0, 0, 218}, {"SFWRP", 0, 1, 219}},
    .roles = {OperandRole::In1, OperandRole::Out1, OperandRole::In2},
    .record = BoxRecordFlags::P,
};

} // namespace

CInstrSFWR::CInstrSFWR() : CBoxInstruction(kSFWRDescriptor) {}

} // namespace qv

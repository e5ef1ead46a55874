/*
 * Sets up the REF box, whose two operands are both inputs.
 */
#include "instructions/control/CInstrREF.h"

namespace qv {
namespace {

// P selects REFP, class 252 instead of 251.
constexpr BoxDescriptor kREFDescriptor{
    .typeCode = 50,
    .mnemonic = "REF",
    .forms = {{"REF", 0, 0, 251}, {"REFP", 0, 1, 252}},
    .roles = {OperandRole::In1, OperandRole::In2},
    .record = BoxRecordFlags::P,
};

} // namespace

CInstrREF::CInstrREF() : CBoxInstruction(kREFDescriptor) {}

} // namespace qv

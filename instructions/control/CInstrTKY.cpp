/*
 * Sets up the TKY box, one input and two outputs.
 */
#include "instructions/control/CInstrTKY.h"

namespace qv {
namespace {

// D selects DTKY, class 279; there is no pulse form to record.
constexpr BoxDescriptor kTKYDescriptor{
    .typeCode = 70,
    .mnemonic = "TKY",
    .forms = {{"TKY", 0, 0, 278}, {"DTKY", 1, 0, 279}},
    .roles = {OperandRole::In1, OperandRole::Out1, OperandRole::Out2},
    .record = BoxRecordFlags::D,
};

} // namespace

CInstrTKY::CInstrTKY() : CBoxInstruction(kTKYDescriptor) {}

} // namespace qv

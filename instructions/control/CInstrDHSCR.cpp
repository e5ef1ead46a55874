/*
 * Builds the box from a descriptor with a single form.
 */
#include "instructions/control/CInstrDHSCR.h"

namespace qv {
namespace {

// That form sets the 32-bit flag itself, as no 16-bit form exists beside it.
constexpr BoxDescriptor kDHSCRDescriptor{
    .typeCode = 54,
    .mnemonic = "DHSCR",
    .forms = {{"DHSCR", 1, 0, 255}},
    .roles = {OperandRole::In1, OperandRole::In2, OperandRole::Out1},
    .record = BoxRecordFlags::D,
    .formSource = BoxFormSource::SingleForm,
};

} // namespace

CInstrDHSCR::CInstrDHSCR() : CBoxInstruction(kDHSCRDescriptor) {}

} // namespace qv

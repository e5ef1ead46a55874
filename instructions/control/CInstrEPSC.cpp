/*
 * Builds a four-operand box from a descriptor with two forms.
 */
#include "instructions/control/CInstrEPSC.h"

namespace qv {
namespace {

// The forms differ in the pulse flag, which is why the record keeps P.
constexpr BoxDescriptor kEPSCDescriptor{
    .typeCode = 89,
    .mnemonic = "EPSC",
    .forms = {{"EPSC", 0, 0, 304}, {"EPSCP", 0, 1, 305}},
    .roles = {OperandRole::In1, OperandRole::In2, OperandRole::In3, OperandRole::Out1},
    .record = BoxRecordFlags::P,
};

} // namespace

CInstrEPSC::CInstrEPSC() : CBoxInstruction(kEPSCDescriptor) {}

} // namespace qv

/*
 * Sets up the VRRD box in a plain and a pulse form.
 */
#include "instructions/control/CInstrVRRD.h"

namespace qv {
namespace {

// The recorded P flag selects class 298 or 299.
constexpr BoxDescriptor kVRRDDescriptor{
    .typeCode = 85,
    .mnemonic = "VRRD",
    .forms = {{"VRRD", 0, 0, 298}, {"VRRDP", 0, 1, 299}},
    .roles = {OperandRole::In1, OperandRole::Out1},
    .record = BoxRecordFlags::P,
};

} // namespace

CInstrVRRD::CInstrVRRD() : CBoxInstruction(kVRRDDescriptor) {}

} // namespace qv

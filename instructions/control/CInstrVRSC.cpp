/*
 * Sets up the VRSC box in a plain and a pulse form.
 */
#include "instructions/control/CInstrVRSC.h"

namespace qv {
namespace {

// A set P flag means VRSCP, class 301 rather than 300.
constexpr BoxDescriptor kVRSCDescriptor{
    .typeCode = 86,
    .mnemonic = "VRSC",
    .forms = {{"VRSC", 0, 0, 300}, {"VRSCP", 0, 1, 301}},
    .roles = {OperandRole::In1, OperandRole::Out1},
    .record = BoxRecordFlags::P,
};

} // namespace

CInstrVRSC::CInstrVRSC() : CBoxInstruction(kVRSCDescriptor) {}

} // namespace qv

/*
 * Builds the box from one constant descriptor and adds no behaviour of its own.
 */
#include "instructions/control/CInstrABSD.h"

namespace qv {
namespace {

// Roles are listed in statement order, hence In3 after Out1.
constexpr BoxDescriptor kABSDDescriptor{
    .typeCode = 62,
    .mnemonic = "ABSD",
    .forms = {{"ABSD", 0, 0, 269}, {"DABSD", 1, 0, 368}},
    .roles = {OperandRole::In1, OperandRole::In2, OperandRole::Out1, OperandRole::In3},
    .record = BoxRecordFlags::D,
};

} // namespace

CInstrABSD::CInstrABSD() : CBoxInstruction(kABSDDescriptor) {}

} // namespace qv

/*
 * Sets up the SEGD box in a plain and a pulse form.
 */
#include "instructions/control/CInstrSEGD.h"

namespace qv {
namespace {

// The recorded P flag separates class 283 from 284.
constexpr BoxDescriptor kSEGDDescriptor{
    .typeCode = 73,
    .mnemonic = "SEGD",
    .forms = {{"SEGD", 0, 0, 283}, {"SEGDP", 0, 1, 284}},
    .roles = {OperandRole::In1, OperandRole::Out1},
    .record = BoxRecordFlags::P,
};

} // namespace

CInstrSEGD::CInstrSEGD() : CBoxInstruction(kSEGDDescriptor) {}

} // namespace qv

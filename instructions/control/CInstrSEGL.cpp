/*
 * Sets up the SEGL box, which has one form and no record flags.
 */
#include "instructions/control/CInstrSEGL.h"

namespace qv {
namespace {

// Position 2 is the output, so position 3 is input 2.
constexpr BoxDescriptor kSEGLDescriptor{
    .typeCode = 74,
    .mnemonic = "SEGL",
    .forms = {{"SEGL", 0, 0, 285}},
    .roles = {OperandRole::In1, OperandRole::Out1, OperandRole::In2},
    .record = BoxRecordFlags::None,
    .formSource = BoxFormSource::SingleForm,
};

} // namespace

CInstrSEGL::CInstrSEGL() : CBoxInstruction(kSEGLDescriptor) {}

} // namespace qv

/*
 * Sets up the CML box, one input and one output, in four forms.
 */
#include "instructions/data/CInstrCML.h"

namespace qv {
namespace {

// Setting P adds 2 to the class: 132 becomes 134.
constexpr BoxDescriptor kMLDescriptor{
    .typeCode = 14,
    .mnemonic = "CML",
    .forms = {{"CML", 0, 0, 132}, {"DCML", 1, 0, 133}, {"CMLP", 0, 1, 134}, {"DCMLP", 1, 1, 135}},
    .roles = {OperandRole::In1, OperandRole::Out1},
    .record = BoxRecordFlags::DP,
};

} // namespace

CInstrCML::CInstrCML() : CBoxInstruction(kMLDescriptor) {}

} // namespace qv

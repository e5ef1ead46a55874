/*
 * Builds the box from a descriptor with a plain and a pulse form.
 */
#include "instructions/control/CInstrALT.h"

namespace qv {
namespace {

// Both forms are 16-bit; the third value, 1, marks ALTP.
constexpr BoxDescriptor kALTDescriptor{
    .typeCode = 66,
    .mnemonic = "ALT",
    .forms = {{"ALT", 0, 0, 273}, {"ALTP", 0, 1, 274}},
    .roles = {OperandRole::Out1},
    .record = BoxRecordFlags::P,
    .points = BoxPoints::SmallBox,
    .positionOneForEveryRole = true,
};

} // namespace

CInstrALT::CInstrALT() : CBoxInstruction(kALTDescriptor) {}

} // namespace qv

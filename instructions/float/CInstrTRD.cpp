/*
 * Describes the TRD box to the shared base: an output without inputs, drawn with the small box's
 * points, in plain and P forms.
 */
#include "instructions/float/CInstrTRD.h"

namespace qv {
namespace {

constexpr BoxDescriptor kTRDDescriptor{
    .typeCode = 166,
    .mnemonic = "TRD",
    .forms = {{"TRD", 0, 0, 356}, {"TRDP", 0, 1, 357}},
    .roles = {OperandRole::Out1},
    .record = BoxRecordFlags::P,
    .points = BoxPoints::SmallBox,
    .positionOneForEveryRole = true,
};

} // namespace

CInstrTRD::CInstrTRD() : CBoxInstruction(kTRDDescriptor) {}

} // namespace qv

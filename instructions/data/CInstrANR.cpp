/*
 * Sets up the ANR box, which uses the small box points.
 */
#include "instructions/data/CInstrANR.h"

namespace qv {
namespace {

// The empty role list means no operand follows the mnemonic, so the statement is just the form's
// name.
constexpr BoxDescriptor kANRDescriptor{
    .typeCode = 47,
    .mnemonic = "ANR",
    .forms = {{"ANR", 0, 0, -1}, {"ANRP", 0, 1, -1}, {"DANR", 1, 0, -1}, {"DANRP", 1, 1, -1}},
    .roles = {},
    .record = BoxRecordFlags::P,
    .points = BoxPoints::SmallBox,
    .formSource = BoxFormSource::WholeStatement,
};

} // namespace

CInstrANR::CInstrANR() : CBoxInstruction(kANRDescriptor) {}

} // namespace qv

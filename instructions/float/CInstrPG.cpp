/*
 * Describes the PG box to the shared base as a single form without D or P, taking one input and no
 * output.
 */
#include "instructions/float/CInstrPG.h"

namespace qv {
namespace {

constexpr BoxDescriptor kPGDescriptor{
    .typeCode = 155,
    .mnemonic = "PG",
    .forms = {{"PG", 0, 0, -1}},
    .roles = {OperandRole::In1},
    .record = BoxRecordFlags::DP,
    .formSource = BoxFormSource::SingleForm,
    .positionOneForEveryRole = true,
};

} // namespace

CInstrPG::CInstrPG() : CBoxInstruction(kPGDescriptor) {}

} // namespace qv

/*
 * Sets up the RMIO box with a single input.
 */
#include "instructions/control/CInstrRMIO.h"

namespace qv {
namespace {

// Because of the last setting, even a query for an output role answers position 1.
constexpr BoxDescriptor kRMIODescriptor{
    .typeCode = 191,
    .mnemonic = "RMIO",
    .forms = {{"RMIO", 0, 0, 382}},
    .roles = {OperandRole::In1},
    .record = BoxRecordFlags::None,
    .formSource = BoxFormSource::SingleForm,
    .positionOneForEveryRole = true,
};

} // namespace

CInstrRMIO::CInstrRMIO() : CBoxInstruction(kRMIODescriptor) {}

} // namespace qv

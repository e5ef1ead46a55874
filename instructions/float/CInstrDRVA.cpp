/*
 * Defines DRVA, whose two forms differ in width and not in pulse.
 */
#include "instructions/float/CInstrDRVA.h"

namespace qv {
namespace {

// The first D of DRVA is no width mark: DRVA is 16-bit, DDRVA 32-bit, so the record keeps D alone.
constexpr BoxDescriptor kDRVADescriptor{
    .typeCode = 159,
    .mnemonic = "DRVA",
    .forms = {{"DRVA", 0, 0, 369}, {"DDRVA", 1, 0, 370}},
    .roles = {OperandRole::In1, OperandRole::In2, OperandRole::Out1, OperandRole::Out2},
    .record = BoxRecordFlags::D,
};

} // namespace

CInstrDRVA::CInstrDRVA() : CBoxInstruction(kDRVADescriptor) {}

} // namespace qv

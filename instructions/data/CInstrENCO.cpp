/*
 * Sets up the ENCO box in a plain and a pulse form.
 */
#include "instructions/data/CInstrENCO.h"

namespace qv {
namespace {

// No form sets D, so the record needs P alone.
constexpr BoxDescriptor kENCODescriptor{
    .typeCode = 42,
    .mnemonic = "ENCO",
    .forms = {{"ENCO", 0, 0, 226}, {"ENCOP", 0, 1, 227}},
    .roles = {OperandRole::In1, OperandRole::Out1, OperandRole::In2},
    .record = BoxRecordFlags::P,
};

} // namespace

CInstrENCO::CInstrENCO() : CBoxInstruction(kENCODescriptor) {}

} // namespace qv

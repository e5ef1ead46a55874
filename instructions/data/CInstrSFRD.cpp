/*
 * Defines SFRD, which has a plain and a pulse form but no 32-bit one.
 */
#include "instructions/data/CInstrSFRD.h"

namespace qv {
namespace {

// With width fixed, the record needs only the pulse flag.
constexpr BoxDescriptor kSFRDDescriptor{
    .typeCode = 39,
    .mnemonic = "SFRD",
    .forms = {{"SFRD", 0, 0, 220}, {"SFRDP", 0, 1, 221}},
    .roles = {OperandRole::In1, OperandRole::Out1, OperandRole::In2},
    .record = BoxRecordFlags::P,
};

} // namespace

CInstrSFRD::CInstrSFRD() : CBoxInstruction(kSFRDDescriptor) {}

} // namespace qv

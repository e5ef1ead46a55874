/*
 * Sets up the SPD box in a plain and a 32-bit form.
 */
#include "instructions/control/CInstrSPD.h"

namespace qv {
namespace {

// Both forms need distinct mnemonics, as the record stores no D flag.
constexpr BoxDescriptor kSPDDescriptor{
    .typeCode = 56,
    .mnemonic = "SPD",
    .forms = {{"SPD", 0, 0, 257}, {"DSPD", 1, 0, 258}},
    .roles = {OperandRole::In1, OperandRole::In2, OperandRole::Out1},
    .record = BoxRecordFlags::None,
};

} // namespace

CInstrSPD::CInstrSPD() : CBoxInstruction(kSPDDescriptor) {}

} // namespace qv

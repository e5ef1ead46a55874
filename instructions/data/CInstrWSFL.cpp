/*
 * Defines WSFL, the word-wise relative of SFTL, with the same four roles.
 */
#include "instructions/data/CInstrWSFL.h"

namespace qv {
namespace {

// Unlike in WAND, the W is never swapped for D, so no plainFirstLetter is set.
constexpr BoxDescriptor kWSFLDescriptor{
    .typeCode = 37,
    .mnemonic = "WSFL",
    .forms = {{"WSFL", 0, 0, 216}, {"WSFLP", 0, 1, 217}},
    .roles = {OperandRole::In1, OperandRole::Out1, OperandRole::In2, OperandRole::In3},
    .record = BoxRecordFlags::P,
};

} // namespace

CInstrWSFL::CInstrWSFL() : CBoxInstruction(kWSFLDescriptor) {}

} // namespace qv

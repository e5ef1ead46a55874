/*
 * Defines MOV as one constant table passed to the base class.
 */
#include "instructions/data/CInstrMOV.h"

namespace qv {
namespace {

// Form numbers do not follow type codes: MOV (12) starts at 96, SMOV (13) at 130.
constexpr BoxDescriptor kMOVDescriptor{
    .typeCode = 12,
    .mnemonic = "MOV",
    .forms = {{"MOV", 0, 0, 96}, {"DMOV", 1, 0, 97}, {"MOVP", 0, 1, 98}, {"DMOVP", 1, 1, 99}},
    .roles = {OperandRole::In1, OperandRole::Out1},
    .record = BoxRecordFlags::DP,
};

} // namespace

CInstrMOV::CInstrMOV() : CBoxInstruction(kMOVDescriptor) {}

} // namespace qv

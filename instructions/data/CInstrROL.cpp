/*
 * Defines ROL as a constant table for the base class.
 */
#include "instructions/data/CInstrROL.h"

namespace qv {
namespace {

// List order is not number order here: DROL is listed second but numbered 200, after ROLP at 199.
constexpr BoxDescriptor kROLDescriptor{
    .typeCode = 31,
    .mnemonic = "ROL",
    .forms = {{"ROL", 0, 0, 198}, {"DROL", 1, 0, 200}, {"ROLP", 0, 1, 199}, {"DROLP", 1, 1, 201}},
    .roles = {OperandRole::In1, OperandRole::In2},
    .record = BoxRecordFlags::DP,
};

} // namespace

CInstrROL::CInstrROL() : CBoxInstruction(kROLDescriptor) {}

} // namespace qv

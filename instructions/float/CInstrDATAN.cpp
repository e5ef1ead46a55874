/*
 * Defines DATAN as a constant table for the base class.
 */
#include "instructions/float/CInstrDATAN.h"

namespace qv {
namespace {

// The record keeps the width flag too, though both forms are 32-bit.
constexpr BoxDescriptor kDATANDescriptor{
    .typeCode = 135,
    .mnemonic = "DATAN",
    .forms = {{"DATAN", 1, 0, 338}, {"DATANP", 1, 1, 339}},
    .roles = {OperandRole::In1, OperandRole::Out1},
    .record = BoxRecordFlags::DP,
};

} // namespace

CInstrDATAN::CInstrDATAN() : CBoxInstruction(kDATANDescriptor) {}

} // namespace qv

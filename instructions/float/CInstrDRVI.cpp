/*
 * Describes the DRVI box to CBoxInstruction through a constant table: a plain and a D form, two
 * inputs, two outputs, with no behaviour added.
 */
#include "instructions/float/CInstrDRVI.h"

namespace qv {
namespace {

constexpr BoxDescriptor kDRVIDescriptor{
    .typeCode = 158,
    .mnemonic = "DRVI",
    .forms = {{"DRVI", 0, 0, 371}, {"DDRVI", 1, 0, 372}},
    .roles = {OperandRole::In1, OperandRole::In2, OperandRole::Out1, OperandRole::Out2},
    .record = BoxRecordFlags::D,
};

} // namespace

CInstrDRVI::CInstrDRVI() : CBoxInstruction(kDRVIDescriptor) {}

} // namespace qv

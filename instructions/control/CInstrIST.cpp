/*
 * Sets up the IST box with one input and two outputs.
 */
#include "instructions/control/CInstrIST.h"

namespace qv {
namespace {

// With a single form there is no D or P flag to record.
constexpr BoxDescriptor kISTDescriptor{
    .typeCode = 60,
    .mnemonic = "IST",
    .forms = {{"IST", 0, 0, 264}},
    .roles = {OperandRole::In1, OperandRole::Out1, OperandRole::Out2},
    .record = BoxRecordFlags::None,
    .formSource = BoxFormSource::SingleForm,
};

} // namespace

CInstrIST::CInstrIST() : CBoxInstruction(kISTDescriptor) {}

} // namespace qv

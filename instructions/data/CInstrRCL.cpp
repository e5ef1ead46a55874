/*
 * Defines RCL as a two-operand table for the base class.
 */
#include "instructions/data/CInstrRCL.h"

namespace qv {
namespace {

// In1 is the operand being rotated and In2 is n; the result has no role of its own.
constexpr BoxDescriptor kRCLDescriptor{
    .typeCode = 33,
    .mnemonic = "RCL",
    .forms = {{"RCL", 0, 0, 206}, {"DRCL", 1, 0, 207}, {"RCLP", 0, 1, 208}, {"DRCLP", 1, 1, 209}},
    .roles = {OperandRole::In1, OperandRole::In2},
    .record = BoxRecordFlags::DP,
};

} // namespace

CInstrRCL::CInstrRCL() : CBoxInstruction(kRCLDescriptor) {}

} // namespace qv

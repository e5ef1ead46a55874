/*
 * Defines RCR, the right-hand counterpart of RCL, with the same roles and record flags.
 */
#include "instructions/data/CInstrRCR.h"

namespace qv {
namespace {

// Type code 32 precedes RCL's 33, and the form numbers 202 to 205 likewise precede RCL's.
constexpr BoxDescriptor kRCRDescriptor{
    .typeCode = 32,
    .mnemonic = "RCR",
    .forms = {{"RCR", 0, 0, 202}, {"DRCR", 1, 0, 203}, {"RCRP", 0, 1, 204}, {"DRCRP", 1, 1, 205}},
    .roles = {OperandRole::In1, OperandRole::In2},
    .record = BoxRecordFlags::DP,
};

} // namespace

CInstrRCR::CInstrRCR() : CBoxInstruction(kRCRDescriptor) {}

} // namespace qv

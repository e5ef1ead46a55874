/*
 * Defines SQR, one source and one destination, as data for the base class.
 */
#include "instructions/data/CInstrSQR.h"

namespace qv {
namespace {

// DSQRP has both flags set, 1, 1, and the record keeps both.
constexpr BoxDescriptor kSQRDescriptor{
    .typeCode = 48,
    .mnemonic = "SQR",
    .forms = {{"SQR", 0, 0, 243}, {"DSQR", 1, 0, 244}, {"SQRP", 0, 1, 245}, {"DSQRP", 1, 1, 246}},
    .roles = {OperandRole::In1, OperandRole::Out1},
    .record = BoxRecordFlags::DP,
};

} // namespace

CInstrSQR::CInstrSQR() : CBoxInstruction(kSQRDescriptor) {}

} // namespace qv

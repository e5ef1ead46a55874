/*
 * Sets up the BIN box in four forms.
 */
#include "instructions/data/CInstrBIN.h"

namespace qv {
namespace {

// The two recorded flags pick the class: D 1 and P 0 give DBIN, 151.
constexpr BoxDescriptor kBINDescriptor{
    .typeCode = 19,
    .mnemonic = "BIN",
    .forms = {{"BIN", 0, 0, 150}, {"DBIN", 1, 0, 151}, {"BINP", 0, 1, 152}, {"DBINP", 1, 1, 153}},
    .roles = {OperandRole::In1, OperandRole::Out1},
    .record = BoxRecordFlags::DP,
};

} // namespace

CInstrBIN::CInstrBIN() : CBoxInstruction(kBINDescriptor) {}

} // namespace qv

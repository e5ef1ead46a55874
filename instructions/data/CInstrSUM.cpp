/*
 * Defines SUM, which is a bit count and not an addition.
 */
#include "instructions/data/CInstrSUM.h"

namespace qv {
namespace {

// A source of 13, binary 1101, has three bits on, so the result is 3.
constexpr BoxDescriptor kSUMDescriptor{
    .typeCode = 43,
    .mnemonic = "SUM",
    .forms = {{"SUM", 0, 0, 228}, {"DSUM", 1, 0, 229}, {"SUMP", 0, 1, 230}, {"DSUMP", 1, 1, 231}},
    .roles = {OperandRole::In1, OperandRole::Out1},
    .record = BoxRecordFlags::DP,
};

} // namespace

CInstrSUM::CInstrSUM() : CBoxInstruction(kSUMDescriptor) {}

} // namespace qv

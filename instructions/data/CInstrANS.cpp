/*
 * Sets up the ANS box with two inputs and one output.
 */
#include "instructions/data/CInstrANS.h"

namespace qv {
namespace {

// The record has a P flag although no pulse form is listed.
constexpr BoxDescriptor kANSDescriptor{
    .typeCode = 46,
    .mnemonic = "ANS",
    .forms = {{"ANS", 0, 0, 240}},
    .roles = {OperandRole::In1, OperandRole::In2, OperandRole::Out1},
    .record = BoxRecordFlags::P,
    .formSource = BoxFormSource::SingleForm,
};

} // namespace

CInstrANS::CInstrANS() : CBoxInstruction(kANSDescriptor) {}

} // namespace qv

/*
 * Describes the SWAP box to the shared base: four D and P forms over one operand, with position 1
 * answered for every role.
 */
#include "instructions/float/CInstrSWAP.h"

namespace qv {
namespace {

constexpr BoxDescriptor kSWAPDescriptor{
    .typeCode = 147,
    .mnemonic = "SWAP",
    .forms = {{"SWAP", 0, 0, 344}, {"DSWAP", 1, 0, 345}, {"SWAPP", 0, 1, 346}, {"DSWAPP", 1, 1, 347}},
    .roles = {OperandRole::In1},
    .record = BoxRecordFlags::DP,
    .positionOneForEveryRole = true,
};

} // namespace

CInstrSWAP::CInstrSWAP() : CBoxInstruction(kSWAPDescriptor) {}

} // namespace qv

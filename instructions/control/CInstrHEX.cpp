#include "instructions/control/CInstrHEX.h"

#include "instructions/control/CodeConversionBox.h"

namespace qv {
namespace {

constexpr BoxDescriptor kDescriptor = CodeConversionBox(83, "HEX", "HEXP", 294);

} // namespace

CInstrHEX::CInstrHEX() : CBoxInstruction(kDescriptor) {}

} // namespace qv

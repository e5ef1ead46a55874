/*
 * Sets up the HEX box through the shared helper, which numbers HEXP 295, one above 294.
 */
#include "instructions/control/CInstrHEX.h"

#include "instructions/control/CodeConversionBox.h"

namespace qv {
namespace {

constexpr BoxDescriptor kHEXDescriptor = CodeConversionBox(83, "HEX", "HEXP", 294);

} // namespace

CInstrHEX::CInstrHEX() : CBoxInstruction(kHEXDescriptor) {}

} // namespace qv

/*
 * Differs from the other code conversion boxes only in the values passed to CodeConversionBox.
 */
#include "instructions/control/CInstrCCD.h"

#include "instructions/control/CodeConversionBox.h"

namespace qv {
namespace {

constexpr BoxDescriptor kCDDescriptor = CodeConversionBox(84, "CCD", "CCDP", 296);

} // namespace

CInstrCCD::CInstrCCD() : CBoxInstruction(kCDDescriptor) {}

} // namespace qv

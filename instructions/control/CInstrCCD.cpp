#include "instructions/control/CInstrCCD.h"

#include "instructions/control/CodeConversionBox.h"

namespace qv {
namespace {

constexpr BoxDescriptor kDescriptor = CodeConversionBox(84, "CCD", "CCDP", 296);

} // namespace

CInstrCCD::CInstrCCD() : CBoxInstruction(kDescriptor) {}

} // namespace qv

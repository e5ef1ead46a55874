/*
 * Uses the shared CodeConversionBox layout, so a change there alters this box too.
 */
#include "instructions/control/CInstrCRC.h"

#include "instructions/control/CodeConversionBox.h"

namespace qv {
namespace {

constexpr BoxDescriptor kRCDescriptor = CodeConversionBox(188, "CRC", "CRCP", 379);

} // namespace

CInstrCRC::CInstrCRC() : CBoxInstruction(kRCDescriptor) {}

} // namespace qv

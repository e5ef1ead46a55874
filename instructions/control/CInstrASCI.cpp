/*
 * Takes its descriptor from the shared CodeConversionBox, passing its own type code, mnemonics and
 * number.
 */
#include "instructions/control/CInstrASCI.h"

#include "instructions/control/CodeConversionBox.h"

namespace qv {
namespace {

constexpr BoxDescriptor kASCIDescriptor = CodeConversionBox(82, "ASCI", "ASCIP", 292);

} // namespace

CInstrASCI::CInstrASCI() : CBoxInstruction(kASCIDescriptor) {}

} // namespace qv

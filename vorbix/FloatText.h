#pragma once
// The texts of floating-point constants read back from code words: the
// decimal form (at most six significant digits) and the exponent form
// (mantissa, sign, exponent digits; no letter e), both without "E".
#include "vorbix/TextBuffer.h"

namespace qv::vorbix {

void AppendDecimalFloatText(float value, TextBuffer& out);
void AppendExponentFloatText(float value, TextBuffer& out);

} // namespace qv::vorbix

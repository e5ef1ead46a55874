#pragma once
// Reading the decimal numbers of device texts in the FBD dialogs.
#include <cstdint>
#include <string>

namespace qv {

// True when every character is a decimal digit (an empty text too).
bool AllDecimalDigits(const std::string& text);
// The value of the leading decimal digits (0 when there are none); a value
// too large for the dialogs' fields is capped, so it is never offered.
int64_t DecimalNumberOf(const std::string& text);
// The value of the text after its first character; 0 when it has fewer than
// two characters.
int64_t DecimalNumberAfterLetter(const std::string& text);

} // namespace qv

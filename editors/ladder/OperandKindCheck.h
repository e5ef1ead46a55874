#pragma once
// Whether an operand text fits an operand of the instruction catalogue: its
// allowed device letters and its operand kind (bit, indexed word, 16- or
// 32-bit word, text).
#include <cstdint>
#include <string_view>

namespace qv {

// The letters of the text; in a text beginning with H the hexadecimal digits
// A-F are no device letters (the H itself counts).
int32_t CountOperandLetters(std::string_view text);
// True when the letter at pos counts as a device letter of the text.
bool IsOperandLetterAt(std::string_view text, size_t pos);

bool IsOperandOfKind(std::string_view text, std::string_view allowedDevices, int32_t kind);

} // namespace qv

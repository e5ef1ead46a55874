#pragma once
// Word-level helpers the instruction entry dialog uses while the user types a
// statement: its first word, the operand the caret stands in, and replacing
// the mnemonic while keeping the operands.
#include <cstdint>
#include <string>
#include <string_view>

namespace qv {

// The text before the first blank (all of it without one), upper-cased.
std::string FirstWordUpper(std::string_view text);
// The number of the operand the caret is in: 0 while in the mnemonic. With a
// picture (index 1-6) the picture supplies the mnemonic, so the count starts
// at 1.
int32_t OperandIndexAtCaret(std::string_view text, int32_t caret, int32_t pictureIndex);
// The statement with its first word replaced by name (name alone when the
// statement has no blank).
std::string ReplaceFirstWord(std::string_view statement, std::string_view name);

} // namespace qv

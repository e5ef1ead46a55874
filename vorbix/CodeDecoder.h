#pragma once
// Decoding of code words back into statement text.
#include <cstdint>

namespace qv::vorbix {

// The longest statement the splitter hands on, in words.
inline constexpr int32_t kMaxStatementWords = 64;

// CodeToBoolean on words instead of nibbles: 0 when the words decode to a
// statement the encoder accepts in the current mode (text then holds it),
// else -1 or -2 with text left as it was. text holds at least 100 bytes.
int32_t DecodeStatementWords(const uint16_t* words, int32_t wordCount, char* text);

// Decodes the statement that starts at code (words stored high byte first,
// availableWords of them) into text and returns the words it spans; 0 when
// the first word is an operand word. result receives the decode's result
// (-2 when nothing was decoded). Never reads past availableWords.
int32_t DecodeNextStatement(const uint8_t* code, int32_t availableWords, char* text, int32_t& result);

} // namespace qv::vorbix

#pragma once
// Decoding of code words back into statement text.
#include <cstdint>

namespace qv::vorbix {

// The longest statement the splitter hands on, in words.
inline constexpr int32_t kMaxStatementWords = 64;

// CodeToBoolean on words instead of nibbles: 0 decoded (or a quiet case
// that leaves text as it was), -1, -2. text holds at least 100 bytes.
int32_t DecodeStatementWords(const uint16_t* words, int32_t wordCount, char* text);

// Decodes the statement that starts at code (words stored high byte first,
// availableWords of them) into text and returns the words it spans; 0 when
// the first word is an operand word. Never reads past availableWords.
int32_t DecodeNextStatement(const uint8_t* code, int32_t availableWords, char* text);

} // namespace qv::vorbix

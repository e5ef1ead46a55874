#pragma once
// The code image of a program write: the code words of every program, one
// program after another, as the conversion library encodes them, closed by
// the END word. Also the block sizes in which code words travel.
#include "core/program/TextEntry.h"

#include <cstdint>
#include <vector>

namespace qv {

// Room for the largest program area (24,000 steps) and then some.
inline constexpr int32_t kCodeImageWords = 25000;
inline constexpr uint8_t kEndWordHigh = 0x9F;
inline constexpr uint8_t kEndWordLow = 0xFF;

inline constexpr int32_t kTooLargeText = 61590; // the project does not fit the program area

// The bytes of kCodeImageWords zero words.
std::vector<uint8_t> MakeCodeImage();

// Encodes every statement step (other steps are skipped) at *position words
// into image and moves *position on. 1 when all are encoded; 0 when a
// statement gives no code word, with that statement's index in *position;
// -1 when the position passes the capacity after a statement.
int32_t ConvertProgramToCode(const std::vector<TextEntry>& steps, std::vector<uint8_t>& image,
                             int32_t* position, int32_t capacity);

// Decodes the code words of one program (words words at code) into
// statement steps {word count, statement, text, 0}, each instruction read
// within the program's own words. False at the first instruction that does
// not decode.
bool DecodeProgramCode(const uint8_t* code, int32_t words, std::vector<TextEntry>& steps);

// Ends the image of words words with the END word where it fits and checks
// it against the capacity: 0, or the message of the refusal (61590 too
// large, 62773 full without END). An empty image becomes END alone.
int32_t FinishCodeImage(std::vector<uint8_t>& image, int32_t& words, int32_t capacity);

// Code words per write block: 120 for families 0 and 1, 50 for 2-5.
int32_t ProgramWriteBlockWords(int32_t modelFamily);
// Code words per read block: 120 for families 0 and 1, 60 for 2-5.
int32_t ProgramReadBlockWords(int32_t modelFamily);

// XORs every byte of the first words words with the transfer mask byte.
void MaskCodeWords(uint8_t* code, int32_t words, uint8_t mask);

} // namespace qv

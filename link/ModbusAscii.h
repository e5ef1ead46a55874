#pragma once
// The Modbus ASCII form of a frame and back: ":" and two upper-case
// hexadecimal digits per byte, the LRC, CR LF.
#include <cstddef>
#include <cstdint>
#include <string>

namespace qv {

// The ASCII form of a binary frame without its CRC (n bytes): 2n + 5
// characters.
std::string ToModbusAscii(const uint8_t* frame, size_t length);
// The LRC of the first count hexadecimal characters of text (the text after
// the ":"), as two upper-case digits: the two's complement of the sum of the
// digit pairs.
std::string ModbusLrc(const char* text, size_t count);
// The value of a hexadecimal digit ("0"-"9", "A"-"F", "a"-"f"); 0 for any
// other character.
uint8_t HexDigitValue(char c);
// The binary form of an ASCII reply: the digit pairs after the ":" up to the
// first character below "0" (the CR), less the last one (the LRC), then
// their CRC-16. Writes at most capacity bytes; returns the byte count
// written, 0 when the text holds no byte pair or the result would not fit.
size_t FromModbusAscii(const char* text, size_t textLength, uint8_t* out, size_t capacity);
// Appends the data of a further chunk reply to merged: the characters of
// next from its eighth (after ":", station, function and byte count) up to
// its CR replace merged's LRC and CR LF, which follow them again. False when
// next is not a reply of that shape.
bool MergeAsciiReply(std::string& merged, const std::string& next);

} // namespace qv

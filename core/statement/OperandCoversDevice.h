#pragma once
// The device test of find and replace: does an operand stand for a device?
#include <string_view>

namespace qv {

// True when the device text equals, byte for byte, one of the tokens into
// which ParseOperandList splits the operand (D100 covers d100 and D100V1,
// not D1000).
bool OperandCoversDevice(std::string_view device, std::string_view operand);

} // namespace qv

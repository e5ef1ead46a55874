#pragma once
// An operand taken apart into the pieces an operand row of the instruction
// entry dialog shows (device kind, number, index register, group count), and
// put together again.
#include <cstdint>
#include <string>

namespace qv {

struct OperandParts {
    std::string device; // "D", "K", "H", or "KnX" for a bit group
    std::string number; // leading zeros removed, "0" when none
    std::string index;  // "V0", "Z1" or ""
    int32_t group = 0;  // n of Kn, 0 when the device is no group
};

// Splits an upper-case operand: D100, H1F, K10V0, K4Y0, D10Z1, K2M10Z1.
OperandParts SplitOperandParts(const std::string& operand);

// The operand of a row: device, number and index; the n of a "Kn" device
// becomes the first character of groupText when that is not empty.
std::string ComposeOperand(const std::string& device, const std::string& number, const std::string& index,
                           const std::string& groupText);

} // namespace qv

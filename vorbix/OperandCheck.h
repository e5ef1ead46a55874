#pragma once
// The two operand checks: CheckOperand against an operand row's device
// letters and kind (run on every operand before a word is written), and
// CheckOperandForm on an operand of a function instruction just before it
// is encoded.
#include "vorbix/CharClass.h"

#include <cstdint>
#include <string_view>

namespace qv::vorbix {

// deviceMask: the row's device letters, one bit per letter A-Z;
// devicesBeginWithP: its device list begins with P.
bool CheckOperand(std::string_view text, uint32_t deviceMask, bool devicesBeginWithP, int32_t operandKind);

inline bool CheckOperand(std::string_view text, std::string_view devices, int32_t operandKind) {
    return CheckOperand(text, DeviceMask(devices), !devices.empty() && devices[0] == 'P', operandKind);
}

bool CheckOperandForm(std::string_view text, int32_t operandKind, int32_t mode);

// Whether the bits of a group of size digits from first ("K<size><letter>
// <first>") end inside their device: X and Y end at bit 256, S at 4096, M
// outside the gap 7680-7999 and at 8512.
constexpr bool GroupEndsInside(char letter, int64_t first, int64_t size) {
    const int64_t end = first + 4 * size;
    switch (letter) {
    case 'X':
    case 'Y':
        return end <= 256;
    case 'S':
        return end <= 4096;
    default:
        return !((end > 7680 && end < 8000) || end > 8512);
    }
}

// W operands exist in modes 1 and 5, F operands in modes 3, 4 and 5.
constexpr bool WAllowedInMode(int32_t mode) {
    return mode == 1 || mode == 5;
}
constexpr bool FAllowedInMode(int32_t mode) {
    return mode >= 3 && mode <= 5;
}

} // namespace qv::vorbix

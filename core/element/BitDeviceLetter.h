#pragma once
// The device letters whose devices are single bits.
namespace qv {

inline bool IsBitDeviceLetter(char c) {
    return c == 'X' || c == 'Y' || c == 'M' || c == 'S';
}

} // namespace qv

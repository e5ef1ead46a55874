#pragma once
// Device numbers by model-series mode and their bit and word addresses in
// the code words. A number outside the mode's ranges has no address.
#include <cstdint>
#include <string_view>

namespace qv::vorbix {

struct NumberRange {
    int32_t lo = 0;
    int32_t hi = -1; // empty when hi < lo
    constexpr bool Holds(int64_t n) const { return n >= lo && n <= hi; }
};

struct DeviceRanges {
    NumberRange m[2];
    NumberRange s;
    NumberRange t[2];
    NumberRange c[2];
    NumberRange d[2];
    NumberRange w;
    int32_t wScale; // word value of W n: n * wScale
    NumberRange f;
};

// The ranges of a mode; values outside 0-5 use those of mode 0 without W.
const DeviceRanges& DeviceRangesOf(int32_t mode);

// Splits a device text (letter and number, nothing else; octal digits for X
// and Y) into its letter and number.
bool ParseDeviceText(std::string_view text, char& letter, int64_t& number);

// Bit address of X, Y, M, S, T or C n, or -1.
int32_t GetBitAddress(char letter, int64_t number, const DeviceRanges& ranges);

// Word address of T, C, D, V, Z, W or F n, or -1.
int32_t GetWordValue(char letter, int64_t number, const DeviceRanges& ranges);

// Word-operand subtype of a word device: D, T, C, V, Z 0; W 1; F 2.
constexpr int32_t WordSubtype(char letter) {
    return letter == 'W' ? 1 : letter == 'F' ? 2 : 0;
}

} // namespace qv::vorbix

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

namespace detail {
constexpr bool InEither(const NumberRange (&r)[2], int64_t n) {
    return r[0].Holds(n) || r[1].Holds(n);
}
} // namespace detail

// Bit address of X, Y, M, S, T or C n, or -1. Inline everywhere: the
// decoder's check asks for every operand.
[[gnu::always_inline]] inline int32_t GetBitAddress(char letter, int64_t n, const DeviceRanges& r) {
    switch (letter) {
    case 'X':
        return (n >= 0 && n <= 0377) ? int32_t(n) : -1;
    case 'Y':
        return (n >= 0 && n <= 0377) ? int32_t(0x0100 + n) : -1;
    case 'M':
        if (!detail::InEither(r.m, n)) return -1;
        if (n < 1536) return int32_t(0x0200 + n);
        if (n < 7680) return int32_t(0x1D00 + (n - 1536));
        if (n >= 8000 && n <= 8511) return int32_t(0x0F00 + (n - 8000));
        return -1;
    case 'S':
        if (!r.s.Holds(n)) return -1;
        return n < 1024 ? int32_t(0x0800 + n) : int32_t(0x1100 + (n - 1024));
    case 'T':
        return (detail::InEither(r.t, n) && n <= 511) ? int32_t(0x0C00 + n) : -1;
    case 'C':
        if (!detail::InEither(r.c, n)) return -1;
        if (n < 256) return int32_t(0x0E00 + n);
        return n <= 511 ? int32_t(0x3500 + (n - 256)) : -1;
    default:
        return -1;
    }
}

// Word address of T, C, D, V, Z, W or F n, or -1.
[[gnu::always_inline]] inline int32_t GetWordValue(char letter, int64_t n, const DeviceRanges& r) {
    switch (letter) {
    case 'T':
        return (detail::InEither(r.t, n) && n <= 511) ? int32_t(2 * n) : -1;
    case 'C':
        if (!detail::InEither(r.c, n) || n > 511) return -1;
        if (n < 200) return int32_t(0x0400 + 2 * n);
        if (n < 256) return int32_t(0x0270 + 4 * n);
        return int32_t(0x4BA0 + 4 * n);
    case 'D':
        return detail::InEither(r.d, n) ? int32_t(0x0670 + 2 * n) : -1;
    case 'Z':
        return (n >= 0 && n <= 15) ? int32_t(0x48F0 + 4 * n) : -1;
    case 'V':
        return (n >= 0 && n <= 15) ? int32_t(0x48F2 + 4 * n) : -1;
    case 'W':
        return r.w.Holds(n) ? int32_t(n * r.wScale) : -1;
    case 'F':
        return r.f.Holds(n) ? int32_t(n) : -1;
    default:
        return -1;
    }
}

// Word-operand subtype of a word device: D, T, C, V, Z 0; W 1; F 2.
constexpr int32_t WordSubtype(char letter) {
    return letter == 'W' ? 1 : letter == 'F' ? 2 : 0;
}

} // namespace qv::vorbix

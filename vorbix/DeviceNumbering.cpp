#include "vorbix/DeviceNumbering.h"

#include "vorbix/CharClass.h"

namespace qv::vorbix {

namespace {

constexpr NumberRange kNone{};

constexpr DeviceRanges kRangesBase = {{{0, 7679}, {8000, 8511}},
                                      {0, 4095},
                                      {{0, 511}, kNone},
                                      {{0, 255}, kNone},
                                      {{0, 8511}, kNone},
                                      kNone,
                                      1,
                                      kNone};
constexpr DeviceRanges kRanges7319 = {{{0, 7679}, {8000, 8511}},
                                      {0, 4095},
                                      {{0, 511}, kNone},
                                      {{0, 255}, kNone},
                                      {{0, 8511}, kNone},
                                      {0, 10000},
                                      2,
                                      kNone};
constexpr DeviceRanges kRangesQH = {{{0, 1535}, {8000, 8511}},
                                    {0, 1023},
                                    {{0, 39}, {196, 255}},
                                    {{0, 99}, {220, 255}},
                                    {{0, 511}, {8000, 8511}},
                                    kNone,
                                    1,
                                    kNone};
constexpr DeviceRanges kRangesVB8 = {{{0, 1535}, {8000, 8511}},
                                     {0, 1023},
                                     {{0, 39}, {196, 255}},
                                     {{0, 99}, {220, 255}},
                                     {{0, 511}, {8000, 8511}},
                                     kNone,
                                     1,
                                     {0, 1999}};
constexpr DeviceRanges kRangesMV200 = {{{0, 1535}, {8000, 8511}},
                                       {0, 1023},
                                       {{0, 255}, kNone},
                                       {{0, 255}, kNone},
                                       {{0, 2047}, {8000, 8511}},
                                       kNone,
                                       1,
                                       {0, 1999}};
constexpr DeviceRanges kRangesMV300 = {{{0, 7679}, {8000, 8511}},
                                       {0, 4095},
                                       {{0, 511}, kNone},
                                       {{0, 511}, kNone},
                                       {{0, 8511}, kNone},
                                       {0, 32767},
                                       1,
                                       {0, 1999}};

constexpr const DeviceRanges* kRangesByMode[] = {&kRangesBase, &kRanges7319,  &kRangesQH,
                                                 &kRangesVB8,  &kRangesMV200, &kRangesMV300};

constexpr bool InEither(const NumberRange (&r)[2], int64_t n) {
    return r[0].Holds(n) || r[1].Holds(n);
}

} // namespace

const DeviceRanges& DeviceRangesOf(int32_t mode) {
    return (mode >= 0 && mode <= 5) ? *kRangesByMode[mode] : kRangesBase;
}

bool ParseDeviceText(std::string_view text, char& letter, int64_t& number) {
    if (text.size() < 2 || !IsUpper(text[0])) return false;
    letter = text[0];
    size_t pos = 1;
    number = (letter == 'X' || letter == 'Y') ? ReadOctal(text, pos) : ReadDecimal(text, pos);
    return pos == text.size();
}

int32_t GetBitAddress(char letter, int64_t n, const DeviceRanges& r) {
    switch (letter) {
    case 'X':
        return (n >= 0 && n <= 0377) ? int32_t(n) : -1;
    case 'Y':
        return (n >= 0 && n <= 0377) ? int32_t(0x0100 + n) : -1;
    case 'M':
        if (!InEither(r.m, n)) return -1;
        if (n < 1536) return int32_t(0x0200 + n);
        if (n < 7680) return int32_t(0x1D00 + (n - 1536));
        if (n >= 8000 && n <= 8511) return int32_t(0x0F00 + (n - 8000));
        return -1;
    case 'S':
        if (!r.s.Holds(n)) return -1;
        return n < 1024 ? int32_t(0x0800 + n) : int32_t(0x1100 + (n - 1024));
    case 'T':
        return (InEither(r.t, n) && n <= 511) ? int32_t(0x0C00 + n) : -1;
    case 'C':
        if (!InEither(r.c, n)) return -1;
        if (n < 256) return int32_t(0x0E00 + n);
        return n <= 511 ? int32_t(0x3500 + (n - 256)) : -1;
    default:
        return -1;
    }
}

int32_t GetWordValue(char letter, int64_t n, const DeviceRanges& r) {
    switch (letter) {
    case 'T':
        return (InEither(r.t, n) && n <= 511) ? int32_t(2 * n) : -1;
    case 'C':
        if (!InEither(r.c, n) || n > 511) return -1;
        if (n < 200) return int32_t(0x0400 + 2 * n);
        if (n < 256) return int32_t(0x0270 + 4 * n);
        return int32_t(0x4BA0 + 4 * n);
    case 'D':
        return InEither(r.d, n) ? int32_t(0x0670 + 2 * n) : -1;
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

} // namespace qv::vorbix

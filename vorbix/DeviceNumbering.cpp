/*
 * Keeps one constant set of device ranges per mode and picks it by mode number, and splits a
 * device text into its letter and number. The two halves meet in GetBitAddress and GetWordValue,
 * which take the letter and number together with the chosen ranges and answer -1 for a number
 * outside them. Parsing checks no range, so a successful split does not yet mean that the device
 * exists in the mode.
 */
#include "vorbix/DeviceNumbering.h"

#include "vorbix/CharClass.h"

namespace qv::vorbix {

namespace {

// The default hi of -1 lies below lo, so Holds refuses even 0; this also fills the unused second
// half of a pair.
constexpr NumberRange kNone{};

constexpr DeviceRanges kRangesBase = {{{0, 7679}, {8000, 8511}},
                                      {0, 4095},
                                      {{0, 511}, kNone},
                                      {{0, 255}, kNone},
                                      {{0, 8511}, kNone},
                                      kNone,
                                      1,
                                      kNone};
// Differs from the base set only in W: with the scale of 2, W 10000 gets the word value 20000.
constexpr DeviceRanges kRanges7319 = {{{0, 7679}, {8000, 8511}},
                                      {0, 4095},
                                      {{0, 511}, kNone},
                                      {{0, 255}, kNone},
                                      {{0, 8511}, kNone},
                                      {0, 10000},
                                      2,
                                      kNone};
// T and C have a gap between their two ranges: T 39 and T 196 have addresses, T 40 to T 195 give
// -1.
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

// Indexed by mode, so the order here must follow the mode numbers.
constexpr const DeviceRanges* kRangesByMode[] = {&kRangesBase, &kRanges7319,  &kRangesQH,
                                                 &kRangesVB8,  &kRangesMV200, &kRangesMV300};

} // namespace

const DeviceRanges& DeviceRangesOf(int32_t mode) {
    return (mode >= 0 && mode <= 5) ? *kRangesByMode[mode] : kRangesBase;
}

bool ParseDeviceText(std::string_view text, char& letter, int64_t& number) {
    if (text.size() < 2 || !IsUpper(text[0])) return false;
    letter = text[0];
    size_t pos = 1;
    // X and Y count in octal, so X17 gives 15 while D17 gives 17. Both outputs are already written
    // when leftover text makes the result false.
    number = (letter == 'X' || letter == 'Y') ? ReadOctal(text, pos) : ReadDecimal(text, pos);
    return pos == text.size();
}

} // namespace qv::vorbix

/*
 * Reads attribute values into colours, pixel lengths and style codes. Each parser tests special
 * forms and names before it falls back to reading a number, so the order of its tests decides what
 * a value means. What depends on the surroundings, such as the colour table, the font and the
 * resolution, comes in through MarkupValueContext, and nothing is kept between calls.
 */
#include "controls/markup/MarkupValues.h"

#include "platform/ByteString.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <string>

namespace qv {
namespace {

// strtoul with base 0 as a 32-bit platform reads it: an overflow saturates.
uint32_t ReadUnsigned(std::string_view text) {
    // The copy supplies the terminating zero that strtoull needs and a string_view may lack.
    // Reading stops at the first character that does not fit, and a text without digits gives 0.
    const std::string copy(text);
    const unsigned long long v = std::strtoull(copy.c_str(), nullptr, 0);
    return v > 0xFFFFFFFFull ? 0xFFFFFFFFu : uint32_t(v);
}

} // namespace

int32_t MulDiv(int32_t a, int32_t b, int32_t c) {
    if (c == 0) return -1;
    const int64_t num = int64_t(a) * b;
    const bool negative = (num < 0) != (c < 0);
    const int64_t an = num < 0 ? -num : num;
    const int64_t ac = c < 0 ? -int64_t(c) : c;
    // Rounding is done on absolute values, so halves go away from zero on both sides: -5 * 1 / 2
    // gives (5 + 1) / 2 = 3, then -3.
    const int64_t q = (an + ac / 2) / ac;
    const int64_t r = negative ? -q : q;
    // A result outside 32 bits also gives -1, which a caller cannot tell from a true -1.
    return r > INT32_MAX || r < INT32_MIN ? -1 : int32_t(r);
}

Colour ParseMarkupColour(std::string_view value, Colour fallback, const MarkupValueContext& ctx) {
    if (value.empty()) return fallback;
    if (value.front() == '#') {
        if (value.size() != 7) return fallback;
        // Blue, green, red: the platform's colour value read as one number.
        std::string hex = "0x";
        // The pairs are taken from the back: "#112233" is read as 0x332211.
        hex.append(value.substr(5, 2)).append(value.substr(3, 2)).append(value.substr(1, 2));
        return ReadUnsigned(hex) & 0xFFFFFF;
    }
    if (IsAsciiDigit(value.front())) return ReadUnsigned(value) & 0xFFFFFF;
    // Tested after the '#' and number forms, so disabling colours affects names only.
    if (!ctx.coloursEnabled) return ctx.disabledColour;
    if (ctx.colours)
        if (const auto c = ctx.colours->Find(value)) return *c;
    return fallback;
}

int32_t ParseMarkupLength(std::string_view value, int32_t reference, bool fontScale,
                          const MarkupValueContext& ctx) {
    if (value.empty()) return reference;
    const auto held = [](int64_t v) {
        return int32_t(std::clamp<int64_t>(v, -kMaxMarkupLength, kMaxMarkupLength));
    };
    if (value.back() == '%') {
        // A share of the reference, rounded as MulDiv rounds.
        const int64_t num = int64_t(reference) * AtoI(value.substr(0, value.size() - 1));
        // 50 % of 15 is (750 + 50) / 100 = 8.
        return held(num >= 0 ? (num + 50) / 100 : -((-num + 50) / 100));
    }
    // The sign is dropped for units and bare numbers, so "-5px" gives 5; percentages have returned
    // before this.
    if (value.front() == '+' || value.front() == '-') value.remove_prefix(1);
    const int64_t n = AtoI(value);
    if (value.size() >= 2) {
        const std::string_view unit = value.substr(value.size() - 2);
        if (unit == "px") return held(n);
        if (unit == "ex") return held(n * (ctx.units ? ctx.units->XHeight() : 0));
        if (unit == "em") return held(n * (ctx.units ? ctx.units->FontHeight() : 0));
        // Without units the resolution is taken as 96: "12pt" gives 12 * 96 / 72 = 16. Fractions
        // are cut off, so "1cm" gives 37.
        const int64_t d = ctx.units ? ctx.units->LogPixelsY() : 96;
        if (unit == "in") return held(n * d);
        if (unit == "cm") return held(int64_t(double(n) * double(d) * 0.39370078740157477));
        if (unit == "mm") return held(int64_t(double(n) * double(d) * 0.03937007874015748));
        if (unit == "pt") return held(n * d / 72);
        if (unit == "pc") return held(n * d / 6);
    }
    // Read anew with base 0, so that "0x10" gives 16 and "010" gives 8.
    const uint32_t v = ReadUnsigned(value);
    static constexpr int32_t kFontSizes[] = {8, 10, 12, 14, 18, 24, 36};
    if (fontScale && v >= 1 && v <= 7) return kFontSizes[v - 1];
    return held(v);
}

uint32_t ParseMarkupNumber(std::string_view value, uint32_t reference) {
    return value.empty() ? reference : ReadUnsigned(value);
}

int32_t ParseMarkupFontWeight(std::string_view value) {
    if (value.empty() || value == "normal") return 400;
    if (value == "bold") return 700;
    if (value == "bolder") return 900;
    if (value == "lighter") return 100;
    return AtoI(value);
}

int32_t ParseMarkupBorderWidth(std::string_view value, int32_t current, const MarkupValueContext& ctx) {
    // The result is rounded: from a width of 3, thin gives 2 and thick 4, while from 1 both give
    // 1.
    if (value == "thin") return MulDiv(75, current, 100);
    if (value == "thick") return MulDiv(125, current, 100);
    if (value == "medium") return current;
    return ParseMarkupLength(value, current, false, ctx);
}

// The result tells whether the name was known; an empty value counts as "none" and does set the
// style.
bool ParseMarkupBorderStyle(std::string_view value, int32_t& style) {
    if (value.empty() || value == "none")
        style = 0;
    else if (value == "solid")
        style = 1;
    else if (value == "dotted")
        style = 3;
    else if (value == "dashed")
        style = 2;
    else if (value == "double")
        style = 6;
    else
        return false;
    return true;
}

// An empty value sets baseline (3), so it differs from an unknown name, which leaves valign alone.
bool ParseMarkupVAlign(std::string_view value, int32_t& valign) {
    if (value.empty() || value == "baseline")
        valign = 3;
    else if (value == "middle" || value == "vcenter")
        valign = 1;
    else if (value == "top")
        valign = 0;
    else if (value == "bottom")
        valign = 2;
    else
        return false;
    return true;
}

} // namespace qv

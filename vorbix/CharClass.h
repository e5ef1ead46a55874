#pragma once
// Character classes and counts of the statement and operand language. Plain
// ASCII tests: the results must not depend on the process locale.
#include <cstdint>
#include <string_view>

namespace qv::vorbix {

constexpr bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
constexpr bool IsUpper(char c) {
    return c >= 'A' && c <= 'Z';
}
constexpr bool IsLetter(char c) {
    return IsUpper(c) || (c >= 'a' && c <= 'z');
}
constexpr bool IsHexDigit(char c) {
    return IsDigit(c) || (c >= 'A' && c <= 'F');
}
constexpr bool IsSign(char c) {
    return c == '+' || c == '-';
}
constexpr bool IsBitDeviceLetter(char c) {
    return c == 'X' || c == 'Y' || c == 'M' || c == 'S';
}
constexpr bool IsIndexLetter(char c) {
    return c == 'V' || c == 'Z';
}
constexpr int32_t HexValue(char c) {
    return IsDigit(c) ? c - '0' : c - 'A' + 10;
}

// Whether c counts as a letter of a text: in a text that begins with H
// (a hexadecimal constant) only the letters after F do, so its digits A-F
// are not counted.
constexpr bool CountsAsLetter(std::string_view text, char c) {
    return IsLetter(c) && (text.empty() || text[0] != 'H' || c > 'F');
}

constexpr int32_t LetterCount(std::string_view text) {
    int32_t n = 0;
    for (char c : text)
        n += CountsAsLetter(text, c) ? 1 : 0;
    return n;
}

// One bit per letter A-Z of a comma-separated device list.
constexpr uint32_t DeviceMask(std::string_view devices) {
    uint32_t m = 0;
    for (char c : devices)
        if (IsUpper(c)) m |= 1u << (c - 'A');
    return m;
}

constexpr bool InMask(uint32_t mask, char c) {
    return IsUpper(c) && ((mask >> (c - 'A')) & 1u);
}

// Reads decimal digits from text[pos]; stops at the first other character
// and saturates far above every device and constant limit.
constexpr int64_t ReadDecimal(std::string_view text, size_t& pos) {
    int64_t v = 0;
    while (pos < text.size() && IsDigit(text[pos])) {
        if (v < (int64_t(1) << 40)) v = v * 10 + (text[pos] - '0');
        ++pos;
    }
    return v;
}

constexpr int64_t ReadOctal(std::string_view text, size_t& pos) {
    int64_t v = 0;
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '7') {
        if (v < (int64_t(1) << 40)) v = v * 8 + (text[pos] - '0');
        ++pos;
    }
    return v;
}

constexpr int64_t ReadHex(std::string_view text, size_t& pos) {
    int64_t v = 0;
    while (pos < text.size() && IsHexDigit(text[pos])) {
        if (v < (int64_t(1) << 40)) v = v * 16 + HexValue(text[pos]);
        ++pos;
    }
    return v;
}

// Whether the whole text is decimal digits (at least one).
constexpr bool AllDigits(std::string_view text) {
    if (text.empty()) return false;
    for (char c : text)
        if (!IsDigit(c)) return false;
    return true;
}

} // namespace qv::vorbix

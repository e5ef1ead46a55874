/*
 * Trims, recases, formats, splits and parses byte strings. Apart from BlankControlBytes, which
 * edits its argument in place, the functions return new values, and none keeps state between
 * calls. Letters, digits and blanks are told by plain ASCII comparisons, independent of the C
 * locale.
 */
#include "platform/ByteString.h"

#include <climits>
#include <cstdio>

namespace qv {

std::string TrimLeft(std::string_view s) {
    size_t b = 0;
    while (b < s.size() && IsAsciiSpace(s[b]))
        ++b;
    return std::string(s.substr(b));
}

std::string TrimRight(std::string_view s) {
    size_t e = s.size();
    while (e > 0 && IsAsciiSpace(s[e - 1]))
        --e;
    return std::string(s.substr(0, e));
}

std::string Trim(std::string_view s) {
    return std::string(TrimView(s));
}

void BlankControlBytes(std::string& text) {
    for (char& c : text)
        if (IsControlByte(c)) c = ' ';
}

std::string ToUpper(std::string_view s) {
    std::string r(s);
    for (char& c : r)
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    return r;
}

std::string ToLower(std::string_view s) {
    std::string r(s);
    for (char& c : r)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return r;
}

std::string FormatV(const char* fmt, va_list args) {
    va_list copy;
    // The first vsnprintf uses up its argument list, and a long text needs a second pass over
    // args.
    va_copy(copy, args);
    char small[256];
    int n = std::vsnprintf(small, sizeof small, fmt, copy);
    va_end(copy);
    if (n < 0) return {};
    // n leaves out the terminating zero: 255 characters still fit the buffer, 256 take the second
    // pass.
    if (size_t(n) < sizeof small) return std::string(small, size_t(n));
    std::string r(size_t(n) + 1, '\0');
    std::vsnprintf(r.data(), r.size(), fmt, args);
    r.resize(size_t(n));
    return r;
}

std::string Format(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    std::string r = FormatV(fmt, args);
    va_end(args);
    return r;
}

// There is one field more than there are separators: "a,,b" gives "a", "" and "b", and an empty
// text gives one empty field.
std::vector<std::string> Split(std::string_view s, char sep) {
    std::vector<std::string> out;
    size_t start = 0;
    for (;;) {
        size_t p = s.find(sep, start);
        if (p == std::string_view::npos) {
            out.emplace_back(s.substr(start));
            return out;
        }
        out.emplace_back(s.substr(start, p - start));
        start = p + 1;
    }
}

int AtoI(std::string_view s) {
    size_t i = 0;
    while (i < s.size() && IsAsciiSpace(s[i]))
        ++i;
    bool neg = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) neg = s[i++] == '-';
    long long v = 0;
    for (; i < s.size() && IsAsciiDigit(s[i]); ++i) {
        v = v * 10 + (s[i] - '0');
        // Holding v at 2147483648, one above INT_MAX, keeps long digit runs from overflowing and
        // still lets "-2147483648" reach INT_MIN exactly; without the sign the same digits end as
        // INT_MAX.
        if (v > 1LL + INT_MAX) v = 1LL + INT_MAX;
    }
    if (neg) v = -v;
    if (v > INT_MAX) return INT_MAX;
    if (v < INT_MIN) return INT_MIN;
    return int(v);
}

} // namespace qv

#pragma once
// Byte-string helpers. Texts are std::string holding bytes in the system code
// page (936 or 950), as the controller's files and frames carry them; these
// helpers never interpret bytes above 0x7F.
#include <cstdarg>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

// The character tests and the trims below run for every character of every
// statement a compile or a read handles: they are inline.
inline bool IsAsciiSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}
inline bool IsAsciiDigit(char c) {
    return c >= '0' && c <= '9';
}
inline bool IsAsciiAlpha(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
inline bool IsAsciiAlnum(char c) {
    return IsAsciiAlpha(c) || IsAsciiDigit(c);
}
inline bool IsHexDigit(char c) {
    return IsAsciiDigit(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}
// The ASCII control characters (0x00-0x1F and DEL). No double-byte character
// of code page 936 or 950 holds one as its second byte.
inline bool IsControlByte(char c) {
    return static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
}
// Each control character of the text becomes a blank.
void BlankControlBytes(std::string& text);

// Trims blanks, tabs, CR and LF (the class library's default white space).
std::string Trim(std::string_view s);
// As Trim, without a copy: the part of s between its blanks.
inline std::string_view TrimView(std::string_view s) {
    size_t b = 0, e = s.size();
    while (b < e && IsAsciiSpace(s[b]))
        ++b;
    while (e > b && IsAsciiSpace(s[e - 1]))
        --e;
    return s.substr(b, e - b);
}
std::string TrimLeft(std::string_view s);
std::string TrimRight(std::string_view s);

// Upper/lower-cases ASCII letters only; double-byte text is left alone.
std::string ToUpper(std::string_view s);
std::string ToLower(std::string_view s);

inline bool StartsWith(std::string_view s, std::string_view prefix) {
    return s.substr(0, prefix.size()) == prefix;
}
inline bool EndsWith(std::string_view s, std::string_view suffix) {
    return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}

// printf-style formatting into a std::string.
std::string Format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
std::string FormatV(const char* fmt, va_list args);

// Splits at every occurrence of sep; empty fields are kept.
std::vector<std::string> Split(std::string_view s, char sep);

// Reads a decimal number the way atoi does: leading blanks, an optional sign,
// then digits up to the first non-digit; no digits gives 0. Saturates at the
// int32 limits instead of overflowing.
int AtoI(std::string_view s);

} // namespace qv

#pragma once
// Byte-string helpers. Texts are std::string holding bytes in the system code
// page (936 or 950), as the controller's files and frames carry them; these
// helpers never interpret bytes above 0x7F.
#include <cstdarg>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

bool IsAsciiSpace(char c);
bool IsAsciiDigit(char c);
bool IsAsciiAlpha(char c);
bool IsAsciiAlnum(char c);
bool IsHexDigit(char c);

// Trims blanks, tabs, CR and LF (the class library's default white space).
std::string Trim(std::string_view s);
// As Trim, without a copy: the part of s between its blanks.
std::string_view TrimView(std::string_view s);
std::string TrimLeft(std::string_view s);
std::string TrimRight(std::string_view s);

// Upper/lower-cases ASCII letters only; double-byte text is left alone.
std::string ToUpper(std::string_view s);
std::string ToLower(std::string_view s);

bool StartsWith(std::string_view s, std::string_view prefix);
bool EndsWith(std::string_view s, std::string_view suffix);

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

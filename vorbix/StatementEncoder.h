#pragma once
// Validation and encoding of one statement in the library's comma form.
#include "vorbix/CodeWords.h"

#include <cstdint>
#include <string_view>

namespace qv::vorbix {

// Instructions the encoder reads in their own way: OUT and OUTI check their
// coil's fields, ASC keeps the blanks of its text, DHSCR may name its own
// counter, comparisons and moves take the compact forms where they can.
inline constexpr int32_t kCodeOut = 28, kCodeOutI = 29, kCodeAsc = 287, kCodeDhscr = 255;

constexpr bool IsCompareCode(int32_t code) {
    return code >= 60 && code <= 95;
}
constexpr bool IsMoveCode(int32_t code) {
    return code >= 96 && code <= 99;
}

// The result of ParseBooleanStatement: the word count (1 or more), 0, -1 or
// -2; the words are in out when it is 1 or more.
int32_t EncodeStatement(std::string_view statement, int32_t mode, CodeWords& out);

} // namespace qv::vorbix

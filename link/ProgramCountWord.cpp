/*
 * Converts a program count to the controller's count word and back. Flags are mixed into the
 * number by adding offsets, and decoding undoes them by value ranges, so an offset changed on one
 * side needs the matching range changed on the other. A limit by controller family and a message
 * for exceeding it complete the check.
 */
#include "link/ProgramCountWord.h"

#include "core/services/ResourceStrings.h"

namespace qv {

namespace {

constexpr int32_t kFewerThanZeroText = 61502;
constexpr int32_t kUnreadableText = 62927;
constexpr int32_t kProgramCountWordMoreThanEightText = 61496;

} // namespace

uint16_t EncodeProgramCount(const ProgramCountInputs& in) {
    const int32_t c = in.programCount;
    if (in.readAllowed == 0 || in.identificationState > 0) return uint16_t(c + 0x100);
    if (in.modelFamily == 0 || in.modelFamily == 1) return uint16_t(in.programPassword ? c + 0x10 : c);
    // Above eight programs the offsets change so that the ranges stay apart: 9 becomes 32 without
    // a password and 128 with one, while 8 becomes 8 or 24.
    if (in.programPassword) return uint16_t(c > 8 ? c + 0x77 : c + 0x10);
    return uint16_t(c > 8 ? c + 0x17 : c);
}

DecodedProgramCount DecodeProgramCount(uint16_t word) {
    const int32_t r = word;
    if (r == 0 || r == 256) return {0, kFewerThanZeroText};
    if (r <= 16) return {r, 0};
    // 17-24: up to eight programs, one of them with a password (8 + 0x10 is 24).
    if (r <= 24) return {r - 16, 0};
    if (r <= 31) return {r, 0};
    if (r <= 96) return {r - 23, 0};
    if (r <= 127) return {r - 96, 0};
    if (r <= 255) return {r - 119, 0};
    // From 256 up the word is refused whatever count it holds: 264 leaves 8 here and gives 62927.
    int32_t n = r - 256;
    if (n > 31) n -= 23;
    return {0, n >= 1 && n <= 23 ? kUnreadableText : kProgramCountWordMoreThanEightText};
}

int32_t ControllerProgramLimit(int32_t modelFamily, int32_t version, int32_t firmware) {
    if (modelFamily == 4 && (version > 20 || (version == 20 && firmware >= 2010))) return 24;
    if (modelFamily == 5 && (version > 19 || (version == 19 && firmware >= 1930))) return 24;
    return 8;
}

std::string TooManyProgramsText(int32_t limit) {
    std::string text = ResourceString(kProgramCountWordMoreThanEightText);
    const size_t at = text.find("%d");
    if (at != std::string::npos) text.replace(at, 2, std::to_string(limit));
    return text;
}

} // namespace qv

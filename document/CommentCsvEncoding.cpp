#include "document/CommentCsvEncoding.h"

#include <cstdint>

namespace qv {

namespace {

// The well-formed UTF-8 character at the start of bytes: its length and
// code point; or, for a malformed sequence, a length of 0 and in 'skipped'
// the bytes up to the one it breaks at (at least 1).
struct Utf8Sequence {
    size_t length = 0;
    uint32_t codePoint = 0;
    size_t skipped = 1;
};

Utf8Sequence ReadUtf8Sequence(std::string_view bytes) {
    const auto lead = static_cast<unsigned char>(bytes[0]);
    // The length and the range of the second byte, which excludes the
    // overlong forms, the surrogates and values past U+10FFFF.
    size_t n = 0;
    unsigned char low = 0x80, high = 0xBF;
    uint32_t codePoint = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        n = 2;
        codePoint = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        n = 3;
        codePoint = lead & 0x0Fu;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        n = 4;
        codePoint = lead & 0x07u;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return {};
    }
    for (size_t k = 1; k < n; ++k) {
        const auto next = k < bytes.size() ? static_cast<unsigned char>(bytes[k]) : 0;
        const bool fits = k == 1 ? next >= low && next <= high : (next & 0xC0) == 0x80;
        if (!fits) return {0, 0, k};
        codePoint = (codePoint << 6) | (next & 0x3Fu);
    }
    return {n, codePoint, n};
}

bool IsChineseTextCharacter(uint32_t codePoint) {
    return (codePoint >= 0x2000 && codePoint <= 0x9FFF) || (codePoint >= 0xF900 && codePoint <= 0xFFEF);
}

} // namespace

Utf8Tally TallyUtf8(std::string_view bytes) {
    Utf8Tally tally;
    while (!bytes.empty()) {
        if (static_cast<unsigned char>(bytes[0]) < 0x80) {
            bytes.remove_prefix(1);
            continue;
        }
        const Utf8Sequence sequence = ReadUtf8Sequence(bytes);
        if (sequence.length == 0)
            ++tally.malformed;
        else if (sequence.length == 2)
            ++tally.twoByte;
        else if (sequence.length == 3 && IsChineseTextCharacter(sequence.codePoint))
            ++tally.chinese;
        bytes.remove_prefix(sequence.skipped);
    }
    return tally;
}

bool ReadsLikelierAsUtf8(std::string_view bytes) {
    const Utf8Tally tally = TallyUtf8(bytes);
    return tally.chinese > tally.twoByte + tally.malformed;
}

} // namespace qv

#include "document/CommentCsvEncoding.h"

#include "platform/CodePage.h"

#include <cstdint>

namespace qv {

namespace {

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

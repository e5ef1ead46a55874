#include "editors/ladder/LadderDeviceCommentLines.h"

#include "platform/ByteString.h"
#include "platform/CodePage.h"
#include "platform/TextCodec.h"

#include <algorithm>
#include <optional>

namespace qv {

namespace {

// The comment as the project's code page writes it, and where in the
// comment the character of each byte starts (for a byte inside a
// character: where that character ends), so that the lines are measured
// and cut in the written bytes and taken from the comment's characters.
struct WrittenDeviceComment {
    std::string bytes;
    std::vector<size_t> at; // one more than the bytes: the comment's end
};

WrittenDeviceComment WriteDeviceComment(std::string_view comment, CodePage cp) {
    // A character the code page lacks is written in two bytes once the
    // user has chosen how: it stands here as a double-byte character.
    static constexpr std::string_view kLackingCharacter = "\xA1\x40";
    WrittenDeviceComment written;
    written.bytes.reserve(comment.size());
    written.at.reserve(comment.size() + 1);
    for (size_t p = 0; p < comment.size();) {
        const size_t length = ReadTextCharacter(comment.substr(p)).length;
        const std::string_view character = comment.substr(p, length);
        std::optional<std::string> bytes;
        if (static_cast<unsigned char>(character[0]) < 0x80)
            bytes = std::string(character);
        else
            bytes = EncodeText(character, cp);
        const std::string_view put = bytes ? std::string_view(*bytes) : kLackingCharacter;
        for (size_t k = 0; k < put.size(); ++k)
            written.at.push_back(k == 0 ? p : p + length);
        written.bytes += put;
        p += length;
    }
    written.at.push_back(comment.size());
    return written;
}

} // namespace

std::vector<std::string> SplitDeviceCommentLines(std::string_view comment, int32_t cellKind) {
    const CodePage cp = SystemCodePage();
    const WrittenDeviceComment written = WriteDeviceComment(comment, cp);
    const std::string& bytes = written.bytes;
    // What is left to lay out: bytes[from, to).
    size_t from = 0, to = bytes.size();
    const auto lead = [&](size_t k) { return IsLeadByte(static_cast<unsigned char>(bytes[from + k]), cp); };
    // Steps over whole characters from the start until at least 'limit' bytes.
    const auto stepTo = [&](size_t limit) {
        size_t p = 0;
        while (p < limit)
            p += lead(p) ? 2 : 1;
        return p;
    };

    std::vector<std::string> lines;
    const size_t perLine = cellKind == 2 ? 14 : 10;
    size_t length = bytes.size();
    auto lineCount = [&] { return (length + perLine - 1) / perLine; };
    size_t n = lineCount();
    for (size_t i = 0; i < n; ++i) {
        while (from < to && IsAsciiSpace(bytes[from]))
            ++from;
        while (to > from && IsAsciiSpace(bytes[to - 1]))
            --to;
        const size_t rest = to - from;
        size_t take = rest;
        if (i + 1 < n) {
            if (cellKind == 2) {
                if (rest > 13 && lead(13)) {
                    ++length;
                    n = lineCount();
                    take = stepTo(13);
                } else {
                    take = std::min<size_t>(14, rest);
                }
            } else if (cellKind == 11 || cellKind == 12 || cellKind == 15) {
                if (rest >= 10 && lead(9)) {
                    ++length;
                    n = lineCount();
                    take = stepTo(9);
                } else {
                    take = std::min<size_t>(10, rest);
                }
            } else if (rest >= 10 && lead(9)) {
                take = stepTo(9);
                if (take == 9) {
                    ++length;
                    n = lineCount();
                }
            } else {
                take = std::min<size_t>(10, rest);
            }
        }
        take = std::min(take, rest);
        const size_t begin = written.at[from];
        lines.push_back(std::string(comment.substr(begin, written.at[from + take] - begin)));
        from += take;
    }
    return lines;
}

} // namespace qv

#include "editors/ladder/LadderCommentLines.h"

#include "platform/TextCodec.h"

namespace qv {

namespace {

// The columns a character takes: the bytes it is written in, so that a
// Chinese character takes two.
int32_t Columns(std::string_view character) {
    return int32_t(EncodedLength(character, SystemCodePage()));
}

// Breaks the copy in place and counts its lines. The character under
// examination always has a byte after it, so the last character never
// starts a line.
int32_t BreakInPlace(std::string& copy) {
    int32_t lines = 1, column = 0;
    size_t i = 0;
    while (i + 1 < copy.size()) {
        if (copy[i] == '\r' && copy[i + 1] == '\n') {
            ++lines;
            column = 0;
            i += 2;
        } else if (column >= kCommentLineColumns) {
            copy.insert(i, "\r\n");
            ++column; // the inserted pair is met by the next step
        } else {
            const size_t length = ReadTextCharacter(std::string_view(copy).substr(i)).length;
            column += Columns(std::string_view(copy).substr(i, length));
            i += length;
        }
    }
    return lines;
}

} // namespace

std::string BreakCommentLines(std::string_view text) {
    std::string copy(text);
    BreakInPlace(copy);
    return copy;
}

int32_t CountWrappedLines(std::string_view text) {
    std::string copy(text);
    return BreakInPlace(copy);
}

} // namespace qv

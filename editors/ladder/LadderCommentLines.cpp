#include "editors/ladder/LadderCommentLines.h"

#include "platform/CodePage.h"

namespace qv {

namespace {

// A lead byte of either Chinese code page starts a double-byte character,
// whichever page the text is in.
bool StartsDoubleByte(char c) {
    const auto b = static_cast<unsigned char>(c);
    return IsLeadByte950(b) || IsLeadByte936(b);
}

// Breaks the copy in place and counts its lines. The byte under examination
// always has a byte after it, so the last byte never starts a line.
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
        } else if (StartsDoubleByte(copy[i])) {
            i += 2;
            column += 2;
        } else {
            ++i;
            ++column;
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

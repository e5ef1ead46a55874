/*
 * Counts lines in one pass over the text, tracking the current column; empty text still counts as
 * one line.
 */
#include "core/il/ILDisplayLines.h"

#include "platform/CodePage.h"
#include "platform/TextCodec.h"

namespace qv {

int32_t CountBlockCommentLines(std::string_view text) {
    int32_t lines = 1;
    int32_t column = 0;
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            ++lines;
            column = 0;
            i += 2;
            continue;
        }
        // Tested before a character is placed, so exactly 70 columns stay on one line and the next
        // character opens another.
        if (column >= kBlockCommentColumns) {
            ++lines;
            column = 0;
        }
        // A character takes the columns of the bytes it is written in.
        const size_t length = ReadTextCharacter(text.substr(i)).length;
        column += int32_t(EncodedLength(text.substr(i, length), SystemCodePage()));
        i += length;
    }
    return lines;
}

} // namespace qv

/*
 * Holds a line comment's text and works out its height from the number of lines it wraps to. The
 * stored text stays unwrapped; wrapping is done on a copy.
 */
#include "core/fbd/CLineComment.h"

#include "platform/CodePage.h"
#include "platform/TextCodec.h"

#include <algorithm>
#include <string_view>

namespace qv {

std::string CLineComment::WrapText(const std::string& text, int32_t& lines) {
    std::string copy = text;
    int32_t column = 0;
    lines = 1;
    size_t i = 0;
    while (i < copy.size()) {
        if (copy[i] == '\r' && i + 1 < copy.size() && copy[i + 1] == '\n') {
            ++lines;
            i += 2;
            column = 0;
        } else if (column >= kLineCommentColumns) {
            // Neither i nor lines moves here: the next pass finds the inserted break and counts it
            // like one from the text.
            copy.insert(i, "\r\n");
            ++column;
        } else {
            // A character takes the columns of its bytes once written.
            const std::string_view rest = std::string_view(copy).substr(i);
            const size_t length = ReadTextCharacter(rest).length;
            i += length;
            column += int32_t(EncodedLength(rest.substr(0, length), SystemCodePage()));
        }
    }
    // A last line that is exactly full gets a break and one more, empty line. Empty text counts as
    // one line.
    if (column >= kLineCommentColumns) {
        copy += "\r\n";
        ++lines;
    }
    return copy;
}

void CLineComment::SetText(const std::string& text) {
    m_text = text;
    int32_t lines = 1;
    WrapText(text, lines);
    m_height = lines * kLineCommentLineHeight;
}

// Only y counts, and y1 and y2 may come in either order. With m_y = 100 and height 40, ranges
// touching 99 to 140 overlap.
bool CLineComment::OverlapsYRange(int32_t, int32_t y1, int32_t, int32_t y2) const {
    return std::min(y1, y2) <= m_y + m_height && std::max(y1, y2) >= m_y - 1;
}

} // namespace qv

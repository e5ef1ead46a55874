#include "core/il/ILDisplayLines.h"

#include "platform/CodePage.h"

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
        if (column >= kBlockCommentColumns) {
            ++lines;
            column = 0;
        }
        auto c = static_cast<unsigned char>(text[i]);
        // Comments may come from either Chinese code page; a lead byte of
        // either keeps its trail byte on the same line.
        if ((IsLeadByte950(c) || IsLeadByte936(c)) && i + 1 < text.size()) {
            column += 2;
            i += 2;
        } else {
            column += 1;
            i += 1;
        }
    }
    return lines;
}

} // namespace qv

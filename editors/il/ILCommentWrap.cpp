/*
 * Splits a line-comment text into display lines in one pass, counting columns in bytes of the
 * system code page, so that no character is cut in two.
 */
#include "editors/il/ILCommentWrap.h"

#include "core/il/ILDisplayLines.h"
#include "platform/CodePage.h"
#include "platform/TextCodec.h"

namespace qv {

std::vector<std::string> WrapLineComment(std::string_view text) {
    std::vector<std::string> lines(1);
    int32_t column = 0;
    size_t i = 0;
    while (i < text.size()) {
        // The break is tested before the full line, so 70 columns followed by "\r\n" end one line
        // and leave no empty one behind.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            lines.emplace_back();
            column = 0;
            i += 2;
            continue;
        }
        if (column >= kBlockCommentColumns) {
            lines.emplace_back();
            column = 0;
        }
        // A character takes the columns of the bytes it is written in.
        const size_t length = ReadTextCharacter(text.substr(i)).length;
        const std::string_view character = text.substr(i, length);
        lines.back().append(character);
        column += int32_t(EncodedLength(character, SystemCodePage()));
        i += length;
    }
    return lines;
}

} // namespace qv

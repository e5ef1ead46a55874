#include "editors/il/ILCommentWrap.h"

#include "core/il/ILDisplayLines.h"
#include "platform/CodePage.h"

namespace qv {

std::vector<std::string> WrapLineComment(std::string_view text) {
    std::vector<std::string> lines(1);
    int32_t column = 0;
    size_t i = 0;
    while (i < text.size()) {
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
        auto c = static_cast<unsigned char>(text[i]);
        const size_t width = (IsLeadByte950(c) || IsLeadByte936(c)) && i + 1 < text.size() ? 2 : 1;
        lines.back().append(text.substr(i, width));
        column += int32_t(width);
        i += width;
    }
    return lines;
}

} // namespace qv

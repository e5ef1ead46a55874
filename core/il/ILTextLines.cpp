#include "core/il/ILTextLines.h"

#include "core/statement/StatementText.h"
#include "platform/CodePage.h"

#include <algorithm>

namespace qv {

std::string CleanInputText(std::string_view text) {
    std::string kept(text);
    kept.erase(std::remove(kept.begin(), kept.end(), '\0'), kept.end());
    std::string out;
    CollapseTabs(kept, out);
    return out;
}

std::string ImportedFileText(std::string bytes) {
    const std::string_view view = bytes;
    if (view.substr(0, 2) == "\xFF\xFE") return FromUtf16Le(view.substr(2), SystemCodePage());
    if (view.substr(0, kUtf8ByteOrderMark.size()) == kUtf8ByteOrderMark)
        return FromUtf8(view.substr(kUtf8ByteOrderMark.size()), SystemCodePage());
    if (IsMultiByteUtf8(view)) return FromUtf8(view, SystemCodePage());
    return bytes;
}

bool NextTextLine(std::string_view text, size_t& position, std::string_view& line) {
    if (position >= text.size()) return false;
    size_t end = text.find_first_of("\r\n", position);
    if (end == std::string_view::npos) {
        line = text.substr(position);
        position = text.size();
        return true;
    }
    line = text.substr(position, end - position);
    position = end + 1;
    if (text[end] == '\r' && position < text.size() && text[position] == '\n') ++position;
    return true;
}

} // namespace qv

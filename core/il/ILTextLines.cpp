#include "core/il/ILTextLines.h"

namespace qv {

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

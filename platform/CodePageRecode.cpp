#include "platform/CodePageRecode.h"

namespace qv {

std::string RecodeText(std::string_view text, CodePage from, CodePage to) {
    if (from == to) return std::string(text);
    std::string out = FromUtf8(ToUtf8(text, from), to);
    if (out.size() <= text.size()) return out;
    // Seldom: a character that takes more bytes in 'to'. Character by
    // character, such a one becomes '?'.
    out.clear();
    for (size_t i = 0; i < text.size();) {
        const size_t length =
            IsLeadByte(static_cast<unsigned char>(text[i]), from) && i + 1 < text.size() ? 2 : 1;
        const std::string character = FromUtf8(ToUtf8(text.substr(i, length), from), to);
        out += character.size() <= length ? character : std::string("?");
        i += length;
    }
    return out;
}

} // namespace qv

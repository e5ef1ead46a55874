#pragma once
// Fills the "%d" and "%s" places of a numbered text, in order, with the given
// pieces: the texts come from the resource library, so they are never used
// as printf formats.
#include <initializer_list>
#include <string>

namespace qv {

inline std::string FillTextPlaces(std::string text, std::initializer_list<std::string> pieces) {
    size_t from = 0;
    for (const std::string& piece : pieces) {
        size_t at = from;
        while ((at = text.find('%', at)) != std::string::npos && at + 1 < text.size() &&
               text[at + 1] != 'd' && text[at + 1] != 's')
            ++at;
        if (at == std::string::npos || at + 1 >= text.size()) break;
        text.replace(at, 2, piece);
        from = at + piece.size();
    }
    return text;
}

} // namespace qv

/*
 * Stateless helpers that treat a blank as the sole word separator and do not trim their input.
 */
#include "editors/ladder/StatementWords.h"

#include "platform/ByteString.h"

namespace qv {

std::string FirstWordUpper(std::string_view text) {
    const size_t blank = text.find(' ');
    return ToUpper(text.substr(0, blank));
}

int32_t OperandIndexAtCaret(std::string_view text, int32_t caret, int32_t pictureIndex) {
    int32_t index = 0;
    if (pictureIndex < 1) {
        if (text.size() <= 1) return 0;
    } else {
        if (text.empty()) return 0;
        index = 1;
    }
    // Counts ends of words left of the caret. In "MOV K1 D2" caret 3 still gives 0 and caret 5
    // gives 1. Doubled blanks count once.
    const int32_t end = std::min<int32_t>(caret, static_cast<int32_t>(text.size()));
    for (int32_t p = 1; p < end; ++p)
        if (text[p - 1] != ' ' && text[p] == ' ') ++index;
    return index;
}

std::string ReplaceFirstWord(std::string_view statement, std::string_view name) {
    const size_t blank = statement.find(' ');
    if (blank == std::string_view::npos) return std::string(name);
    return std::string(name) + std::string(statement.substr(blank));
}

} // namespace qv

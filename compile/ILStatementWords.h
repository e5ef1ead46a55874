#pragma once
// The words of an IL statement text as the program checker reads them: only
// a blank separates words (a tab belongs to the word it stands in).
#include <string_view>

namespace qv {

// The text up to the first blank, however long.
inline std::string_view StatementMnemonic(std::string_view text) {
    return text.substr(0, text.find(' '));
}

// The second word: after the mnemonic, blanks skipped, up to the next blank.
inline std::string_view StatementFirstOperand(std::string_view text) {
    size_t end = text.find(' ');
    if (end == std::string_view::npos) return {};
    size_t begin = text.find_first_not_of(' ', end);
    if (begin == std::string_view::npos) return {};
    return text.substr(begin, text.find(' ', begin) - begin);
}

// A jump or call target without its index suffix: the operand up to the
// first character after the leading letter that sorts above "9" (P10V0 ->
// P10).
inline std::string_view LabelOperand(std::string_view operand) {
    for (size_t i = 1; i < operand.size(); ++i)
        if (static_cast<unsigned char>(operand[i]) > '9') return operand.substr(0, i);
    return operand;
}

// The text without blanks at either end.
inline std::string_view TrimBlanks(std::string_view text) {
    size_t begin = text.find_first_not_of(' ');
    if (begin == std::string_view::npos) return {};
    return text.substr(begin, text.find_last_not_of(' ') - begin + 1);
}

} // namespace qv

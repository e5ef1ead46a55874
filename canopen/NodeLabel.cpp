#include "canopen/NodeLabel.h"

#include "platform/CodePage.h"
#include "platform/TextCodec.h"

#include <algorithm>
#include <vector>

namespace qv {

namespace {

constexpr size_t kLabelLineLength = 10;
constexpr size_t kMaxLabelLength = 40;
constexpr size_t kLabelCutLength = 37;
constexpr size_t kMaxShortFormSpaces = 3;

bool IsLabelBlank(unsigned char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Trimmed of blanks at both ends, every run of spaces inside made one.
std::string TrimAndCollapseLabel(const std::string& text) {
    size_t first = 0;
    size_t last = text.size();
    while (first < last && IsLabelBlank(text[first]))
        ++first;
    while (last > first && IsLabelBlank(text[last - 1]))
        --last;
    std::string out;
    for (size_t i = first; i < last; ++i) {
        if (text[i] == ' ' && !out.empty() && out.back() == ' ') continue;
        out.push_back(text[i]);
    }
    return out;
}

std::vector<std::string> LabelWords(const std::string& text) {
    std::vector<std::string> words;
    size_t start = 0;
    while (start <= text.size()) {
        const size_t space = text.find(' ', start);
        const size_t end = space == std::string::npos ? text.size() : space;
        words.push_back(text.substr(start, end - start));
        if (space == std::string::npos) break;
        start = space + 1;
    }
    return words;
}

// The columns a text takes: its length once written in the project's code
// page, a double-byte character two.
size_t LabelColumns(const std::string& text) {
    return EncodedLength(text, SystemCodePage());
}

// Lines of 10 columns; a line that would end inside a double-byte character
// ends before it, so no character is split between lines.
std::string BreakLabelLines(const std::string& text) {
    std::string out;
    size_t at = 0;
    while (at < text.size()) {
        size_t length = FitToByteLength(std::string_view(text).substr(at), kLabelLineLength);
        if (length == 0) length = ReadTextCharacter(std::string_view(text).substr(at)).length;
        if (!out.empty()) out += "\r\n";
        out += text.substr(at, length);
        at += length;
    }
    return out;
}

} // namespace

std::string NodeLabelText(const std::string& productName) {
    std::string text = TrimAndCollapseLabel(productName);
    const std::vector<std::string> words = LabelWords(text);
    const size_t spaces = words.size() - 1;
    const bool shortWords = std::all_of(
        words.begin(), words.end(), [](const std::string& w) { return LabelColumns(w) <= kLabelLineLength; });
    if (spaces <= kMaxShortFormSpaces && LabelColumns(text) <= spaces + kMaxLabelLength && shortWords) {
        std::string out;
        for (size_t i = 0; i < words.size(); ++i)
            out += (i ? "\r\n" : "") + words[i];
        return out;
    }
    if (LabelColumns(text) > kMaxLabelLength)
        text = text.substr(0, FitToByteLength(text, kLabelCutLength)) + "...";
    return BreakLabelLines(text);
}

} // namespace qv

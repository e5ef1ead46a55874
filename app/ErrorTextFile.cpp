/*
 * Turns the error text file into code and text pairs and looks texts up by code. Both readers load
 * the file whole and leave the format to ParseErrorTexts. A failed read gives an empty list, in
 * which FindErrorText finds nothing.
 */
#include "app/ErrorTextFile.h"

#include "document/LocalisedDataFile.h"
#include "platform/File.h"

namespace qv {

namespace {

constexpr size_t kMaxLineLength = 65534;
constexpr std::string_view kSeparator = "$$$$";

uint32_t LeadingDecimal(std::string_view text) {
    uint32_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') break;
        // Digits beyond 32 bits wrap, so "4294967297" gives 1.
        value = value * 10 + uint32_t(c - '0'); // wraps like an unsigned conversion
    }
    return value;
}

} // namespace

std::vector<CodeText> ParseErrorTexts(const std::string& content) {
    std::vector<CodeText> texts;
    size_t start = 0;
    while (start < content.size()) {
        size_t end = content.find('\n', start);
        if (end == std::string::npos) end = content.size();
        std::string_view line(content.data() + start, end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1); // text mode
        if (line.size() > kMaxLineLength) break;
        const size_t separator = line.find(kSeparator);
        // A bad line ends the reading without an error; the entries before it are kept.
        if (separator == std::string_view::npos) break;
        // The line is only a view into content, so the entry takes its own copy of the text.
        texts.push_back({LeadingDecimal(line.substr(0, separator)),
                         std::string(line.substr(separator + kSeparator.size()))});
        // After a last line without a newline, start becomes size + 1, which also ends the loop.
        start = end + 1;
    }
    return texts;
}

std::vector<CodeText> ReadErrorTextFile(const std::string& path) {
    std::string content;
    if (!ReadWholeFile(path, content)) return {};
    return ParseErrorTexts(content);
}

std::vector<CodeText> ReadLocalisedErrorTextFile(const std::string& folder, int32_t language) {
    std::string content;
    if (!ReadLocalisedDataFile(FindLocalisedDataFile(folder, kErrorTextFileName, language), content)) return {};
    return ParseErrorTexts(content);
}

std::string FindErrorText(const std::vector<CodeText>& texts, uint32_t code) {
    for (const CodeText& entry : texts)
        if (entry.code == code) return entry.text;
    return {};
}

} // namespace qv

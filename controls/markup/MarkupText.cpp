/*
 * Turns raw text into the form the tag scanners read, and measures and changes text by characters.
 * PrepareMarkupUtf8 replaces entities first and control characters second; the character functions
 * step through the text with Utf8CharLength.
 */
#include "controls/markup/MarkupText.h"

#include "platform/TextCodec.h"

#include <array>
#include <utility>

namespace qv {
namespace {

// In ascending byte order of the entity texts: the replacement is done in
// this order, which decides what "&amp;lt;" becomes.
const std::array<std::pair<std::string_view, std::string_view>, 13> kEntities{{
    {"&amp;", "&"},
    {"&bull;", "\u2022"},
    {"&copy;", "\u00A9"},
    {"&euro;", "\u20AC"},
    {"&gt;", ">"},
    {"&iquest;", "\u00BF"},
    {"&lt;", "<<"}, // a doubled '<' is read back as one literal '<'
    {"&nbsp;", " "},
    {"&para;", "\u00B6"},
    {"&pound;", "\u00A3"},
    {"&quot;", "\""},
    {"&reg;", "\u00AE"},
    {"&trade;", "\u2122"},
}};

// Needs a non-empty from, or start would not advance. Inserted text is not searched again in the
// same call: "&amp;amp;" becomes "&amp;" and stays so.
void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    std::string out;
    size_t start = 0;
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, start)) {
        out.append(text, start, at - start);
        out.append(to);
        start = at + from.size();
    }
    // A match leaves start above 0, so 0 means nothing was found and text stays as it is.
    if (start == 0) return;
    out.append(text, start, std::string::npos);
    text = std::move(out);
}

} // namespace

std::string PrepareMarkupUtf8(std::string text, bool lineBreakMode) {
    // "&amp;lt;" becomes "&lt;" in the first round and "<<" in the later one for "&lt;".
    for (const auto& [entity, replacement] : kEntities)
        ReplaceAll(text, entity, replacement);
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        // Dropping the carriage return makes "\r\n" give one "<br>", not two.
        if (c == '\r') continue;
        if (c == '\n' || c == '\t') {
            if (lineBreakMode) out += c == '\n' ? "<br>" : "<t>";
            continue;
        }
        out += c;
    }
    return out;
}

size_t Utf8CharLength(std::string_view text, size_t pos) {
    if (pos >= text.size()) return 0;
    return ReadTextCharacter(text.substr(pos)).length;
}

size_t Utf8CharCount(std::string_view text) {
    size_t count = 0;
    for (size_t pos = 0; pos < text.size(); pos += Utf8CharLength(text, pos))
        ++count;
    return count;
}

// A count beyond the text gives its whole length, so the result can be passed to substr.
size_t Utf8PrefixBytes(std::string_view text, size_t count) {
    size_t pos = 0;
    for (; count > 0 && pos < text.size(); --count)
        pos += Utf8CharLength(text, pos);
    return pos;
}

std::string TransformText(std::string_view text, int transform) {
    std::string out(text);
    if (transform < 1 || transform > 3) return out;
    for (char& c : out) {
        if (transform == 1 && c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
        if (transform != 1 && c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    }
    // The loop above has already lowered everything for 3, so "hELLO wORLD" becomes "Hello World".
    // Only a space starts a word: "a-b" gives "A-b".
    if (transform == 3)
        for (size_t i = 0; i < out.size(); ++i)
            if (out[i] >= 'a' && out[i] <= 'z' && (i == 0 || out[i - 1] == ' '))
                out[i] = char(out[i] - 'a' + 'A');
    return out;
}

} // namespace qv

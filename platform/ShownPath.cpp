#include "platform/ShownPath.h"

#include "platform/ResourceModule.h"

namespace qv {

namespace {

bool IsControlByte(unsigned char c) {
    return c < 0x20 || c == 0x7F;
}

constexpr int32_t kQuotedPathText = 64415;

} // namespace

std::string ShownPath(std::string_view path) {
    bool plain = true;
    for (char c : path)
        plain = plain && !IsControlByte(uint8_t(c)) && uint8_t(c) < 0x80;
    if (plain) return std::string(path);
    std::string shown;
    shown.reserve(path.size() + 2);
    shown += kShownPathStart;
    for (char c : path)
        shown += IsControlByte(uint8_t(c)) ? '?' : c;
    shown += kShownPathEnd;
    return shown;
}

std::string QuotedPath(std::string_view path) {
    std::string quoted = LoadString(kQuotedPathText);
    const size_t slot = quoted.find("%s");
    // Without the resource library: the quotes every language can read.
    if (slot == std::string::npos) return '"' + ShownPath(path) + '"';
    return quoted.replace(slot, 2, ShownPath(path));
}

bool HoldsShownPath(std::string_view text) {
    return text.find(kShownPathStart) != std::string_view::npos;
}

std::string ShownTextToUtf8(std::string_view text, CodePage cp) {
    std::string utf8;
    while (!text.empty()) {
        const size_t start = text.find(kShownPathStart);
        utf8 += ToUtf8(text.substr(0, start), cp);
        if (start == std::string_view::npos) break;
        text.remove_prefix(start + 1);
        // A span that lost its end mark (a text cut short) runs to the end.
        const size_t end = text.find(kShownPathEnd);
        utf8 += text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    }
    return utf8;
}

} // namespace qv

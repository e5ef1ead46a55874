#include "platform/ShownPath.h"

#include "platform/ByteString.h"
#include "platform/ResourceModule.h"

#include <optional>

namespace qv {

namespace {

// The length of the marked name at the start of text (which follows a start
// mark), up to its end mark, when it is one as ShownPath writes it: closed,
// well-formed UTF-8 without control characters. Nothing for anything else,
// such as a stray mark byte in a comment: the text then reads as it is, so
// that no byte of a project's texts changes how the text around it is
// shown.
std::optional<size_t> MarkedNameLength(std::string_view text) {
    size_t at = 0;
    while (at < text.size()) {
        if (text[at] == kShownPathEnd) return at;
        if (IsControlByte(text[at])) return std::nullopt;
        const Utf8Sequence sequence = ReadUtf8Sequence(text.substr(at));
        if (sequence.length == 0) return std::nullopt;
        at += sequence.length;
    }
    return std::nullopt;
}

constexpr int32_t kQuotedPathText = 64415;

} // namespace

std::string ShownPath(std::string_view path) {
    bool plain = true;
    for (char c : path)
        plain = plain && !IsControlByte(c) && uint8_t(c) < 0x80;
    if (plain) return std::string(path);
    std::string shown;
    shown.reserve(path.size() + 2);
    shown += kShownPathStart;
    for (char c : path)
        shown += IsControlByte(c) ? '?' : c;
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

std::string ShownTextToUtf8(std::string_view text) {
    std::string utf8;
    std::string plain; // text up to the next marked name
    while (!text.empty()) {
        const size_t start = text.find(kShownPathStart);
        plain += text.substr(0, start);
        if (start == std::string_view::npos) break;
        text.remove_prefix(start + 1);
        const std::optional<size_t> name = MarkedNameLength(text);
        // A mark byte that opens no name is left out.
        if (!name) continue;
        utf8 += plain;
        plain.clear();
        utf8 += text.substr(0, *name);
        text.remove_prefix(*name + 1);
    }
    return utf8 + plain;
}

} // namespace qv

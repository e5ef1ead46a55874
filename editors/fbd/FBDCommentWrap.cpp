#include "editors/fbd/FBDCommentWrap.h"

#include "platform/CodePage.h"
#include "platform/TextCodec.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace qv {

namespace {

// The character at 'at' of the text: its bytes in memory and the columns
// (bytes) it takes once written in the project's code page.
struct CommentCharacter {
    size_t length = 1;
    int32_t columns = 1;
};
CommentCharacter CommentCharacterAt(const std::string& text, size_t at) {
    const std::string_view rest = std::string_view(text).substr(at);
    const size_t length = ReadTextCharacter(rest).length;
    return {length, int32_t(EncodedLength(rest.substr(0, length), SystemCodePage()))};
}

// The wrapped text and where its breaks were inserted.
std::string WrapCommentRecordingBreaks(const std::string& text, std::vector<int32_t>* breaks) {
    std::string out = text;
    size_t i = 0;
    int32_t column = 0;
    while (i < out.size()) {
        if (out.compare(i, 2, "\r\n") == 0) {
            i += 2;
            column = 0;
        } else if (column >= kFBDCommentLineBytes) {
            if (breaks) breaks->push_back(int32_t(i));
            out.insert(i, "\r\n");
            i += 2;
            column = 0;
        } else {
            const CommentCharacter c = CommentCharacterAt(out, i);
            i += c.length;
            column += c.columns;
        }
    }
    return out;
}

} // namespace

std::string WrapFBDComment(const std::string& text) {
    return WrapCommentRecordingBreaks(text, nullptr);
}

std::string UnwrapFBDComment(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text)
        if (c != '\r' && c != '\n') out += c;
    return out;
}

FBDCommentEdit EditFBDComment(const std::string& previous, const std::string& edited, int32_t selectionStart,
                              int32_t selectionEnd) {
    FBDCommentEdit result;
    const bool followsBreak = selectionStart > 2 && size_t(selectionStart - 2) < edited.size() &&
                              edited[size_t(selectionStart - 2)] == '\r';
    const std::string flat = UnwrapFBDComment(edited);
    if (EncodedLength(flat, SystemCodePage()) > kFBDCommentBytes) {
        // The caret goes back over what was typed (one character when the
        // change typed nothing longer).
        const int32_t typed = edited.size() > previous.size() ? int32_t(edited.size() - previous.size()) : 1;
        result.text = previous;
        result.selectionStart = std::min(std::max(selectionStart - typed, 0), int32_t(previous.size()));
        result.selectionEnd = std::min(std::max(selectionEnd - typed, 0), int32_t(previous.size()));
        result.refused = true;
        return result;
    }
    std::vector<int32_t> breaks;
    result.text = WrapCommentRecordingBreaks(flat, &breaks);
    int32_t start = selectionStart;
    int32_t end = selectionEnd;
    // The edit's selection counts the breaks the user's text had; moving it
    // over each break inserted before it keeps the caret after the same byte.
    // A caret right after the character the break moved to the new line
    // moves with it.
    for (int32_t p : breaks) {
        const size_t first =
            size_t(p) + 2 < result.text.size() ? CommentCharacterAt(result.text, size_t(p) + 2).length : 1;
        if (first > 1 && !followsBreak && start == p + int32_t(first)) {
            start += 2;
            end += 2;
        }
        if (start == p + 1) {
            start += 2;
            end += 2;
        }
    }
    result.selectionStart = start;
    result.selectionEnd = end;
    return result;
}

} // namespace qv

#include "editors/fbd/FBDCommentWrap.h"

#include "platform/CodePage.h"

#include <vector>

namespace qv {

namespace {

bool IsCommentLeadByte(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return IsLeadByte950(byte) || IsLeadByte936(byte);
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
        } else if (IsCommentLeadByte(out[i])) {
            i += 2;
            column += 2;
        } else {
            i += 1;
            column += 1;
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
    if (flat.size() > kFBDCommentBytes) {
        result.text = previous;
        result.selectionStart = selectionStart > 0 ? selectionStart - 1 : 0;
        result.selectionEnd = selectionEnd > 0 ? selectionEnd - 1 : 0;
        result.refused = true;
        return result;
    }
    std::vector<int32_t> breaks;
    result.text = WrapCommentRecordingBreaks(flat, &breaks);
    int32_t start = selectionStart;
    int32_t end = selectionEnd;
    // The edit's selection counts the breaks the user's text had; moving it
    // over each break inserted before it keeps the caret after the same byte.
    for (int32_t p : breaks) {
        if (!followsBreak && start == p + 2 && size_t(p + 3) < result.text.size() &&
            IsCommentLeadByte(result.text[size_t(p + 3)])) {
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

#pragma once
// The output comment of a block or device element as its dialogs show it:
// at most 64 bytes, shown in lines of 16 bytes ("\r\n" between them) with
// characters kept whole, the caret kept where the user typed. Bytes are
// those the text takes written in the project's code page; offsets are into
// the text in memory.
#include <cstdint>
#include <string>

namespace qv {

inline constexpr size_t kFBDCommentBytes = 64;
inline constexpr int32_t kFBDCommentLineBytes = 16;

// Breaks the text into lines of 16 bytes; existing line breaks stay and
// start a new count. A double-byte character is never split, so a line may
// end one byte long.
std::string WrapFBDComment(const std::string& text);
// The text without any carriage return or line feed.
std::string UnwrapFBDComment(const std::string& text);

struct FBDCommentEdit {
    std::string text; // what the edit shows now
    int32_t selectionStart = 0;
    int32_t selectionEnd = 0;
    bool refused = false; // the change made the comment too long
};
// After a change of the comment edit: previous is the text shown before,
// edited the text now, with the selection after the change (offsets into
// the text in memory).
// A comment over 64 bytes is refused (the previous text, the caret one
// back); otherwise the text is wrapped again and the caret moves over each
// line break inserted before it.
FBDCommentEdit EditFBDComment(const std::string& previous, const std::string& edited, int32_t selectionStart,
                              int32_t selectionEnd);

} // namespace qv

#pragma once
// How the text of a block or output comment row breaks into lines on screen,
// in the layout and in the cursor frame: at most 110 columns a line (111 when
// a double-byte character starts at column 109), CR LF pairs of the text
// kept, double-byte characters never split. Columns are the bytes the text
// is written in (the project's code page): a Chinese character takes two.
// The stored text never changes; the painter draws the broken copy.
#include <cstdint>
#include <string>
#include <string_view>

namespace qv {

inline constexpr int32_t kCommentLineColumns = 110;

// The text with CR LF inserted where a line breaks.
std::string BreakCommentLines(std::string_view text);
// The number of lines the text occupies (1 for an empty text).
int32_t CountWrappedLines(std::string_view text);

} // namespace qv

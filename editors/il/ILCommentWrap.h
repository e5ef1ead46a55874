#pragma once
// Cutting a line-comment text into the lines the IL grid shows, one grid
// item per line.
#include <string>
#include <string_view>
#include <vector>

namespace qv {

// The display lines of a line-comment text: a break at each "\r\n" and after
// 70 columns, a double-byte character taking two columns and never split. A
// text that ends with "\r\n" gets an empty last line. The result always holds
// CountBlockCommentLines(text) lines, so the grid and the item/row mapping
// agree on how many items a comment occupies.
std::vector<std::string> WrapLineComment(std::string_view text);

} // namespace qv

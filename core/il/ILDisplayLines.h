#pragma once
// How many lines of the IL editor a block comment takes: a line break at each
// "\r\n" and after 70 columns, a double-byte character taking two columns and
// never split.
#include <cstdint>
#include <string_view>

namespace qv {

inline constexpr int32_t kBlockCommentColumns = 70;

int32_t CountBlockCommentLines(std::string_view text);

} // namespace qv

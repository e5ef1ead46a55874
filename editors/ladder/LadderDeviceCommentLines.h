#pragma once
// How a device comment breaks into the short lines drawn under a cell: 14
// bytes a line under a label, 10 under every other element, a double-byte
// character kept whole by moving it to the next line. The bytes are those
// the comment is written in (the project's code page), so a Chinese
// character takes two.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

// The lines of a comment under a cell of that kind (2 label; 11, 12 coils
// and 15 box end; any other), each trimmed of white space on both sides.
std::vector<std::string> SplitDeviceCommentLines(std::string_view comment, int32_t cellKind);

} // namespace qv

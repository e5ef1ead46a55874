#pragma once
// The widths of the main frame's nine status panes for a client width w:
// 2w/11 and w/11 by integer division, w/22 and 3w/22 as w times the double
// value of 1/22 or 3/22, truncated. The frame sets them whenever its width
// changes.
#include <array>
#include <cstdint>

namespace qv {

std::array<int32_t, 9> StatusPaneWidths(int32_t clientWidth);

} // namespace qv

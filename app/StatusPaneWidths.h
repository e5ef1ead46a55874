#pragma once
// The widths of the main frame's nine status panes for a client width w:
// 2w/11 and w/11 by integer division, w/22 and 3w/22 as w times the double
// value of 1/22 or 3/22, truncated. The frame sets them whenever its width
// changes.
#include <array>
#include <cstdint>

namespace qv {

std::array<int32_t, 9> StatusPaneWidths(int32_t clientWidth);

// The widths the panes get when some need more than their share (needed: the
// width of what each shows, its indicator or its current text, whichever is
// wider): each pane at least its need; the file name's pane 0 gives up what
// the others take beyond their shares, down to fileNameMinimum (the width of
// its indicator), so that the panes keep within the frame.
std::array<int32_t, 9> FitStatusPaneWidths(int32_t clientWidth, const std::array<int32_t, 9>& needed,
                                           int32_t fileNameMinimum);

} // namespace qv

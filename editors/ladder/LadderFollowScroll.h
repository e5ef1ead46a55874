#pragma once
// The follow scrolling of the ladder editor while the mouse presses and
// drags: the vertical scroll position that keeps the cursor row in view and
// the horizontal one that keeps the last hit cell (or its whole comparison
// contact or box) in view.
#include <cstdint>

namespace qv {

class CLadderProgram;

struct ScrollView {
    int32_t position = 0;   // scroll position in logical units
    int32_t clientSize = 0; // client height or width
};

// The vertical scroll position after following the program's cursor row.
// cellWidth and rowSpan (2 while element comments show) give a normal row's
// pitch, the zoom a comment row's.
int32_t FollowCursorRow(const CLadderProgram& program, double zoom, int32_t cellWidth, int32_t rowSpan,
                        ScrollView view);

// The horizontal scroll position after following the cell at (row, column).
int32_t FollowHitCell(const CLadderProgram& program, int32_t row, int32_t column, int32_t cellWidth,
                      ScrollView view);

} // namespace qv

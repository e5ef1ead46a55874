#pragma once
// The ladder view's geometry as far as painting, go to and the view need it:
// the sizes at a zoom factor, the y of every row, comment line breaking, the
// row under a y and the scrollable size. Kept in one place so that the full
// layout, zoom and hit-test rules can replace it as a whole.
#include "core/ladder/CLadderProgram.h"
#include "platform/DrawGeometry.h"

#include <cstdint>
#include <string>

namespace qv {

struct LadderViewMetrics {
    double zoom = 1.0;
    int32_t cellWidth = 73;         // nearest integer to zoom x 73
    int32_t rowHeight = 94;         // trunc(cellWidth x 1.3): step numbers and printing
    int32_t pitch = 58;             // element-row pitch: 4/5 of the cell width
    int32_t commentLineHeight = 18; // nearest integer to zoom x 18
    int32_t rowSpan = 1;            // 2 while element comments are shown
};

// The sizes at the zoom; rowSpan from the program's element-comment flag.
LadderViewMetrics MakeLadderViewMetrics(double zoom, const CLadderProgram* program);

// Comment texts break into lines of at most 110 columns (111 when a
// double-byte character starts at column 109); CR LF starts a new line and
// double-byte characters are never split. The broken copy has CR LF at every
// break; the stored text never changes.
std::string BreakCommentLines(const std::string& text);
int32_t CountCommentLines(const std::string& text);

// Writes the y of every row from the program's display flags (element,
// block and output comments): hidden comment rows get -1 and a cursor on one
// moves to the next row. printYOffset is subtracted (0 on screen).
void LayoutLadderRows(CLadderProgram& program, const LadderViewMetrics& metrics, int32_t printYOffset = 0);

// The y just below the last row; -1 without rows.
int32_t LadderRowsBottom(const CLadderProgram& program, const LadderViewMetrics& metrics);
// The row under y (a point on a boundary belongs to the upper row); -1 when y
// is above the first row or below the last, or there are no rows.
int32_t LadderRowFromY(const CLadderProgram& program, const LadderViewMetrics& metrics, int32_t y);

// The scrollable size: the widest row plus margins (at least the client's
// width) by rowSlots element rows, rowSlots being the row count (at least 50)
// plus one screenful. Widens the program's column count when its rows are
// wider. Returns false, leaving size and rowSlots, when no row is wider than
// one column.
bool ComputeLadderDocumentSize(CLadderProgram& program, const LadderViewMetrics& metrics, Size client,
                               Size& size, int32_t& rowSlots);

} // namespace qv

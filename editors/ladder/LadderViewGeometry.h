#pragma once
// The geometry of a ladder view: where every row of the shown program lies
// (by the comment display flags), the scrollable size, which row, column and
// row kind lies under a point, and the scroll position that shows the
// program's cursor. The view owns one and keeps the program in the model;
// each call takes the program it works on. Coordinates are logical units,
// y downwards, row 0 at y 0.
#include "core/ladder/CLadderProgram.h"
#include "platform/DrawGeometry.h"

#include <cstdint>

namespace qv {

// Answers of the hit tests besides a column.
inline constexpr int32_t kHitCommentRow = -2;  // the point is on a comment row
inline constexpr int32_t kHitOutsideRows = -3; // no row or no cell there
inline constexpr int32_t kHitLabelColumn = -1; // the row-number margin

// A point turned into a place of the program.
struct LadderHit {
    int32_t row = -1;
    int32_t column = kHitOutsideRows;
    LadderRowKind kind = RowNormal; // meaningful only when a row was found
    bool operator==(const LadderHit&) const = default;
};

// What the view hands its scroll area.
struct LadderScrollSizes {
    Size total;           // the logical size of the drawing
    Size page;            // one page step: (w, 10 x w)
    bool set = false;     // false when the program has no used column: keep the old sizes
    bool changed = false; // the total differs from the previous one: repaint everything
};

class LadderViewGeometry {
public:
    // cellWidth and rowHeight from the shared zoom.
    LadderViewGeometry();

    // Takes cellWidth and rowHeight from the shared zoom again.
    void UpdateZoomMetrics();
    // rowSpan from the program's element-comment flag (done at every paint).
    void SetRowSpanFrom(const CLadderProgram& program);

    // Writes the y of every row: 0 for the first shown row, -1 for a hidden
    // comment row. A cursor on a hidden comment row moves to the row after it.
    void LayoutRows(CLadderProgram& program, int32_t showElementComments, int32_t showBlockComments,
                    int32_t showOutputComments);
    // LayoutRows with the program's own display flags.
    void LayoutRows(CLadderProgram& program);

    // The y just below the last row; -1 without rows.
    int32_t GetRowsBottom(const CLadderProgram& program) const;
    int32_t RowFromY(const CLadderProgram& program, int32_t y) const;
    int32_t ColumnFromX(const CLadderProgram& program, int32_t x, int32_t y) const;
    LadderHit CellFromPoint(const CLadderProgram& program, Point p) const;
    // 1 when the point lies on a cell of its row's group (or on a comment row
    // within the group's width), else 0.
    int32_t IsPointOnCell(CLadderProgram& program, Point p) const;
    // Whether the point lies below the last row (in the empty area under
    // the program).
    bool IsPointBelowRows(const CLadderProgram& program, Point p) const;

    // The scroll sizes for a client area; also raises the program's column
    // counts to the widest used column + 1. Stores the total in documentSize.
    LadderScrollSizes UpdateScrollSizes(CLadderProgram& program, Size client);
    // The same with the program's GetMaxUsedColumns already known.
    LadderScrollSizes UpdateScrollSizes(CLadderProgram& program, Size client, int32_t usedColumns);

    // The scroll position at which the program's cursor cell can be seen,
    // from the current position, the client size and the largest position.
    Point EnsureCursorVisible(const CLadderProgram& program, Point scroll, Size client,
                              Point maxScroll) const;

    int32_t rowSpan = 1; // 2 while element comments are shown
    int32_t rowSlots = 8000;
    int32_t cellWidth = 73;
    int32_t rowHeight = 94;
    Size documentSize;
    int32_t printYOffset = 0; // y of a printed page's first row; 0 on screen
};

} // namespace qv

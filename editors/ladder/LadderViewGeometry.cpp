/*
 * Places the rows of a ladder program down the page and answers hit tests and scroll questions
 * from that placement. LayoutRows writes each row's yPosition into the program itself; RowFromY,
 * GetRowsBottom and EnsureCursorVisible read it back, so a layout has to run after rows or comment
 * flags change and before these are asked. CellFromPoint joins the row and column tests, and
 * IsPointOnCell builds on it. Some methods use the stored cellWidth and rowSpan, others read the
 * shared zoom directly, so UpdateZoomMetrics and SetRowSpanFrom must be called when zoom or flags
 * change.
 */
#include "editors/ladder/LadderViewGeometry.h"

#include "core/ladder/CLadderCell.h"
#include "editors/ladder/LadderCommentLines.h"
#include "editors/ladder/LadderZoom.h"

#include <algorithm>

namespace qv {

namespace {

bool IsShown(const CLadderRow& row, int32_t showBlock, int32_t showOutput) {
    switch (row.kind) {
    case RowNormal:
        return true;
    case RowBlockComment:
        return showBlock != 0;
    case RowOutputComment:
        return showOutput != 0;
    }
    return false;
}

// A cursor on a hidden row goes to the row after it.
void MoveCursorOffHiddenRow(CLadderProgram& program, int32_t index) {
    // LayoutRows calls this while walking down the rows, so a cursor that lands on another hidden
    // row is moved again when the walk gets there: with rows 3 and 4 hidden, a cursor on 3 ends on
    // 5.
    if (program.cursorRow != index) return;
    const CLadderRow* next = program.GetRow(index + 1);
    if (!next) return; // nowhere to go: leave the cursor where it is
    program.cursorRow = index + 1;
    program.cursorColumn = next->IsNormal() ? 0 : kHitCommentRow;
    program.cursorRowKind = next->kind;
}

} // namespace

LadderViewGeometry::LadderViewGeometry() {
    UpdateZoomMetrics();
}

void LadderViewGeometry::UpdateZoomMetrics() {
    const LadderMetrics m = LadderMetricsAt(LadderZoomFactor());
    cellWidth = m.cellWidth;
    rowHeight = m.rowHeight;
}

void LadderViewGeometry::SetRowSpanFrom(const CLadderProgram& program) {
    rowSpan = program.commentDisplayFlags[0] != 0 ? 2 : 1;
}

void LadderViewGeometry::LayoutRows(CLadderProgram& program) {
    LayoutRows(program, program.commentDisplayFlags[0], program.commentDisplayFlags[1],
               program.commentDisplayFlags[2]);
}

void LadderViewGeometry::LayoutRows(CLadderProgram& program, int32_t showElementComments,
                                    int32_t showBlockComments, int32_t showOutputComments) {
    const int32_t n = int32_t(program.rows.size());
    if (n == 0) return;
    const float zoom = LadderZoomFactor();
    const int32_t lineHeight = LadderCommentLineHeight(zoom);
    const int32_t elementStep = LadderElementRowStep(zoom, showElementComments != 0);

    // The first shown row, by the program's own flags.
    int32_t first = n;
    for (int32_t i = 0; i < n; ++i) {
        CLadderRow& row = *program.rows[size_t(i)];
        if (IsShown(row, program.commentDisplayFlags[1], program.commentDisplayFlags[2])) {
            row.yPosition = 0;
            first = i;
            break;
        }
        row.yPosition = -1;
        MoveCursorOffHiddenRow(program, i);
    }
    // With no row shown, each row is already marked -1 and there is nothing to stack.
    if (first == n) return;

    auto advance = [&](const CLadderRow& row) {
        switch (row.kind) {
        case RowNormal:
            return elementStep;
        case RowBlockComment:
            return lineHeight * CountWrappedLines(row.blockCommentText);
        case RowOutputComment:
            return lineHeight;
        }
        return 0;
    };
    // nextY is where the next shown row begins. With an element step of 100 and a line height of
    // 20, a two-line block comment followed by two element rows gives the positions 0, 40 and 140.
    int32_t nextY = advance(*program.rows[size_t(first)]);
    for (int32_t i = first + 1; i < n; ++i) {
        CLadderRow& row = *program.rows[size_t(i)];
        if (!IsShown(row, showBlockComments, showOutputComments)) {
            // A hidden row hands its place on to the next row.
            row.yPosition = -1;
            MoveCursorOffHiddenRow(program, i);
            continue;
        }
        row.yPosition = nextY;
        nextY += advance(row);
    }

    // Shifts the finished layout up by printYOffset: with 500, a row at 600 moves to 100 and a row
    // at 400 stops at 0. Without the clamp a shifted row could land on -1 and read as hidden.
    for (int32_t i = first; i < n; ++i) {
        CLadderRow& row = *program.rows[size_t(i)];
        if (row.yPosition == -1) continue;
        row.yPosition = std::max(0, row.yPosition - printYOffset);
    }
}

int32_t LadderViewGeometry::GetRowsBottom(const CLadderProgram& program) const {
    if (program.rows.empty()) return -1;
    const int32_t p = LadderRowPitch(LadderCellWidth(LadderZoomFactor()));
    // The last row is measured as an element row whatever its kind: y 400 with a pitch of 60 and a
    // rowSpan of 2 gives 520.
    return program.rows.back()->yPosition + rowSpan * p;
}

int32_t LadderViewGeometry::RowFromY(const CLadderProgram& program, int32_t y) const {
    const int32_t n = int32_t(program.rows.size());
    if (n == 0 || y < 0 || y > GetRowsBottom(program)) return -1;
    if (n == 1) return 0;
    int32_t result = -1;
    for (int32_t i = 0; i < n; ++i) {
        const CLadderRow& row = *program.rows[size_t(i)];
        if (row.yPosition == -1) continue;
        // The last row has no lower neighbour to bound it, so it becomes the answer when no pair
        // of rows above enclosed y. The check against GetRowsBottom has already limited y from
        // below.
        if (i == n - 1) {
            result = i;
            continue;
        }
        // A point on the boundary belongs to the upper row.
        for (int32_t j = i + 1; j < n; ++j) {
            const int32_t nextY = program.rows[size_t(j)]->yPosition;
            // A hidden row has no usable y, so the lower bound comes from the first shown row
            // after it.
            if (nextY == -1) continue;
            if (row.yPosition <= y && y <= nextY) return i;
            break;
        }
    }
    return result;
}

int32_t LadderViewGeometry::ColumnFromX(const CLadderProgram& program, int32_t x, int32_t y) const {
    if (program.rows.empty() || x < 0 || y < 0) return kHitOutsideRows;
    const int32_t row = RowFromY(program, y);
    if (row < 0) return kHitOutsideRows;
    const int32_t cells = program.GetRowCellCount(row);
    if (cells <= 0) return kHitOutsideRows;
    // The cell count includes the label cell, so the last column is cells - 2 and its right edge
    // lies 2.3 widths further. For 12 cells of width 73 the limit is 897.
    if (x > int32_t((cells - 2 + 2.3) * cellWidth)) return kHitOutsideRows;
    const int32_t margin = LadderLeftMargin(cellWidth);
    if (x <= margin) return kHitLabelColumn;
    if (y == 0) return kHitOutsideRows;
    // Integer division maps a cell's whole width to one column: with a margin of 94 and a width of
    // 73, x 166 is column 0 and x 167 is column 1.
    return (x - margin) / cellWidth;
}

LadderHit LadderViewGeometry::CellFromPoint(const CLadderProgram& program, Point p) const {
    LadderHit hit;
    hit.row = RowFromY(program, p.y);
    const CLadderRow* row = hit.row >= 0 ? program.GetRow(hit.row) : nullptr;
    if (!row) return hit;
    hit.kind = row->kind;
    hit.column = row->IsNormal() ? ColumnFromX(program, p.x, p.y) : kHitCommentRow;
    return hit;
}

int32_t LadderViewGeometry::IsPointOnCell(CLadderProgram& program, Point p) const {
    const LadderHit hit = CellFromPoint(program, p);
    // The hit codes are ordered for this comparison: kHitOutsideRows (-3) is dropped, while
    // comment rows (-2) and the label column (-1) go on.
    if (hit.column < kHitCommentRow || hit.row < 0) return 0;
    const int32_t group = program.FindRowGroup(hit.row);
    if (group < 0) return 0;
    // The model answers the widest row's cell count; its last column is two less.
    const int32_t cells = program.GetGroupMaxColumns(group);
    const int32_t widestColumn = cells < 0 ? cells : cells - 2;
    if (widestColumn < -1) return 0;
    if (hit.kind == RowNormal) return hit.column <= widestColumn ? 1 : 0;
    // A comment row has no columns to compare, so the right edge of the group's widest row
    // decides: column 10 at width 73 reaches x 897.
    return p.x <= int32_t((widestColumn + 2.3) * cellWidth) ? 1 : 0;
}

bool LadderViewGeometry::IsPointBelowRows(const CLadderProgram& program, Point p) const {
    return !program.rows.empty() && p.y > GetRowsBottom(program);
}

LadderScrollSizes LadderViewGeometry::UpdateScrollSizes(CLadderProgram& program, Size client) {
    return UpdateScrollSizes(program, client, program.GetMaxUsedColumns());
}

LadderScrollSizes LadderViewGeometry::UpdateScrollSizes(CLadderProgram& program, Size client,
                                                        int32_t usedColumns) {
    LadderScrollSizes sizes;
    const int32_t m = usedColumns;
    if (m > 0) {
        const int32_t w = LadderCellWidth(LadderZoomFactor());
        const int32_t span = program.commentDisplayFlags[0] != 0 ? 2 : 1;
        const int32_t p = LadderRowPitch(cellWidth);
        Size total;
        total.cx = std::max(int32_t((m + 3.3) * w), client.cx);
        // Reserves at least 50 row slots. A program of 10 rows gets 50; one of 60 rows in a client
        // 600 high with a pitch of 60 gets 70.
        rowSlots = program.rowCount;
        if (rowSlots < 50)
            rowSlots = 50;
        else if (p > 0)
            rowSlots += client.cy / p; // a screenful of empty rows below the program
        total.cy = p * rowSlots * span;
        sizes.total = total;
        sizes.page = {w, 10 * w};
        sizes.set = true;
        // The comparison has to come before documentSize is overwritten, or changed would never be
        // true.
        sizes.changed = total != documentSize;
        documentSize = total;
    }
    // The column counts are raised here but not lowered, and this also happens when no sizes were
    // set because m is 0.
    if (m + 1 > program.maxColumns) {
        program.maxColumns = m + 1;
        program.pendingColumns = m + 1;
    }
    return sizes;
}

Point LadderViewGeometry::EnsureCursorVisible(const CLadderProgram& program, Point scroll, Size client,
                                              Point maxScroll) const {
    const LadderHit top = CellFromPoint(program, scroll);
    const LadderHit bottom = CellFromPoint(program, {scroll.x + client.cx, scroll.y + client.cy});
    const int32_t t = top.row, b = bottom.row, c = program.cursorRow;
    const CLadderRow* cursorRow = program.GetRow(c);
    const int32_t cursorY = cursorRow ? cursorRow->yPosition : scroll.y;
    const int32_t p = LadderRowPitch(LadderCellWidth(LadderZoomFactor()));

    Point pos = scroll;
    // The order of the tests matters: the bottom visible row is checked first, then rows beyond
    // it, then rows at or above the top. A cursor strictly between top and bottom keeps the
    // present y. A bottom of -1 means that the corner missed the rows, so it cannot serve as a
    // limit.
    if (c == b)
        pos.y = scroll.y + rowSpan * p; // the cursor is on the last visible row: one row further
    else if (b != -1 && c > b)
        pos.y = cursorY;
    else if (c <= t || t == -1)
        pos.y = cursorY;

    const int32_t column = program.cursorColumn;
    // The right edge of the cursor's cell: column 4 at width 73 ends at 459. Scrolling to column *
    // cellWidth (292) leaves 1.3 widths of the drawing visible to the left of the cell.
    const int32_t right = int32_t((column + 1) * cellWidth + cellWidth * 1.3);
    if (column == kHitLabelColumn)
        pos.x = 0;
    else if (right > scroll.x + client.cx || right - cellWidth <= scroll.x)
        pos.x = column * cellWidth;
    // std::clamp needs an upper bound no smaller than the lower one, so a negative maximum is
    // raised to 0 first.
    pos.x = std::clamp(pos.x, 0, std::max(0, maxScroll.x));
    pos.y = std::clamp(pos.y, 0, std::max(0, maxScroll.y));
    return pos;
}

} // namespace qv

/*
 * Works out new scroll positions that keep the cursor row or a hit cell in view and leaves
 * applying them to the caller. FollowCursorRow goes by the row's stored y and shifts by one row
 * pitch; FollowHitCell goes by columns and shifts by whole cell widths, treating a comparison or
 * box as one piece. Both hand back the given position when there is no such row or cell.
 */
#include "editors/ladder/LadderFollowScroll.h"

#include "core/ladder/CLadderProgram.h"
#include "core/ladder/edit/LadderCellEditing.h"

#include <cmath>

namespace qv {

namespace {

// Left and right edge of column c; the label column starts at 0.
int32_t CellLeft(int32_t column, int32_t w) {
    return column < 0 ? 0 : int32_t((column + 1.3) * w);
}
int32_t CellRight(int32_t column, int32_t w) {
    return int32_t((column + 2.3) * w);
}

} // namespace

int32_t FollowCursorRow(const CLadderProgram& program, double zoom, int32_t cellWidth, int32_t rowSpan,
                        ScrollView view) {
    const CLadderRow* row = program.GetRow(program.cursorRow);
    if (!row) return view.position;
    const int32_t pitch = row->IsComment() ? int32_t(std::lround(zoom * 18)) : (4 * cellWidth / 5) * rowSpan;
    const int32_t y = row->yPosition;
    int32_t s = view.position;
    // With w = 100 and rowSpan 1 the pitch is 80; a row at y = 160 in a view 200 high at position
    // 0 ends at 240, past the edge, so the view moves to 80.
    if (y < s + view.clientSize && s + view.clientSize <= y + pitch) s += pitch;
    if (y <= s + pitch / 5 && y + pitch > s && row->rowNumber > 0) s -= pitch;
    return s < 0 ? 0 : s;
}

int32_t FollowHitCell(const CLadderProgram& program, int32_t rowNumber, int32_t column, int32_t w,
                      ScrollView view) {
    const CLadderRow* row = program.GetRow(rowNumber);
    if (!row || row->IsComment() || row->cells.empty()) return view.position;
    const CLadderCell* cell = row->GetCellAt(column);
    if (!cell) return view.position;
    const int32_t x = view.position;
    const int32_t visibleEnd = x + view.clientSize;

    if (IsCompareCellKind(cell->kind) || IsBoxCellKind(cell->kind)) {
        const int32_t head = program.ElementHeadColumn(*row, column);
        const LadderCellKind endKind = IsCompareCellKind(cell->kind) ? CellCompareEnd : CellBoxEnd;
        // Cell indexes run one ahead of columns, since the label column is -1: hence head + 1
        // going in and - 1 coming out.
        const int32_t end = ElementEndIndex(*row, head + 1, endKind) - 1;
        const int32_t left = CellLeft(head, w);
        const int32_t right = CellRight(end, w);
        if (left <= x && right >= visibleEnd) return x;
        // With w = 100, x = 0, a width of 500 and a right edge at 730, 230 / 100 + 1 = 3 widths,
        // so the view goes to 300.
        if (right > visibleEnd) return x + w * ((right - view.clientSize - x) / w + 1);
        if (x > left) {
            const int32_t moved = x - w * ((x - left) / w + 1);
            return moved < 0 ? 0 : moved;
        }
        return x;
    }

    const int32_t left = CellLeft(column, w);
    const int32_t right = column < 0 ? int32_t(1.3 * w) : CellRight(column, w);
    if (left < visibleEnd && right >= visibleEnd) return x + w;
    if (left < x && x < right) return column < 0 || x - w < 0 ? 0 : x - w;
    return x;
}

} // namespace qv

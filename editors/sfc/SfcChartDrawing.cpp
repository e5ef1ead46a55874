/*
 * Paints the chart view: background, numbers, grid, selected empty cells, elements and cursor, in
 * that order, so later parts cover earlier ones. The layout is applied to the chart first and
 * returned on every path, and it supplies the pitch and margins used throughout. Work is limited
 * to the exposed area by skipping rows, columns and cells outside it.
 */
#include "editors/sfc/SfcChartDrawing.h"

#include "core/sfc/CSFCChart.h"
#include "core/sfc/CSFCElement.h"
#include "core/sfc/CSFCRow.h"
#include "editors/sfc/CSFCPainter.h"

#include <algorithm>
#include <cstdio>

namespace qv {

namespace {

// Rectangles that only touch do not meet: 0 to 10 and 10 to 20 share no pixel.
bool SfcRectsMeet(const Rect& a, const Rect& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

std::string SfcNumberText(int32_t n) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", n);
    return text;
}

} // namespace

// Measures with the font already selected in dc, so the caller sets it first. Alignment 2 ends the
// text at the right edge: a text 14 wide in a band from 0 to 18 starts at 4. A wider text begins
// left of the rectangle.
void DrawSfcTextInRect(DrawContext& dc, const std::string& text, const Rect& rect, int32_t alignment) {
    const Size size = dc.GetTextExtent(text);
    int32_t x = rect.left;
    if (alignment == 1) x = rect.left + (rect.right - size.cx - rect.left) / 2;
    if (alignment == 2) x = rect.right - size.cx;
    const int32_t y = rect.top + (rect.bottom - size.cy - rect.top) / 2;
    dc.TextOut({x, y}, text);
}

SfcChartLayout DrawSfcChart(DrawContext& dc, CSFCChart& chart, CSFCPainter& painter,
                            const SfcChartPaint& paint) {
    const SfcChartLayout layout = ApplySfcChartLayout(chart, paint.gridColumns, paint.gridRows);
    const int32_t cw = layout.cellPitchX;
    const int32_t ch = layout.cellPitchY;
    const Rect whole{-1, -1, std::max(layout.totalWidth, paint.client.right) + 1,
                     std::max(layout.totalHeight, paint.client.bottom) + 1};
    // An empty exposed area means paint everything.
    const Rect area = paint.exposed.IsEmpty() ? whole : paint.exposed;

    SavedDrawState saved(dc);
    dc.SetTextColour(Rgb(0, 0, 0));
    dc.FillRect({std::max(whole.left, area.left), std::max(whole.top, area.top),
                 std::min(whole.right, area.right), std::min(whole.bottom, area.bottom)},
                Rgb(255, 255, 255));
    dc.SetBrush(Brush{true});

    // A locked chart shows only its text, starting at the middle of the client area; the rows'
    // positions are not updated on this path.
    if (paint.locked) {
        dc.SetPen(Pen{PenStyle::Solid, 1, Rgb(0, 0, 0)});
        dc.SetBackgroundMode(BackgroundMode::Transparent);
        dc.SetTextColour(kSfcLockedTextColour);
        dc.SetFont(painter.labelFont);
        dc.TextOut(
            {(paint.client.left + paint.client.right) / 2, (paint.client.top + paint.client.bottom) / 2},
            paint.lockedText);
        return layout;
    }

    // Rows and columns that meet the exposed area.
    const int32_t firstRow = std::clamp((area.top - layout.topMargin) / std::max(ch, 1), 0, paint.gridRows);
    const int32_t lastRow =
        std::clamp((area.bottom - layout.topMargin) / std::max(ch, 1) + 1, 0, paint.gridRows);
    const int32_t firstColumn =
        std::clamp((area.left - layout.leftMargin) / std::max(cw, 1), 0, paint.gridColumns);
    const int32_t lastColumn =
        std::clamp((area.right - layout.leftMargin) / std::max(cw, 1) + 1, 0, paint.gridColumns);

    dc.SetFont(painter.labelFont);
    if (paint.numbers && area.top < layout.topMargin)
        for (int32_t n = std::max(firstColumn, 1); n <= lastColumn; ++n)
            dc.TextOut({layout.leftMargin + cw / 2 + (n - 1) * cw, 1}, SfcNumberText(n));

    // The dotted grid and the row numbers.
    dc.SetPen(Pen{PenStyle::Dot, 1, kSfcGridColour});
    // RowY counts rows from 1, hence the added 1 to the index.
    const int32_t gridTop = std::max(layout.topMargin, layout.RowY(firstRow + 1));
    const int32_t gridBottom = std::min(layout.topMargin + ch * paint.gridRows, layout.RowY(lastRow + 1) + 1);
    for (int32_t k = firstColumn; k <= lastColumn; ++k)
        dc.DrawLine({layout.leftMargin + k * cw, gridTop}, {layout.leftMargin + k * cw, gridBottom});
    for (int32_t k = firstRow; k <= lastRow; ++k) {
        const int32_t y = layout.topMargin + k * ch;
        dc.DrawLine({layout.leftMargin, y}, {layout.leftMargin + cw * paint.gridColumns, y});
        // There is one more grid line than rows, so the last line gets no number.
        if (paint.numbers && k < paint.gridRows && area.left < layout.leftMargin)
            DrawSfcTextInRect(dc, SfcNumberText(k + 1), {0, y, layout.leftMargin - 2, y + ch}, 2);
    }
    if (paint.selection)
        for (const SFCSelectionEntry& entry : *paint.selection) {
            // A cell with an element is left to the painter, which fills it when the element is
            // selected.
            if (entry.element) continue;
            const Rect cell = layout.CellRect(entry.row, entry.column);
            if (!SfcRectsMeet(cell, area)) continue;
            dc.SetPen(Pen{PenStyle::Solid, 1, kSfcSelectionColour});
            dc.SetBrush(Brush{false, kSfcSelectionColour});
            dc.DrawRectangle(cell);
            dc.SetBrush(Brush{true});
        }

    chart.UpdateJumpTargets();
    for (CSFCRow* row : chart.Rows()) {
        // Set before the visibility test and before GetRect, which takes the element's top from
        // it; rows out of sight get their position too.
        row->yPosition = layout.RowY(row->number);
        if (row->yPosition >= area.bottom || row->yPosition + ch <= area.top) continue;
        dc.SetFont(painter.labelFont);
        for (const auto& element : row->Elements())
            if (SfcRectsMeet(element->GetRect(), area)) element->Draw(dc, painter);
    }

    // The outline appears only for an empty cell with nothing selected. It reaches one pixel past
    // the cell on the right and bottom, so the test against the area uses that larger size.
    if ((!paint.selection || paint.selection->empty()) && !paint.cursorHasElement) {
        const Rect cell = layout.CellRect(paint.cursorRow, paint.cursorColumn);
        if (!SfcRectsMeet({cell.left, cell.top, cell.right + 1, cell.bottom + 1}, area)) return layout;
        dc.SetPen(Pen{PenStyle::Solid, 1, kSfcCursorColour});
        dc.SetBrush(Brush{true});
        dc.DrawRectangle({cell.left, cell.top, cell.right + 1, cell.bottom + 1});
    }
    return layout;
}

} // namespace qv

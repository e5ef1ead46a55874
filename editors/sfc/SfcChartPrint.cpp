#include "editors/sfc/SfcChartPrint.h"

#include "core/services/ResourceStrings.h"
#include "core/sfc/CSFCChart.h"
#include "core/sfc/CSFCElement.h"
#include "core/sfc/CSFCRow.h"
#include "editors/sfc/CSFCPainter.h"
#include "editors/sfc/SfcChartDrawing.h"
#include "print/PageBandText.h"

#include <algorithm>

namespace qv {

namespace {

constexpr double kSfcInchesPerMm = 0.03937007874015748;
constexpr int32_t kSfcPrintLeft = 30;
constexpr int32_t kSfcPrintTop = 16;
constexpr int32_t kSfcPrintMinColumns = 7;
// Room between the texts of the band above the rows and the first row.
constexpr int32_t kSfcBandTextGap = 4;
// "页码#" in a band field stands for the page number; "页码" precedes it.
constexpr int32_t kSfcPageNumberField = 61624;
constexpr int32_t kSfcPageNumberLabel = 61638;

} // namespace

SfcPrintLayout MakeSfcPrintLayout(const CSFCChart& chart, const SfcPrintPageSetup& setup) {
    SfcPrintLayout layout;
    layout.gridColumns = std::max(chart.GetLastColumn(), kSfcPrintMinColumns);
    layout.bandMm = setup.pageHeightMm / 50;
    const auto usableMm = int32_t(int32_t(float(setup.pageHeightMm) - setup.topMarginCm * 10.0f) -
                                  setup.bottomMarginCm * 10.0f) -
                          2 * layout.bandMm;
    const auto usablePx = int32_t(setup.dpiY * usableMm * kSfcInchesPerMm);
    const int32_t windowWidth = layout.gridColumns * chart.cellWidth + kSfcPrintLeft;
    const auto pagePx = int32_t(setup.dpiX * setup.pageWidthMm * kSfcInchesPerMm);
    layout.scale = double(pagePx) / double(windowWidth);
    layout.pageWidth = windowWidth;
    layout.bandHeight = int32_t(int32_t(layout.bandMm * setup.dpiY * kSfcInchesPerMm) / layout.scale);
    // The texts of the band above the rows stand at its top; where they are
    // taller than the band the rows start lower, so that the chart begins
    // below them, and the page holds fewer rows.
    layout.rowsTop = kSfcPrintTop + std::max(0, setup.bandTextHeight + kSfcBandTextGap - layout.bandHeight);
    layout.rowsPerPage =
        std::max(1, (int32_t(usablePx / layout.scale) - (layout.rowsTop - kSfcPrintTop)) / chart.cellHeight);
    layout.pageCount = chart.GetLastRowNumber() / layout.rowsPerPage + 1;
    layout.rowsOriginY =
        int32_t(int32_t(setup.topMarginCm * 10.0f + float(layout.bandMm)) * setup.dpiY * kSfcInchesPerMm);
    return layout;
}

Font SfcBandFont() {
    return Font{"Courier New", 18, 400};
}

std::string SfcBandText(const std::string& text, int32_t page) {
    if (!IsResourceStringOfAnyLanguage(text, kSfcPageNumberField)) return text;
    return ResourceString(kSfcPageNumberLabel) + std::to_string(page);
}

void DrawSfcPrintPage(DrawContext& dc, CSFCChart& chart, CSFCPainter& painter, const SfcPrintLayout& layout,
                      const SfcPrintPageSetup& setup, int32_t page, bool locked,
                      const SfcPrintCursor& cursor) {
    if (locked) return;
    SavedDrawState saved(dc);
    chart.leftMargin = kSfcPrintLeft;
    chart.topMargin = layout.rowsTop;
    const int32_t first = (page - 1) * layout.rowsPerPage + 1;
    const int32_t last = page * layout.rowsPerPage;
    const int32_t offset = (page - 1) * layout.rowsPerPage * chart.cellHeight;

    // The bands above and below the rows, white under their texts. They are
    // drawn first, so that the rows are drawn whole over them.
    dc.SetFont(SfcBandFont());
    dc.SetPen(Pen{PenStyle::Solid, 1, Rgb(255, 255, 255)});
    dc.SetBrush(Brush{false, Rgb(255, 255, 255)});
    dc.SetTextColour(Rgb(0, 0, 0));
    const int32_t right = layout.pageWidth;
    const int32_t xs[3] = {0, right / 2, right / 4 * 3};
    const int32_t upper = kSfcPrintTop - layout.bandHeight;
    dc.DrawRectangle({0, upper, right, upper + layout.bandHeight});
    const PageBand band{0, right};
    const auto bandText = [&dc, &xs, &band, page](size_t slot, const std::string& slotText, int32_t y) {
        if (slotText.empty()) return;
        DrawPageBandText(dc, SfcBandFont(), band, slot, xs[slot], y, SfcBandText(slotText, page));
    };
    for (size_t i = 0; i < 3; ++i)
        bandText(i, setup.header[i], upper);
    const int32_t lower = layout.rowsPerPage * chart.cellHeight + layout.rowsTop;
    dc.DrawRectangle({0, lower, right, lower + layout.bandHeight});
    for (size_t i = 0; i < 3; ++i)
        bandText(i, setup.footer[i], lower);

    chart.MarkJumpTargets();
    for (CSFCRow* row : chart.Rows()) {
        if (row->number < first || row->number > last) continue;
        row->yPosition = (row->number - 1) * chart.cellHeight - offset + layout.rowsTop;
        dc.SetFont(painter.labelFont);
        for (const auto& element : row->Elements())
            element->Draw(dc, painter);
    }
    if (!cursor.selection && !cursor.hasElement && cursor.row >= first && cursor.row <= last) {
        const int32_t left = kSfcPrintLeft + (cursor.column - 1) * chart.cellWidth;
        const int32_t top = (cursor.row - 1) * chart.cellHeight - offset + layout.rowsTop;
        dc.SetPen(Pen{PenStyle::Solid, 1, kSfcCursorColour});
        dc.SetBrush(Brush{true});
        dc.DrawRectangle({left, top, left + chart.cellWidth + 1, top + chart.cellHeight + 1});
    }
    dc.SetBrush(Brush{true});
}

} // namespace qv

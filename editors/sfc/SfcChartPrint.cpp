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
    // The footer's texts stand from the end of the rows down.
    const int32_t footerRoom =
        std::max(0, setup.footerTextHeight - std::max(layout.bandHeight, setup.bandLineHeight));
    layout.rowsPerPage =
        std::max(1, (int32_t(usablePx / layout.scale) - (layout.rowsTop - kSfcPrintTop) - footerRoom) /
                        chart.cellHeight);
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

namespace {

PageBandPoints SfcBandPoints(int32_t pageWidth) {
    return {0, pageWidth / 2, pageWidth / 4 * 3};
}

} // namespace

void MeasureSfcBandTexts(DrawContext& dc, const SfcPrintLayout& layout, SfcPrintPageSetup& setup) {
    SavedDrawState saved(dc);
    const PageBand band{0, layout.pageWidth};
    const PageBandPoints xs = SfcBandPoints(layout.pageWidth);
    setup.bandLineHeight = PageBandLineHeight(dc, SfcBandFont());
    setup.bandTextHeight =
        PageBandTextHeight(dc, SfcBandFont(), band, xs, PageBandTextsOf(setup.header, 1, SfcBandText));
    setup.footerTextHeight =
        PageBandTextHeight(dc, SfcBandFont(), band, xs, PageBandTextsOf(setup.footer, 1, SfcBandText));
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
    const PageBand band{0, right};
    const PageBandPoints xs = SfcBandPoints(right);
    // Each band's white ground reaches under its texts where they wrap.
    const int32_t upper = kSfcPrintTop - layout.bandHeight;
    dc.DrawRectangle({0, upper, right, upper + std::max(layout.bandHeight, setup.bandTextHeight)});
    DrawPageBand(dc, SfcBandFont(), band, xs, upper, PageBandTextsOf(setup.header, page, SfcBandText));
    const int32_t lower = layout.rowsPerPage * chart.cellHeight + layout.rowsTop;
    dc.DrawRectangle({0, lower, right, lower + std::max(layout.bandHeight, setup.footerTextHeight)});
    DrawPageBand(dc, SfcBandFont(), band, xs, lower, PageBandTextsOf(setup.footer, page, SfcBandText));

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

#include "editors/ladder/LadderPrintPage.h"

#include "core/services/ResourceStrings.h"
#include "document/PrintSettings.h"
#include "editors/ladder/CLadderCellPainter.h"
#include "editors/ladder/LadderViewPainter.h"
#include "editors/ladder/LadderZoom.h"
#include "editors/ladder/ScaledDrawContext.h"
#include "print/PageBandText.h"

#include <algorithm>
#include <cstdio>

namespace qv {
namespace {

constexpr int32_t kPageNumberField = 61682; // "页码#"
constexpr int32_t kPageNumberText = 62712;  // "页码 %d"
constexpr int32_t kHeaderFontHeight = 18;
constexpr int32_t kRailPenWidth = 2;

const Colour kBlack = Rgb(0, 0, 0);
const Colour kWhite = Rgb(255, 255, 255);

// A page is laid out and drawn at zoom 1.0, whatever the views show; their
// shared zoom comes back when the page is done.
class PrintZoom {
public:
    PrintZoom() : m_saved(LadderZoomFactor()) { SetLadderZoomFactor(1.0f); }
    ~PrintZoom() { SetLadderZoomFactor(m_saved); }
    PrintZoom(const PrintZoom&) = delete;
    PrintZoom& operator=(const PrintZoom&) = delete;

private:
    float m_saved;
};

// The view's cell painter as it draws on paper. A copy, so the screen's
// painter keeps its pen, font and element state.
CLadderCellPainter PrintCellPainter(const LadderPrintPageInput& in) {
    CLadderCellPainter cells = in.painter != nullptr ? *in.painter : CLadderCellPainter();
    cells.pen = {PenStyle::Solid, 2, kBlack};
    cells.cellFont = LadderCellFont(1.0f, in.screenDpiY, 700);
    cells.commentWeight = 700;
    cells.printerContext = true;
    cells.operandIndex = 0;
    cells.isAscBox = 0;
    cells.wideValues = 0;
    cells.floatValues = 0;
    cells.boxMnemonic.clear();
    return cells;
}

void DrawStepNumbers(DrawContext& dc, const LadderPrintPageInput& in, const Font& cellFont, int32_t first,
                     int32_t last) {
    SavedDrawState saved(dc);
    dc.SetPen({PenStyle::Solid, 0, kBlack});
    dc.SetFont(cellFont);
    dc.SetTextColour(kBlack);
    dc.SetBackgroundMode(BackgroundMode::Transparent);
    const LadderMetrics m = LadderMetricsAt(1.0f);
    const auto x = int32_t(m.rowHeight * 8.0 / 13.0 - 1.0);
    for (const PrintStepEntry& entry : *in.steps) {
        if (entry.row < first || entry.row > last) continue;
        // A step beside a comment row belongs to the element row below it.
        const CLadderRow* row = in.rows->GetRow(entry.row);
        for (int32_t n = entry.row; row != nullptr && !row->IsNormal();)
            row = in.rows->GetRow(++n);
        if (row == nullptr) continue;
        dc.TextOut({x, row->yPosition + 4 * m.cellWidth / 10}, PrintStepText(entry.step));
    }
}

// The owner of an SFC ladder block: its number in a frame shaped by its kind.
void DrawOwnerSymbol(DrawContext& dc, const LadderPrintTitle& title, const Rect& rect) {
    if (title.kind != 0 && title.kind != 1 && title.kind != 2 && title.kind != 22) return;
    SavedDrawState saved(dc);
    dc.SetPen({PenStyle::Solid, 1, kBlack});
    dc.SetBrush({true, kWhite});
    const std::string label = "S" + title.number;
    const int32_t h = rect.Height();
    if (title.kind == 2) {
        // A transition: a bar across a short vertical line.
        const int32_t x = rect.left + h;
        dc.DrawLine({x, rect.top}, {x, rect.bottom});
        dc.DrawLine({x - h / 2, rect.top + h / 2}, {x + h / 2 + 1, rect.top + h / 2});
        dc.TextOut({x + h, rect.top}, label);
        return;
    }
    const Rect box{rect.left, rect.top, std::min(rect.right, rect.left + 3 * h), rect.bottom};
    dc.DrawRectangle(box);
    if (title.kind == 0) dc.DrawRectangle({box.left + 2, box.top + 2, box.right - 2, box.bottom - 2});
    dc.DrawText(title.kind == 22 ? "LAD" : label, box,
                TextFormat::Center | TextFormat::VCenter | TextFormat::SingleLine);
    if (title.kind == 22) dc.TextOut({box.right + 4, box.top}, label);
}

// The band's font: a sans serif (the Swiss family) that holds Chinese and
// Latin letters.
Font LadderBandFont() {
    Font font;
    font.face = "SimHei";
    font.height = kHeaderFontHeight;
    font.width = 11;
    font.weight = 400;
    return font;
}

// The slots of a band span the window, between the margins.
PageBand LadderBand(const LadderPrintGeometry& g) {
    return {0, g.windowWidth};
}

PageBandPoints LadderBandPoints(const LadderPrintGeometry& g) {
    return {0, g.windowWidth / 2, 3 * (g.windowWidth / 4)};
}

} // namespace

std::string PrintSlotTextForPage(const std::string& text, int32_t page) {
    if (!IsResourceStringOfAnyLanguage(text, kPageNumberField)) return text;
    const std::string format = ResourceString(kPageNumberText);
    std::string out(format.size() + 16, '\0');
    const int n = std::snprintf(out.data(), out.size(), format.c_str(), page);
    out.resize(size_t(std::max(n, 0)));
    return out;
}

std::string PrintStepText(int32_t step) {
    char text[16];
    std::snprintf(text, sizeof text, "%.4d", step);
    return text;
}

void ReserveLadderBandText(DrawContext& device, const PrintSettings& settings, LadderPrintGeometry& g) {
    // The page numbers of the first page stand for every page's.
    ScaledDrawContext dc(device, g.scaleX, g.scaleY, g.origin);
    SavedDrawState saved(dc);
    const Font font = LadderBandFont();
    const PageBand band = LadderBand(g);
    const PageBandPoints xs = LadderBandPoints(g);
    ReserveLadderBandRoom(
        g, PageBandLineHeight(dc, font),
        PageBandTextHeight(dc, font, band, xs, PageBandTextsOf(settings.szHeader, 1, PrintSlotTextForPage)),
        PageBandTextHeight(dc, font, band, xs, PageBandTextsOf(settings.szFooter, 1, PrintSlotTextForPage)));
}

void DrawLadderPrintPage(DrawContext& device, const LadderPrintPageInput& in) {
    const PrintZoom zoom;
    const LadderPrintGeometry& g = in.geometry;
    ScaledDrawContext dc(device, g.scaleX, g.scaleY, g.origin);
    SavedDrawState saved(dc);
    CLadderProgram& rows = *in.rows;

    // The rows go through the view's row painters; the print rows carry the
    // comment display flags of the settings, and the layout moves them up so
    // that the page's first row is at the top (rows above end at 0).
    CLadderCellPainter cells = PrintCellPainter(in);
    LadderViewPainter painter(cells);
    painter.commentWeight = cells.commentWeight;
    painter.deviceComments = in.projectComments;
    painter.specialNotes = in.specialComments;
    painter.Geometry().printYOffset = in.slice.yOffset;
    if (!painter.Prepare(rows, 1.0)) return;

    const auto size = int32_t(rows.rows.size());
    const int32_t first = in.firstRow + in.slice.pageFirstOffset;
    const int32_t last = std::min({in.firstRow + in.slice.pageLastOffset, in.lastRow, size - 1});
    if (first < 0 || first >= size) return;

    dc.SetTextColour(kBlack);
    dc.SetBackgroundMode(BackgroundMode::Transparent);
    DrawStepNumbers(dc, in, cells.cellFont, first, last);

    dc.SetFont(cells.cellFont);
    // An output comment keeps a character's width clear of the right rail,
    // which is drawn 2 units wide here.
    const int32_t outputCommentGap = kRailPenWidth / 2 + dc.GetTextMetrics().averageCharWidth;
    for (int32_t i = first; i <= last; ++i) {
        const CLadderRow& row = *rows.rows[size_t(i)];
        if (row.IsNormal())
            painter.DrawElementRow(dc, rows, row);
        else if (row.kind == RowOutputComment && row.yPosition != -1)
            painter.DrawOutputCommentRow(dc, rows, row, outputCommentGap);
    }

    const LadderMetrics m = LadderMetricsAt(1.0f);
    const int32_t w = m.cellWidth;
    const int32_t y0 = rows.rows[size_t(first)]->yPosition;
    const int32_t y1 = y0 + m.rowPitch * in.linesPerPage + w / 2;
    const auto x0 = int32_t(1.3 * w);
    const auto x1 = int32_t(x0 + 10 * w);
    dc.SetPen({PenStyle::Solid, kRailPenWidth, kBlack});
    dc.DrawLine({x0, y0}, {x0, y1});
    dc.DrawLine({x1, y0}, {x1, y1});

    dc.SetFont(cells.cellFont);
    for (int32_t i = first; i <= last; ++i) {
        const CLadderRow& row = *rows.rows[size_t(i)];
        if (row.yPosition == -1) continue;
        if (row.kind == RowBlockComment)
            painter.DrawCommentRow(dc, rows, row);
        else if (row.IsNormal())
            painter.DrawVerticalLinks(dc, rows, row);
    }
    // Links that run down from the previous page into this one.
    if (in.page > 1 && first > 0) {
        const CLadderRow& above = *rows.rows[size_t(first - 1)];
        if (above.IsNormal() && above.yPosition != -1) painter.DrawVerticalLinks(dc, rows, above);
    }

    const Font font = LadderBandFont();
    dc.SetFont(font);
    dc.SetTextColour(kBlack);
    const int32_t gap = g.gap;
    // The header ends a gap above the rows, so it never runs into a block
    // comment on the page's first row; a header wrapped onto more lines
    // starts higher, where the geometry has moved the rows down to make room.
    const int32_t headerBottom = y0 - (in.sfcBlock ? 2 * gap : gap);
    const int32_t headerY = headerBottom - kHeaderFontHeight - g.headerExtra;
    const Rect paper = g.PaperRect();
    dc.FillRect({0, headerY, paper.right, headerBottom}, kWhite);
    DrawPageBand(dc, font, LadderBand(g), LadderBandPoints(g), headerY,
                 PageBandTextsOf(in.settings->szHeader, in.page, PrintSlotTextForPage));
    const auto footerY = int32_t(y0 + m.rowPitch * in.linesPerPage + 36.5);
    if (footerY < paper.bottom) dc.FillRect({0, footerY, paper.right, paper.bottom}, kWhite);
    DrawPageBand(dc, font, LadderBand(g), LadderBandPoints(g), footerY,
                 PageBandTextsOf(in.settings->szFooter, in.page, PrintSlotTextForPage));

    if (in.sfcBlock) DrawOwnerSymbol(dc, in.title, {0, y0 - gap, g.windowWidth / 5, y0});
}

} // namespace qv

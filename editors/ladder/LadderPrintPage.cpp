#include "editors/ladder/LadderPrintPage.h"

#include "core/ladder/LadderCellPainter.h"
#include "core/services/ResourceStrings.h"
#include "document/PrintSettings.h"
#include "editors/ladder/ScaledDrawContext.h"

#include <algorithm>
#include <cstdio>

namespace qv {
namespace {

constexpr int32_t kPageNumberField = 61682; // "页码#"
constexpr int32_t kPageNumberText = 62712;  // "页码 %d"
constexpr int32_t kCellWidth = 73;          // the cell width at zoom 1.0
constexpr int32_t kHeaderFontHeight = 18;

const Colour kBlack = Rgb(0, 0, 0);
const Colour kWhite = Rgb(255, 255, 255);

int32_t RowHeight(const CLadderRow& row, bool elementComments) {
    if (row.kind == RowBlockComment)
        return kPrintCommentLineHeight * PrintedCommentLines(row.blockCommentText);
    if (row.kind == RowOutputComment) return kPrintCommentLineHeight;
    return PrintSlotPitch(elementComments);
}

// Places every print row as in a layout of the whole list, moved up so that
// the page's first row is at the top; rows above the page end at 0.
void LayoutRows(CLadderProgram& rows, int32_t yOffset, bool elementComments) {
    int32_t y = 0;
    for (auto& row : rows.rows) {
        row->yPosition = std::max(0, y - yOffset);
        y += RowHeight(*row, elementComments);
    }
}

// The rung line of the next element row below the row at index i; -1 when none.
int32_t NextRungY(const CLadderProgram& rows, size_t i) {
    for (size_t j = i + 1; j < rows.rows.size(); ++j) {
        const CLadderRow& below = *rows.rows[j];
        if (below.IsNormal() && !below.cells.empty())
            return LadderRungLineY(below.cells[0]->GetCellRect(below, 1.0));
    }
    return -1;
}

void DrawVerticalLinks(DrawContext& dc, const CLadderProgram& rows, size_t i) {
    const CLadderRow& row = *rows.rows[i];
    const int32_t bottom = NextRungY(rows, i);
    if (bottom < 0) return;
    for (const auto& cell : row.cells) {
        if (cell->verticalLink == 0) continue;
        const Rect rect = cell->GetCellRect(row, 1.0);
        dc.DrawLine({rect.left, LadderRungLineY(rect)}, {rect.left, bottom});
    }
}

Font CellFont() {
    Font font;
    font.height = 14;
    font.weight = 700;
    return font;
}

void DrawStepNumbers(DrawContext& dc, const LadderPrintPageInput& in, int32_t first, int32_t last) {
    SavedDrawState saved(dc);
    dc.SetPen({PenStyle::Solid, 0, kBlack});
    dc.SetFont(CellFont());
    dc.SetBackgroundMode(BackgroundMode::Transparent);
    const int32_t rowHeight = PrintSlotPitch(false);
    for (const PrintStepEntry& entry : *in.steps) {
        if (entry.row < first || entry.row > last) continue;
        // A step beside a comment row belongs to the element row below it.
        const CLadderRow* row = in.rows->GetRow(entry.row);
        for (int32_t n = entry.row; row != nullptr && !row->IsNormal();)
            row = in.rows->GetRow(++n);
        if (row == nullptr) continue;
        dc.TextOut({int32_t(rowHeight * 8 / 13 - 1), row->yPosition + 4 * kCellWidth / 10},
                   PrintStepText(entry.step));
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

void DrawSlotTexts(DrawContext& dc, const PrintTextArea& texts, int32_t page, int32_t y, const Rect& area,
                   int32_t originX) {
    const int32_t width = area.right - area.left;
    const int32_t xs[3] = {0, width / 2 - originX, 3 * (width / 4) - originX};
    for (size_t i = 0; i < 3; ++i)
        if (!texts[i].empty()) dc.TextOut({xs[i], y}, PrintSlotTextForPage(texts[i], page));
}

} // namespace

std::string PrintSlotTextForPage(const std::string& text, int32_t page) {
    if (text != ResourceString(kPageNumberField)) return text;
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

void DrawLadderPrintPage(DrawContext& device, const LadderPrintPageInput& in) {
    const LadderPrintGeometry& g = in.geometry;
    ScaledDrawContext dc(device, g.scaleX, g.scaleY, g.origin);
    SavedDrawState saved(dc);
    CLadderProgram& rows = *in.rows;
    const bool elementComments = in.settings->bElementComments != 0;
    LayoutRows(rows, in.slice.yOffset, elementComments);

    const auto size = int32_t(rows.rows.size());
    const int32_t first = in.firstRow + in.slice.pageFirstOffset;
    const int32_t last = std::min({in.firstRow + in.slice.pageLastOffset, in.lastRow, size - 1});
    if (first < 0 || first >= size) return;

    SimpleLadderCellPainter plain(1.0);
    LadderCellPainter& painter = in.painter != nullptr ? *in.painter : plain;
    dc.SetTextColour(kBlack);
    dc.SetBackgroundMode(BackgroundMode::Transparent);
    dc.SetPen({PenStyle::Solid, 2, kBlack});
    dc.SetFont(CellFont());
    DrawStepNumbers(dc, in, first, last);

    const int32_t w = kCellWidth;
    const int32_t pitch = PrintSlotPitch(false);
    dc.SetFont(CellFont());
    for (int32_t i = first; i <= last; ++i) {
        const CLadderRow& row = *rows.rows[size_t(i)];
        if (row.IsNormal()) {
            for (const auto& cell : row.cells)
                cell->Paint(dc, painter, row, in.projectComments, in.specialComments);
        } else if (row.kind == RowOutputComment && row.yPosition != -1) {
            dc.TextOut({int32_t(1.3 * w), row.yPosition + 1}, row.outputCommentText);
        }
    }

    const int32_t y0 = rows.rows[size_t(first)]->yPosition;
    const int32_t y1 = y0 + pitch * in.linesPerPage + w / 2;
    const auto x0 = int32_t(1.3 * w);
    const auto x1 = int32_t(x0 + 10 * w);
    dc.SetPen({PenStyle::Solid, 2, kBlack});
    dc.DrawLine({x0, y0}, {x0, y1});
    dc.DrawLine({x1, y0}, {x1, y1});

    for (int32_t i = first; i <= last; ++i) {
        const CLadderRow& row = *rows.rows[size_t(i)];
        if (row.yPosition == -1) continue;
        if (row.kind == RowBlockComment) {
            const Rect rect{0, row.yPosition, x1, row.yPosition + RowHeight(row, elementComments)};
            dc.DrawText(row.blockCommentText, rect, TextFormat::Left | TextFormat::NoPrefix);
        } else if (row.IsNormal()) {
            DrawVerticalLinks(dc, rows, size_t(i));
        }
    }
    // Links that run down from the previous page into this one.
    if (in.page > 1 && first > 0 && rows.rows[size_t(first - 1)]->IsNormal())
        DrawVerticalLinks(dc, rows, size_t(first - 1));

    Font font;
    // A sans serif (the Swiss family) that holds Chinese and Latin letters.
    font.face = "SimHei";
    font.height = kHeaderFontHeight;
    font.width = 11;
    font.weight = 400;
    dc.SetFont(font);
    const int32_t gap = g.gap;
    // The header line ends a gap above the rows, so it never runs into a
    // block comment on the page's first row.
    const int32_t headerY = y0 - (in.sfcBlock ? 2 * gap : gap) - kHeaderFontHeight;
    dc.FillRect({0, headerY, g.drawRect.right, y0 - (in.sfcBlock ? 2 * gap : gap)}, kWhite);
    DrawSlotTexts(dc, in.settings->szHeader, in.page, headerY, g.drawRect, g.originX);
    const auto footerY = int32_t(y0 + pitch * in.linesPerPage + 36.5);
    dc.FillRect({0, footerY, g.drawRect.right, g.drawRect.bottom}, kWhite);
    DrawSlotTexts(dc, in.settings->szFooter, in.page, footerY, g.drawRect, g.originX);

    if (in.sfcBlock)
        DrawOwnerSymbol(dc, in.title,
                        {g.drawRect.left, y0 - gap, (g.drawRect.right - g.drawRect.left) / 5, y0});
}

} // namespace qv

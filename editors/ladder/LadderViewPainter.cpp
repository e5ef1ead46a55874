/*
 * Draws a ladder program: row backgrounds, cells, comments, power rails, vertical links, the
 * cursor frame and step numbers. Paint runs the whole sequence: Bind takes the zoom,
 * WidenedUsedColumns pads the rows, document size and layout follow, and the visible rows are then
 * drawn in passes, later ones over earlier ones. Prepare does the binding and layout without
 * drawing. The drawing methods share m_metrics, m_geometry and m_lastUsedColumn, which must be set
 * before them. Painting also changes the program: row positions, column counts, the cursor and the
 * pending error mark.
 */
#include "editors/ladder/LadderViewPainter.h"

#include "core/ladder/CLadderCell.h"
#include "core/ladder/LadderCellPainter.h"
#include "editors/ladder/LadderCommentLines.h"
#include "editors/ladder/LadderGoto.h"

#include <algorithm>
#include <cstdio>

namespace qv {

namespace {

const Brush kHollow{true, Rgb(255, 255, 255)};

bool IsTrailingPart(LadderCellKind kind) {
    return kind == CellCompareMiddle || kind == CellCompareEnd || kind == CellBoxMiddle || kind == CellBoxEnd;
}

std::string StepText(int32_t step) {
    char buffer[16];
    // Pads with zeros to four digits, so 7 gives 0007, while 12345 keeps its five. The buffer has
    // room for the longest int32_t with its sign.
    std::snprintf(buffer, sizeof buffer, "%.4d", step);
    return buffer;
}

// The next row after 'row' that is an element row and shown; null when none.
const CLadderRow* NextShownElementRow(const CLadderProgram& program, int32_t row) {
    for (int32_t r = row + 1; r < program.rowCount; ++r) {
        const CLadderRow& next = *program.rows[size_t(r)];
        if (next.IsNormal() && next.yPosition != -1) return &next;
    }
    return nullptr;
}

} // namespace

Font LadderViewPainter::CellFont() const {
    Font font;
    font.face = "Times New Roman";
    // The integer part of the product is 16, so the height is 16 times the zoom, rounded: a zoom
    // of 1.25 gives 20.
    font.height = int32_t(120 * 96 / 720 * m_zoom + 0.5);
    font.weight = 400;
    return font;
}

int32_t LadderViewPainter::RightEdge(int32_t columns) const {
    // Column 0 starts 1.3 widths from the left, so a column ends 2.3 widths after its number:
    // column 10 at width 73 gives 898 with the extra unit.
    return int32_t((columns + 2.3) * m_metrics.cellWidth + 1);
}

// Leaves its own pen and brush selected, so a caller has to set both again before it draws
// outlines or lines.
void LadderViewPainter::FillBackground(DrawContext& dc, const Rect& rect, Colour colour) {
    // A solid brush with no outline.
    dc.SetPen(Pen{PenStyle::None, 1, Rgb(255, 255, 255)});
    dc.SetBrush(Brush{false, colour});
    dc.DrawRectangle(rect);
}

void LadderViewPainter::WidenShortRows(CLadderProgram& program) {
    program.ResizeRowsToColumns();
}

// m_metrics follows the zoom passed in, while m_geometry reads the shared zoom. Drawing and layout
// agree only when the two zooms are equal.
void LadderViewPainter::Bind(const CLadderProgram& program, double zoom) {
    m_zoom = zoom;
    m_metrics = LadderMetricsAt(float(zoom));
    m_geometry.UpdateZoomMetrics();
    m_geometry.SetRowSpanFrom(program);
}

void LadderViewPainter::UpdateDocumentSize(CLadderProgram& program, Size client) {
    UpdateDocumentSize(program, client, program.GetMaxUsedColumns());
}

void LadderViewPainter::UpdateDocumentSize(CLadderProgram& program, Size client, int32_t usedColumns) {
    const LadderScrollSizes sizes = m_geometry.UpdateScrollSizes(program, client, usedColumns);
    if (sizes.set) m_documentSize = sizes.total;
    m_rowSlots = m_geometry.rowSlots;
}

// While the stamp compares equal, WidenedUsedColumns skips both the column scan and the padding.
// LatestVersion belongs to the row class and not to this program, so a row change elsewhere can
// also end the match; that costs a new scan but gives no wrong width.
LadderViewPainter::WidthStamp LadderViewPainter::StampOf(const CLadderProgram& program) {
    return {&program, CLadderRow::LatestVersion(), program.bulkChangeCount, program.rows.size()};
}

int32_t LadderViewPainter::WidenedUsedColumns(CLadderProgram& program) {
    if (m_widthStamp == StampOf(program)) return m_widthStampColumns;
    const int32_t used = program.GetMaxUsedColumns();
    program.PadNarrowRows(used);
    // Taken after the widening, which gives the padded rows new versions.
    m_widthStamp = StampOf(program);
    m_widthStampColumns = used;
    return used;
}

bool LadderViewPainter::Prepare(CLadderProgram& program, double zoom) {
    Bind(program, zoom);
    m_lastUsedColumn = program.GetMaxUsedColumns();
    // A negative column leaves the row positions as they were, so the caller must not draw from
    // them after false.
    if (m_lastUsedColumn < 0) return false;
    m_geometry.LayoutRows(program);
    return true;
}

bool LadderViewPainter::Paint(DrawContext& dc, CLadderProgram* program, const LadderPaintInput& input,
                              double zoom) {
    // An early return leaves these at -1, which DrawScreenStepNumbers reads as no limit on the
    // rows.
    m_firstPainted = m_lastPainted = -1;
    deviceComments = input.deviceComments;
    specialNotes = input.specialNotes;
    const Rect area{input.visible.left - 1, input.visible.top - 1, input.visible.right + 1,
                    input.visible.bottom + 1};
    // While editing is not allowed no row is laid out or drawn, just the message. The document
    // size is still brought up to date when there is a program.
    if (!input.editingAllowed) {
        if (program) {
            Bind(*program, zoom);
            UpdateDocumentSize(*program, input.client);
        }
        FillBackground(dc, area, Rgb(255, 255, 255));
        dc.SetBackgroundMode(BackgroundMode::Transparent);
        dc.SetFont(CellFont());
        dc.SetTextColour(kLadderLockedColour);
        dc.TextOut({input.visible.left + input.client.cx / 2, input.visible.top + input.client.cy / 2},
                   input.lockedMessage);
        return false;
    }
    if (!program) return false;
    Bind(*program, zoom);
    // The widest column is settled before any drawing, because the backgrounds, the comment areas
    // and the right power rail all end at it.
    m_lastUsedColumn = WidenedUsedColumns(*program);
    if (m_lastUsedColumn < 0) return false;

    UpdateDocumentSize(*program, input.client, m_lastUsedColumn);
    FillBackground(dc, area, Rgb(255, 255, 255));
    dc.SetBrush(kHollow);
    if (program->rowCount <= 0) return false;
    m_geometry.LayoutRows(*program);

    // The rows between the top and bottom edges, one more above.
    int32_t first = m_geometry.RowFromY(*program, input.visible.top);
    int32_t last = m_geometry.RowFromY(*program, input.visible.bottom);
    if (first >= 1) --first;
    // The bottom edge lies past the rows here; the value is cut to the last row below. With 20
    // rows and a top edge in row 5, rows 4 to 19 are painted.
    if (last == -1) last = program->rowCount;
    // When the top edge hits no row, there is no starting point and the full range of rows is
    // painted.
    const bool wholeProgram = first == -1;
    if (wholeProgram) {
        first = 0;
        last = program->rowCount - 1;
    }
    last = std::min(last, program->rowCount - 1);
    m_firstPainted = first;
    m_lastPainted = last;

    dc.SetBackgroundMode(BackgroundMode::Transparent);
    dc.SetFont(CellFont());
    for (int32_t r = first; r <= last; ++r) {
        const CLadderRow& row = *program->rows[size_t(r)];
        if (row.IsNormal()) DrawElementRow(dc, *program, row);
    }
    for (int32_t r = first; r <= last; ++r) {
        const CLadderRow& row = *program->rows[size_t(r)];
        if (row.kind == RowOutputComment && row.yPosition != -1) DrawOutputCommentRow(dc, *program, row);
    }
    dc.SetPen(Pen{});
    // The rails are drawn between the two comment passes: they run across output comments, while
    // the background of a block comment, filled later, covers them.
    DrawPowerRails(dc, m_metrics.cellWidth);
    for (int32_t r = first; r <= last; ++r) {
        const CLadderRow& row = *program->rows[size_t(r)];
        if (row.kind == RowBlockComment && row.yPosition != -1) DrawCommentRow(dc, *program, row);
    }
    // When the range is the whole program its final row is left out, as no row follows for a link
    // to reach.
    const int32_t linkLast = wholeProgram ? last - 1 : last;
    for (int32_t r = first; r <= linkLast; ++r) {
        const CLadderRow& row = *program->rows[size_t(r)];
        if (row.IsNormal() && row.yPosition != -1) DrawVerticalLinks(dc, *program, row);
    }

    bool applied = false;
    if (input.selectionEmpty && program->errorMarkPending) {
        // Cleared before the lookup, so a place that cannot be found is not searched for again at
        // the next paint. The result is true either way, and the cursor frame below already uses
        // the new place.
        program->errorMarkPending = 0;
        if (const auto place =
                LocateCompileError(*program, program->errorMarkRow, program->errorMarkColumn)) {
            program->cursorRow = place->row;
            program->cursorColumn = place->column;
            program->cursorRowKind = place->rowKind;
        }
        applied = true;
    }
    DrawCursorFrame(dc, *program, program->cursorRowKind, program->cursorRow, program->cursorColumn);
    if (input.formatVersion >= 2) DrawScreenStepNumbers(dc, *program);
    return applied;
}

void LadderViewPainter::DrawElementRow(DrawContext& dc, const CLadderProgram& program,
                                       const CLadderRow& row) {
    const int32_t n = row.CellCount();
    if (n <= 0) return;
    const int32_t y = row.yPosition;
    // One unit more than the row's height, so that the fill reaches into the next row: a pitch of
    // 58 with a rowSpan of 2 gives 117.
    const int32_t h = m_metrics.rowPitch * m_geometry.rowSpan + 1;
    if (program.FindNetworkOfRow(row.rowNumber) != -1)
        FillBackground(dc, {-1, y, RightEdge(m_lastUsedColumn), y + h}, kLadderEditedRowColour);
    // This fill comes second and hides the edited-row colour where both apply. It spans just the
    // row's own cells: 12 cells end at column 10, because index 0 is the label column.
    const int32_t compiled = program.FindCompiledNetworkOfRow(row.rowNumber);
    if (compiled >= 0 && program.compiledNetworks[size_t(compiled)].compileWordB == 1)
        FillBackground(dc, {-1, y, RightEdge(n - 2), y + h}, kLadderMarkedRowColour);
    dc.SetBrush(kHollow);
    dc.SetPen(Pen{});
    for (int32_t i = 0; i < n; ++i) {
        const CLadderCell& cell = *row.cells[size_t(i)];
        cell.Paint(dc, m_cellPainter, row, deviceComments, specialNotes);
        // An element drawn across several cells is not cut by an empty part
        // painted after it.
        if (i > 0 && IsTrailingPart(cell.kind) && program.GetCellStatementText(row, cell).empty())
            row.cells[size_t(i - 1)]->Paint(dc, m_cellPainter, row, deviceComments, specialNotes);
    }
}

void LadderViewPainter::DrawCommentRow(DrawContext& dc, const CLadderProgram& program,
                                       const CLadderRow& row) {
    if (row.rowNumber == program.rowCount - 1) return;
    // The text is broken here but the height comes from CountWrappedLines, which LayoutRows also
    // uses. Both functions must agree on the line breaks, or the text no longer fits its area and
    // the rows below it.
    const std::string broken = BreakCommentLines(row.blockCommentText);
    const int32_t y = row.yPosition;
    const int32_t bottom = y + m_metrics.commentLineHeight * CountWrappedLines(row.blockCommentText) + 1;
    int32_t right = int32_t((m_lastUsedColumn + 2.3) * m_metrics.cellWidth + 1.0);
    if (commentWeight == 700) right -= 2;
    const bool edited = program.FindNetworkOfRow(row.rowNumber) != -1;
    FillBackground(dc, {-1, y, right, bottom}, edited ? kLadderEditedRowColour : Rgb(255, 255, 255));
    // Filled after the row's own colour, so a selected comment shows the selection even when its
    // network is edited.
    if (row.selected) FillBackground(dc, {-1, y, right, bottom}, kLadderSelectionColour);
    dc.SetBrush(kHollow);
    dc.SetBackgroundMode(BackgroundMode::Transparent);
    dc.SetTextColour(commentWeight == 700 ? Rgb(0, 0, 0) : kLadderCommentColour);
    dc.DrawText(broken, {-1, y, right, bottom}, TextFormat::Left | TextFormat::NoPrefix);
}

void LadderViewPainter::DrawOutputCommentRow(DrawContext& dc, const CLadderProgram& program,
                                             const CLadderRow& row, int32_t endGap) {
    const int32_t r = row.rowNumber;
    if (r >= program.rowCount - 1) return;
    // The comment belongs to the next element row, found past any comment rows between, and is
    // aligned to that row's right end. Nothing is drawn when there is no such row or it has no
    // cells.
    const CLadderRow* next = nullptr;
    for (int32_t i = r + 1; i < program.rowCount; ++i) {
        if (program.rows[size_t(i)]->IsNormal()) {
            next = program.rows[size_t(i)].get();
            break;
        }
    }
    if (!next || next->CellCount() == 0) return;
    const int32_t n = next->CellCount();
    const int32_t y = row.yPosition;
    const int32_t bottom = y + m_metrics.commentLineHeight + 1;
    const bool edited = program.FindNetworkOfRow(r) != -1;
    const Rect area{-1, y, int32_t((m_lastUsedColumn + 2.3) * m_metrics.cellWidth), bottom};
    FillBackground(dc, area, edited ? kLadderEditedRowColour : Rgb(255, 255, 255));
    if (row.selected) FillBackground(dc, area, kLadderSelectionColour);
    dc.SetBrush(kHollow);
    dc.SetBackgroundMode(BackgroundMode::Transparent);
    dc.SetTextColour(commentWeight == 700 ? Rgb(0, 0, 0) : kLadderCommentColour);
    // The background reaches the widest column, but the text ends at the element row's own last
    // column less endGap: 12 cells of width 73 with a gap of 4 end at 893.
    dc.DrawText(row.outputCommentText,
                {-1, y, int32_t((n - 2 + 2.3) * m_metrics.cellWidth - double(endGap)), bottom},
                TextFormat::Right | TextFormat::NoPrefix);
}

void LadderViewPainter::DrawVerticalLinks(DrawContext& dc, const CLadderProgram& program,
                                          const CLadderRow& row) {
    // The view's own cell painter draws the links in its pen (2 units on a
    // printed page, where a link from the page above starts at the top).
    auto* cells = dynamic_cast<CLadderCellPainter*>(&m_cellPainter);
    const CLadderRow* below = nullptr;
    // Remembers that the search was made even when it found nothing, so a row with several links
    // walks the rows below at most once.
    bool looked = false;
    const int32_t w = m_metrics.cellWidth;
    for (int32_t i = 0; i < row.CellCount(); ++i) {
        if (row.cells[size_t(i)]->verticalLink != 1) continue;
        if (cells) {
            cells->DrawVerticalLink(dc, row, i - 1);
            continue;
        }
        if (!looked) {
            below = NextShownElementRow(program, row.rowNumber);
            looked = true;
        }
        // The link stands at the left edge of the cell of column i - 1 and
        // runs from this row's rung line to the rung line of the next row.
        const int32_t x = int32_t((i - 1 + 1.3) * w + 0.5);
        const int32_t top = row.yPosition + m_metrics.rowPitch / 2;
        // With a pitch of 58, a link from a row at y 0 to one at y 116 runs from 29 to 146.
        // Without a shown element row below, it ends one unit past this row's own height.
        const int32_t bottom = below ? below->yPosition + m_metrics.rowPitch / 2 + 1
                                     : row.yPosition + m_geometry.rowSpan * m_metrics.rowPitch + 1;
        dc.SetPen(Pen{});
        dc.DrawLine({x, top}, {x, bottom});
    }
}

// Draws with the pen already selected, so the caller sets it first. The rails cover all reserved
// row slots, not just the rows in use: 50 slots at width 73 and a rowSpan of 1 give a height of
// 2900. With a last used column of 10, the rails stand at x 94 and 897.
void LadderViewPainter::DrawPowerRails(DrawContext& dc, int32_t cellWidth) {
    const int32_t x0 = int32_t(cellWidth * 1.3);
    const int32_t height = m_geometry.rowSpan * m_rowSlots * ((4 * cellWidth) / 5);
    const int32_t x1 = int32_t((m_lastUsedColumn + 1) * cellWidth + x0);
    dc.DrawLine({x0, 0}, {x0, height});
    dc.DrawLine({x1, 0}, {x1, height});
}

void LadderViewPainter::DrawScreenStepNumbers(DrawContext& dc, const CLadderProgram& program) {
    dc.SetPen(Pen{});
    dc.SetFont(CellFont());
    dc.SetTextColour(Rgb(0, 0, 0));
    dc.SetBackgroundMode(BackgroundMode::Transparent);
    const int32_t x = int32_t(m_metrics.rowHeight * 0.6153846153846154 - 1.0);
    const int32_t down = (4 * m_metrics.cellWidth) / 10;
    for (const CompiledNetwork& network : program.compiledNetworks) {
        // Networks wholly outside the painted rows leave no mark on screen.
        if (m_lastPainted >= 0 && (network.lastRow + 1 < m_firstPainted || network.firstRow > m_lastPainted))
            continue;
        // A network may begin with comment rows; its number goes beside the first element row from
        // there on, and is left out when none follows.
        int32_t r = network.firstRow;
        while (r < program.rowCount && r >= 0 && !program.rows[size_t(r)]->IsNormal())
            ++r;
        if (r < 0 || r >= program.rowCount) continue;
        dc.TextOut({x, program.rows[size_t(r)]->yPosition + down}, StepText(network.firstStep));
        // The network that ends just above the program's last row also supplies the number for
        // that row, one past its own last step: 41 gives 0042.
        if (network.lastRow == program.rowCount - 2) {
            const CLadderRow& lastRow = *program.rows.back();
            dc.TextOut({x, lastRow.yPosition + down}, StepText(network.lastStep + 1));
        }
    }
}

// Frames the cursor's place, taking a comparison or box as one element. For these it also moves
// program.cursorColumn to the head cell, so a cursor set on a middle or end part does not stay
// there after painting. A missing row or cell leaves no frame.
void LadderViewPainter::DrawCursorFrame(DrawContext& dc, CLadderProgram& program, LadderRowKind rowKind,
                                        int32_t r, int32_t c) {
    const CLadderRow* row = program.GetRow(r);
    if (!row) return;
    const int32_t n = program.GetRowCellCount(r);
    if (n <= 0) return;
    const int32_t w = m_metrics.cellWidth;
    const int32_t y = row->yPosition;
    Rect frame{0, y, 0, y};
    if (rowKind == RowBlockComment) {
        // The same right edge as column n - 2 plus 2.3 widths: 12 cells of width 73 give 898.
        frame.right = int32_t((n + 0.3) * w + 1.0);
        frame.bottom = y + m_metrics.commentLineHeight * CountWrappedLines(row->blockCommentText);
    } else if (rowKind == RowOutputComment) {
        frame.right = int32_t((n + 0.3) * w + 1.0);
        frame.bottom = y + m_metrics.commentLineHeight;
    } else {
        if (row->CellCount() == 0) return;
        const CLadderCell* cell = row->GetCellAt(c);
        if (!cell) return;
        frame.bottom = y + m_geometry.rowSpan * m_metrics.rowPitch;
        // The label column is -1 and sits at index 0 of the cells.
        const int32_t index = c + 1;
        if (c == -1) {
            frame.right = int32_t(1.3 * w + 1.0);
        } else if (IsCompareCellKind(cell->kind)) {
            // Walks back from the cursor to the head of this comparison, since one row can hold
            // several; index 0 ends the walk at the latest.
            int32_t head = index;
            while (head > 0 && row->cells[size_t(head)]->kind != CellCompareHead)
                --head;
            int32_t k = 0;
            for (int32_t i = head; i < row->CellCount(); ++i) {
                const CLadderCell& part = *row->cells[size_t(i)];
                if (!IsCompareCellKind(part.kind)) break;
                ++k;
                // An end cell closes the comparison only when isLast is 1; otherwise the count
                // goes on until a cell of another kind. A head at index 3 with three cells of
                // width 73 is framed from x 240 to 460.
                if (part.kind == CellCompareEnd && part.isLast == 1) break;
            }
            const int32_t headColumn = head - 1;
            frame.left = int32_t((headColumn + 1.3) * w);
            frame.right = frame.left + k * w + 1;
            program.cursorColumn = headColumn;
        } else if (IsBoxCellKind(cell->kind)) {
            // The box ends the row: its head is found from the last cell.
            const int32_t count = row->CellCount();
            int32_t k = 0;
            for (int32_t i = count - 1; i >= 0; --i) {
                const LadderCellKind kind = row->cells[size_t(i)]->kind;
                if (!IsBoxCellKind(kind)) break;
                ++k;
                if (kind == CellBoxHead) break;
            }
            // The head's column from the number of box cells: with n 12 and k 3 the head is at
            // index 9, which is column 8.
            const int32_t h = n - k - 1;
            frame.left = int32_t((h + 1.3) * w);
            frame.right = int32_t(k * w + frame.left + 1.0);
            program.cursorColumn = h;
        } else {
            frame.left = int32_t((c + 1.3) * w);
            frame.right = frame.left + w + 1;
        }
    }
    if (frame.left == 0 && frame.right == 0) return;
    dc.SetBackgroundMode(BackgroundMode::Transparent);
    dc.SetBrush(kHollow);
    dc.SetPen(Pen{PenStyle::Solid, 0, kLadderCursorColour});
    dc.DrawRectangle(frame);
    // Puts the default pen back, so that the cursor colour does not carry over into later drawing.
    dc.SetPen(Pen{});
}

} // namespace qv

/*
 * Draws each element kind as lines, boxes and text inside the cell it is given. DrawKind picks the
 * figure; the figure saves the drawing state, lets BeginFigure fill a selected cell and set the
 * frame pen, and takes its positions from SfcFigureOf so that neighbouring cells join. Label,
 * comment and marks are fields the caller sets beforehand, and DrawLabel empties the label again.
 * Comments are broken by their length in the system code page, not by their length in memory.
 */
#include "editors/sfc/CSFCPainter.h"

#include "core/sfc/SfcTypes.h"
#include "editors/sfc/SfcLiveValues.h"
#include "editors/sfc/SfcZoom.h"
#include "platform/CodePage.h"
#include "platform/TextCodec.h"

#include <cmath>

namespace qv {

namespace {

// Coordinate plus a scaled length, the fraction dropped after the sum.
int32_t SfcAt(int32_t base, float length) {
    // Truncation goes towards zero, so the order matters left of or above the origin: -20 plus
    // 12.5 gives -7, while dropping the fraction first would give -8.
    return int32_t(float(base) + length * SfcZoomFactor());
}

// Arrow and triangle heights: two thirds of a box.
int32_t SfcPointerHeight() {
    // At zoom 1 this is 16 (from 16.67), at zoom 2 it is 33.
    return int32_t(25.0f * SfcZoomFactor() * 0.6666667f);
}

} // namespace

// For a cell at (100, 40) and zoom 1 the box is (101, 41) to (125, 65) and the middle line lies at
// 52. The spine and middle line depend only on the cell's corner and the zoom, which makes lines
// of adjoining cells meet.
SfcCellFigure SfcFigureOf(const Rect& cell) {
    SfcCellFigure figure;
    figure.spineX = cell.left + SfcScaled(12.0f);
    figure.middleY = SfcAt(cell.top, 12.5f);
    figure.box = {cell.left + 1, cell.top + 1, SfcAt(cell.left, 25.0f), SfcAt(cell.top, 25.0f)};
    return figure;
}

size_t SfcCommentBytesLeft(const std::string& text, size_t from) {
    // A start at or past the end counts as 0 bytes, so substr is not called with a position it
    // would throw on.
    return from < text.size() ? EncodedLength(std::string_view(text).substr(from), SystemCodePage()) : 0;
}

size_t SfcCommentLineLength(const std::string& text, size_t from) {
    // 'from' must not lie past the end, or this subtraction wraps. Twenty ASCII characters give a
    // line of 14, then, from 14, the remaining 6.
    if (SfcCommentBytesLeft(text, from) < kSfcCommentLineBytes) return text.size() - from;
    return FitEncodedLength(std::string_view(text).substr(from), kSfcCommentLineBytes, SystemCodePage());
}

CSFCPainter::CSFCPainter() = default;

// Has to run again after each zoom change, since the figures read the zoom while drawing but the
// fonts keep their size. At zoom 1 the comment font is 18 high and 6 wide, at zoom 2 it is 36 by
// 12.
void CSFCPainter::ApplyZoomFonts() {
    const float z = SfcZoomFactor();
    labelFont = Font{"Times New Roman", int32_t(15.0f * z), 400};
    textFont = Font{"Courier New", int32_t(18.0f * z), 400};
    textFont.width = int32_t(6.3f * z);
}

// Changes pen, brush and background mode without restoring them; the calling figure holds the
// SavedDrawState that does.
void CSFCPainter::BeginFigure(DrawContext& dc, const Rect& cell) {
    if (selected == 1) {
        dc.SetPen(highlightPen);
        dc.SetBrush(highlightBrush);
        dc.DrawRectangle(cell);
        dc.SetBackgroundMode(BackgroundMode::Transparent);
    }
    dc.SetPen(framePen);
    dc.SetBrush(Brush{true});
}

std::optional<Colour> CSFCPainter::ActiveStepFill(const std::string& number) const {
    if (!live) return std::nullopt;
    const std::string relay = "S" + number;
    // Monitoring takes precedence: while it is on, simulated values are not looked at, even if the
    // monitored step is inactive.
    if (live->IsMonitoring()) {
        if (live->GetMonitoredValue(relay) == 1) return kSfcActiveStepColour;
    } else if (live->IsSimulating()) {
        int32_t value = 0;
        // The size test keeps a step with no number, whose name would be just "S", from being
        // looked up.
        if (relay.size() > 1 && live->GetSimulatedValue(relay, value, 1) && value == 1)
            return kSfcSimulatedStepColour;
    }
    return std::nullopt;
}

std::string CSFCPainter::LabelText(int32_t questionMark) const {
    return questionMark == 1 ? "?" + label : label;
}

void CSFCPainter::DrawKind(int32_t kind, DrawContext& dc, const Rect& cell, int32_t questionMark) {
    switch (kind) {
    case SfcKind::InitialStep:
        DrawInitialStep(dc, cell, questionMark);
        break;
    case SfcKind::Step:
        DrawStep(dc, cell, questionMark);
        break;
    case SfcKind::Transition:
        DrawTransition(dc, cell, questionMark);
        break;
    case SfcKind::Jump:
        DrawJump(dc, cell);
        break;
    case SfcKind::End:
        DrawEnd(dc, cell);
        break;
    case SfcKind::LadderBlockNode:
    case SfcKind::ILBlockNode:
        DrawBlockNode(kind, dc, cell);
        break;
    default:
        // Relies on the line kinds having consecutive values from VerticalLine to
        // ParallelRightEndDown; a new line kind must be placed within that range and given a case
        // in DrawLinePiece.
        if (kind >= SfcKind::VerticalLine && kind <= SfcKind::ParallelRightEndDown)
            DrawLinePiece(kind, dc, cell);
        break;
    }
}

void CSFCPainter::DrawStepFigure(DrawContext& dc, const Rect& cell, int32_t questionMark, bool initial) {
    SavedDrawState saved(dc);
    BeginFigure(dc, cell);
    const SfcCellFigure figure = SfcFigureOf(cell);
    // Both texts are copied before DrawLabel clears the label. The live value is looked up by the
    // bare number, without the question mark.
    const std::string number = label;
    const std::string text = LabelText(questionMark);
    // At zoom 1 the inset is 3 (from 3.5), so in a cell at 0 the outer box runs from 1 to 25 and
    // the inner one from 4 to 22.
    const int32_t inset = int32_t(2.0f * SfcZoomFactor() + 1.5f);
    const float z = SfcZoomFactor();
    // The double frame of an initial step: the box inset by trunc(2 z + 1.5).
    const Rect innerBox{cell.left + 1 + inset, cell.top + 1 + inset,
                        int32_t(float(cell.left) + 25.0f * z - float(inset)),
                        int32_t(float(cell.top) + 25.0f * z - float(inset))};
    // The fill goes down first in its own colour; the frame, inner box and dot are then drawn over
    // it with a hollow brush where needed, so they stay visible.
    if (const std::optional<Colour> fill = ActiveStepFill(number)) {
        dc.SetPen(Pen{PenStyle::Solid, 1, *fill});
        dc.SetBrush(Brush{false, *fill});
        dc.DrawRectangle(figure.box);
        dc.SetPen(framePen);
        dc.SetBrush(Brush{true});
    }
    dc.DrawRectangle(figure.box);
    if (initial) dc.DrawRectangle(innerBox);
    if (jumpTargetMark == 1) {
        const float cx = float(cell.left) + 12.5f * z;
        const float cy = float(cell.top) + 12.5f * z;
        dc.SetBrush(Brush{false, Rgb(0, 0, 0)});
        // The dot follows the zoomed centre of the box but keeps its radius of 3 at every zoom.
        dc.DrawEllipse({int32_t(cx - 3.0f), int32_t(cy - 3.0f), int32_t(cx + 3.0f), int32_t(cy + 3.0f)});
        dc.SetBrush(Brush{true});
    }
    DrawLabel(dc, text, {figure.box.right, cell.top, cell.right, figure.box.bottom}, 0);
    dc.SetPen(framePen);
    dc.DrawLine({figure.spineX, figure.box.bottom}, {figure.spineX, cell.bottom});
    // The comment gets the space right of the spine and below the box, two pixels in from each
    // side.
    if (showComments == 1)
        DrawComment(dc, comment, {figure.spineX + 2, figure.box.bottom + 2, cell.right - 2, cell.bottom - 2});
}

void CSFCPainter::DrawInitialStep(DrawContext& dc, const Rect& cell, int32_t questionMark) {
    DrawStepFigure(dc, cell, questionMark, true);
}

void CSFCPainter::DrawStep(DrawContext& dc, const Rect& cell, int32_t questionMark) {
    DrawStepFigure(dc, cell, questionMark, false);
}

void CSFCPainter::DrawTransition(DrawContext& dc, const Rect& cell, int32_t questionMark) {
    SavedDrawState saved(dc);
    BeginFigure(dc, cell);
    const SfcCellFigure figure = SfcFigureOf(cell);
    DrawLabel(dc, LabelText(questionMark), {figure.box.right, cell.top, cell.right, figure.box.bottom}, 0);
    dc.SetPen(framePen);
    // The spine runs through the whole cell and the bar crosses it at the middle line, from the
    // cell's left edge to the right edge of a step box.
    dc.DrawLine({figure.spineX, cell.top}, {figure.spineX, cell.bottom + 1});
    dc.DrawLine({cell.left, figure.middleY}, {figure.box.right, figure.middleY});
}

void CSFCPainter::DrawJump(DrawContext& dc, const Rect& cell) {
    SavedDrawState saved(dc);
    BeginFigure(dc, cell);
    const SfcCellFigure figure = SfcFigureOf(cell);
    // At zoom 1, d is 16, h is 8 and e is 9 (from 9.53): the tip lies 16 below the cell's top and
    // the two barbs start 8 higher, 9 to either side.
    const int32_t d = SfcPointerHeight();
    const int32_t h = d / 2;
    const auto e = int32_t(std::tan(0.8726646259722223) * h); // 50 degrees
    const int32_t x = figure.spineX;
    dc.DrawLine({x, cell.top}, {x, cell.top + d + 1});
    dc.DrawLine({x - e, cell.top + d - h}, {x, cell.top + d});
    dc.DrawLine({x + e, cell.top + d - h}, {x, cell.top + d});
    DrawLabel(dc, label, {figure.box.right, cell.top, cell.right, figure.box.bottom}, 0);
}

void CSFCPainter::DrawEnd(DrawContext& dc, const Rect& cell) {
    SavedDrawState saved(dc);
    BeginFigure(dc, cell);
    const SfcCellFigure figure = SfcFigureOf(cell);
    const int32_t c = SfcPointerHeight();
    const int32_t h = c / 2;
    const auto w = int32_t(std::tan(0.785398163375) * h); // just below 45 degrees: h - 1
    const int32_t x = figure.spineX;
    // At zoom 1, c is 16, h is 8 and w is 7, so the triangle's flat side lies 8 below the top, 14
    // wide, and its point is at 16. The slanted sides end one pixel past the spine and so cross at
    // the point.
    const int32_t base = cell.top + c - h;
    dc.DrawLine({x, cell.top}, {x, base});
    dc.DrawLine({x - w, base}, {x + 1, cell.top + c});
    dc.DrawLine({x + w, base}, {x - 1, cell.top + c});
    dc.DrawLine({x - w, base}, {x + w, base});
    DrawLabel(dc, label, {figure.box.right, cell.top, cell.right, figure.box.bottom}, 0);
}

void CSFCPainter::DrawLinePiece(int32_t kind, DrawContext& dc, const Rect& cell) {
    SavedDrawState saved(dc);
    BeginFigure(dc, cell);
    const SfcCellFigure figure = SfcFigureOf(cell);
    const int32_t x = figure.spineX;
    const int32_t ym = figure.middleY;
    const float z = SfcZoomFactor();
    // The double line of a parallel branch lies 2 z above and below the middle: 10 and 14 when the
    // middle is 12 at zoom 1.
    const auto upper = int32_t(float(ym) - 2.0f * z);
    const auto lower = int32_t(float(ym) + 2.0f * z);
    const auto single = [&](int32_t from, int32_t to) { dc.DrawLine({from, ym}, {to, ym}); };
    const auto twin = [&](int32_t from, int32_t to) {
        dc.DrawLine({from, upper}, {to, upper});
        dc.DrawLine({from, lower}, {to, lower});
    };
    const auto spine = [&](int32_t from, int32_t to) { dc.DrawLine({x, from}, {x, to}); };
    switch (kind) {
    case SfcKind::VerticalLine:
        spine(cell.top, cell.bottom);
        break;
    case SfcKind::SelectionJoinedAbove:
        single(cell.left, cell.right), spine(ym, cell.top);
        break;
    case SfcKind::SelectionJoinedBelow:
        single(cell.left, cell.right), spine(ym, cell.bottom);
        break;
    case SfcKind::SelectionPassing:
        single(cell.left, cell.right);
        break;
    case SfcKind::SelectionLeftEnd:
        single(x, cell.right), spine(cell.top, cell.bottom + 1);
        break;
    case SfcKind::SelectionRightEndUp:
        single(cell.left, x), spine(ym, cell.top);
        break;
    case SfcKind::SelectionRightEndDown:
        single(cell.left, x), spine(ym, cell.bottom);
        break;
    case SfcKind::ParallelJoinedAbove:
        // A joined spine stops at the nearer of the two lines, leaving the gap between them open;
        // at the right ends it starts from the farther line and so closes the corner.
        twin(cell.left, cell.right), spine(cell.top, upper);
        break;
    case SfcKind::ParallelJoinedBelow:
        twin(cell.left, cell.right), spine(cell.bottom, lower);
        break;
    case SfcKind::ParallelPassing:
        twin(cell.left, cell.right);
        break;
    case SfcKind::ParallelLeftEnd:
        twin(x, cell.right), spine(cell.bottom + 1, cell.top - 1);
        break;
    case SfcKind::ParallelRightEndUp:
        twin(cell.left, x), spine(lower, cell.top);
        break;
    case SfcKind::ParallelRightEndDown:
        twin(cell.left, x), spine(upper, cell.bottom);
        break;
    default:
        break;
    }
}

void CSFCPainter::DrawBlockNode(int32_t kind, DrawContext& dc, const Rect& cell) {
    SavedDrawState saved(dc);
    BeginFigure(dc, cell);
    const SfcCellFigure figure = SfcFigureOf(cell);
    dc.DrawRectangle(figure.box);
    dc.SetFont(labelFont);
    // The letter starts a third across and a fifth down the box: at zoom 1, 24 / 3 and 24 / 5 put
    // it 9 right of and 5 below the cell's corner.
    const int32_t x = (figure.box.right - cell.left - 1) / 3 + cell.left + 1;
    const int32_t y = (figure.box.bottom - cell.top - 1) / 5 + cell.top + 1;
    dc.TextOut({x, y}, kind == SfcKind::LadderBlockNode ? "L" : "B");
}

void CSFCPainter::DrawLabel(DrawContext& dc, const std::string& text, const Rect& band, int32_t alignment) {
    // The text may be the label itself, which is cleared.
    const std::string shown = text;
    // Cleared even when nothing is written, so a label cannot carry over to the next element.
    label.clear();
    if (shown.empty()) return;
    SavedDrawState saved(dc);
    dc.SetFont(labelFont);
    const Size size = dc.GetTextExtent(shown);
    const int32_t cx = (band.left + band.right) / 2;
    const int32_t cy = (band.top + band.bottom) / 2;
    // Half the band's width takes the centre back to the left edge: for a band from 25 to 60, 42 -
    // 17 is 25. NoClip lets a longer text run past the band, and NoPrefix keeps an ampersand as a
    // character.
    const int32_t shift = alignment == 0 ? (band.right - band.left) / 2 : size.cx / 2;
    const Rect rect{cx - shift, cy - size.cy / 2, cx - shift + size.cx, cy - size.cy / 2 + size.cy};
    dc.DrawText(shown, rect, TextFormat::NoClip | TextFormat::SingleLine | TextFormat::NoPrefix);
}

void CSFCPainter::DrawComment(DrawContext& dc, const std::string& text, const Rect& area) {
    SavedDrawState saved(dc);
    dc.SetFont(textFont);
    int32_t y = area.top;
    size_t from = 0;
    for (int32_t line = 0; line < kSfcCommentMaxLines && from < text.size(); ++line) {
        const size_t length = SfcCommentLineLength(text, from);
        dc.TextOut({area.left, y}, text.substr(from, length));
        // The line just written was then the whole rest. Thirty ASCII characters make lines of 14,
        // 14 and 2; of sixty, the last 4 are not shown because the line limit is reached.
        if (SfcCommentBytesLeft(text, from) < kSfcCommentLineBytes) break;
        from += length;
        y += SfcScaled(16.0f);
        // Tested after a line is written, so the first one appears even in an area too low for it.
        if (y >= area.bottom) break;
    }
}

} // namespace qv

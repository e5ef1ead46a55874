/*
 * Draws ladder diagram cells one at a time: symbol, element text, live values and device comment,
 * scaled from the cell's width. The element and comment texts are set before DrawCell, which picks
 * the routine for the style. Head cells of comparisons and boxes leave the mnemonic and value
 * width in members that the operand and end cells read, so the cells of one instruction must be
 * drawn from head to end. Most routines save the context in BeginStyle and restore it at their
 * end. The vertical links between rows are drawn apart from the cells, from the positions of the
 * rows.
 */
#include "editors/ladder/CLadderCellPainter.h"

#include "core/catalogue/InstrQueries.h"
#include "core/ladder/CLadderProgram.h"
#include "document/PLabelAlias.h"
#include "editors/ladder/LadderDeviceCommentLines.h"
#include "editors/ladder/LadderOnlineHooks.h"
#include "editors/ladder/LadderZoom.h"
#include "platform/ByteString.h"

#include <algorithm>

namespace qv {

namespace {

// The cell's measures: W its width, H the height of the symbol band.
struct CellGeometry {
    // Members are initialised in the order of declaration, not of the initialiser list: W must
    // stay before H, and both before the positions computed from them.
    int32_t L, T, R, B, W, H;
    int32_t yMid, yTop, yBot, x1, x2, xc;
    // H comes from the width, not from the rectangle's height, so a cell made taller for comments
    // keeps its symbol size. A cell 60 wide at 0,0 has H 48, yMid 24, yTop 16, yBot 32, x1 24, x2
    // 36 and xc 30; the examples below use this cell.
    explicit CellGeometry(const Rect& r)
        : L(r.left), T(r.top), R(r.right), B(r.bottom), W(r.right - r.left), H(4 * W / 5),
          yMid(T + 4 * W / 10), yTop(T + 4 * W / 15), yBot(T + 2 * H / 3), x1(L + 2 * W / 5),
          x2(L + 3 * W / 5), xc(L + W / 2) {}
};

void Line(DrawContext& dc, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    dc.DrawLine({x1, y1}, {x2, y2});
}

Font TimesFont(int32_t height, int32_t width = 0, int32_t weight = 400) {
    Font font;
    font.face = "Times New Roman";
    font.height = height;
    font.width = width;
    font.weight = weight;
    return font;
}

// A rectangle filled without outline leaves its right and bottom edge out,
// as the platform fills a rectangle drawn with a null pen.
void FillWithoutOutline(DrawContext& dc, const Rect& r, Colour colour) {
    dc.FillRect({r.left, r.top, r.right - 1, r.bottom - 1}, colour);
}

} // namespace

CLadderCellPainter::CLadderCellPainter() {
    cellFont = LadderCellFont(1.0f, 96, 400);
}

// False while printing, even if the editor is online, so printed contacts and coils carry no live
// fill or value.
bool CLadderCellPainter::Monitoring() const {
    return !printerContext && IsMonitoring();
}

bool CLadderCellPainter::Simulating() const {
    return !printerContext && IsSimulating();
}

double CLadderCellPainter::ZoomFactor() const {
    return LadderZoomFactor();
}

// Any hexFlag other than 0 asks for hexadecimal, which matters to coils, operands and end cells. A
// style without a case draws nothing.
void CLadderCellPainter::DrawCell(LadderDrawStyle style, DrawContext& dc, const Rect& rect, bool selected,
                                  bool showComment, int32_t hexFlag) {
    const bool hex = hexFlag != 0;
    switch (style) {
    case LadderDrawStyle::Empty:
        return DrawEmptyCell(dc, rect, selected);
    case LadderDrawStyle::HorizontalLine:
        return DrawLineCell(dc, rect, showComment, selected);
    case LadderDrawStyle::Label:
        return DrawLabelCell(dc, rect, showComment, selected);
    case LadderDrawStyle::OpenContact:
        return DrawOpenContact(dc, rect, showComment, selected);
    case LadderDrawStyle::ClosedContact:
        return DrawClosedContact(dc, rect, showComment, selected);
    case LadderDrawStyle::RisingContact:
        return DrawRisingContact(dc, rect, showComment, selected);
    case LadderDrawStyle::FallingContact:
        return DrawFallingContact(dc, rect, showComment, selected);
    case LadderDrawStyle::Inverter:
        return DrawInverter(dc, rect, showComment, selected);
    case LadderDrawStyle::CompareHead:
        return DrawCompareHead(dc, rect, showComment, selected);
    case LadderDrawStyle::CompareMiddle:
        return DrawCompareOperand(dc, rect, showComment, selected, hex);
    case LadderDrawStyle::CompareEnd:
        return DrawCompareEnd(dc, rect, showComment, selected, hex);
    case LadderDrawStyle::Coil:
        return DrawCoil(dc, rect, showComment, selected, hex);
    case LadderDrawStyle::InvertedCoil:
        return DrawInvertedCoil(dc, rect, showComment, selected, hex);
    case LadderDrawStyle::BoxHead:
        return DrawBoxHead(dc, rect, showComment, selected);
    case LadderDrawStyle::BoxMiddle:
        return DrawBoxOperand(dc, rect, showComment, selected, hex);
    case LadderDrawStyle::BoxEnd:
        return DrawBoxEnd(dc, rect, showComment, selected, hex);
    case LadderDrawStyle::SingleInstruction:
        return DrawOneCellBox(dc, rect, showComment, selected);
    case LadderDrawStyle::End:
        return DrawEndCell(dc, rect, showComment, selected);
    case LadderDrawStyle::Connector:
        return DrawTextCell(dc, rect, showComment, selected);
    }
}

// Saves the context, so every caller must end with RestoreState. The selection is filled before
// the symbol is drawn, or it would cover it; an unselected cell is not cleared here.
void CLadderCellPainter::BeginStyle(DrawContext& dc, const Rect& r, bool selected) {
    dc.SaveState();
    dc.SetPen(pen);
    if (selected) FillWithoutOutline(dc, r, kLadderSelectionColour);
}

// Changes the context without saving it, so it belongs between BeginStyle and RestoreState.
void CLadderCellPainter::BeginText(DrawContext& dc) {
    dc.SetFont(cellFont);
    dc.SetTextColour(Rgb(0, 0, 0));
    dc.SetBackgroundMode(BackgroundMode::Transparent);
}

// Works without SaveState: the transparent mode stays set in the context for whatever is drawn
// next.
void CLadderCellPainter::DrawEmptyCell(DrawContext& dc, const Rect& r, bool selected) {
    if (selected) FillWithoutOutline(dc, r, kLadderSelectionColour);
    dc.SetBackgroundMode(BackgroundMode::Transparent);
}

void CLadderCellPainter::DrawLineCell(DrawContext& dc, const Rect& r, bool, bool selected) {
    const CellGeometry g(r);
    BeginStyle(dc, r, selected);
    Line(dc, g.L, g.yMid, g.R, g.yMid);
    dc.RestoreState();
}

void CLadderCellPainter::DrawLabelCell(DrawContext& dc, const Rect& r, bool comments, bool selected) {
    const CellGeometry g(r);
    BeginStyle(dc, r, selected);
    BeginText(dc);
    // The alias replaces the text in a copy; elementText keeps the label as the program has it.
    std::string text = elementText;
    ApplyLabelAlias(text);
    if (!text.empty()) dc.TextOut({g.L + 1, g.T + 2}, text);
    if (comments) DrawComment(dc, r, commentText, 2);
    dc.RestoreState();
}

// Two wires and two bars with a gap between: in the 60 wide cell the wires run from 0 to 24 and
// from 36 to 60, the bars from 16 down to 32. FillContact colours the gap.
void CLadderCellPainter::DrawContactLines(DrawContext& dc, const Rect& r) {
    const CellGeometry g(r);
    Line(dc, g.L, g.yMid, g.x1, g.yMid);
    Line(dc, g.x1, g.yTop, g.x1, g.yBot);
    Line(dc, g.x2, g.yTop, g.x2, g.yBot);
    Line(dc, g.x2, g.yMid, g.R, g.yMid);
}

void CLadderCellPainter::DrawContactText(DrawContext& dc, const Rect& r) {
    const CellGeometry g(r);
    BeginText(dc);
    if (!elementText.empty()) dc.TextOut({g.L + g.W / 4, g.T + 2}, elementText);
}

void CLadderCellPainter::FillContact(DrawContext& dc, const Rect& r, LadderCellKind kind) {
    const CellGeometry g(r);
    // FillWithoutOutline takes one unit off the right and bottom. In the 60 wide cell the fill is
    // thus passed on as 25 to 36 across and 16 to 31 down, which spares the left bar at 24.
    const Rect between{g.x1 + 1, g.yTop, g.x2 + 1, g.yBot};
    if (Monitoring() && ContactLit(kind, false)) FillWithoutOutline(dc, between, kLadderMonitorOnColour);
    // Drawn second, so the simulation colour is the one seen when both modes light the contact.
    if (Simulating() && ContactLit(kind, true)) FillWithoutOutline(dc, between, kLadderSimulationColour);
}

void CLadderCellPainter::DrawOpenContact(DrawContext& dc, const Rect& r, bool comments, bool selected) {
    BeginStyle(dc, r, selected);
    DrawContactLines(dc, r);
    DrawContactText(dc, r);
    // Nothing is drawn between the bars of this contact, so the fill may follow the lines; the
    // other contacts need it beneath their strokes.
    FillContact(dc, r, CellOpenContact);
    if (comments) DrawComment(dc, r, commentText, 3);
    dc.RestoreState();
}

void CLadderCellPainter::DrawClosedContact(DrawContext& dc, const Rect& r, bool comments, bool selected) {
    const CellGeometry g(r);
    BeginStyle(dc, r, selected);
    FillContact(dc, r, CellClosedContact); // under the lines, so the slash stays visible
    DrawContactLines(dc, r);
    Line(dc, g.x1 + 1, g.yTop, g.x2 - 1, g.yBot);
    DrawContactText(dc, r);
    if (comments) DrawComment(dc, r, commentText, 4);
    dc.RestoreState();
}

void CLadderCellPainter::DrawRisingContact(DrawContext& dc, const Rect& r, bool comments, bool selected) {
    const CellGeometry g(r);
    BeginStyle(dc, r, selected);
    FillContact(dc, r, CellRisingContact);
    DrawContactLines(dc, r);
    // An arrow pointing up. In the 60 wide cell the shaft stands at 30 from 18 to 32, and the head
    // runs from its tip at 30,16 down to 27,22 and 34,22.
    Line(dc, g.xc, g.yTop + 2, g.xc, g.yBot);
    Line(dc, g.xc, g.yTop, g.L + 9 * g.W / 20, g.T + 11 * g.H / 24);
    Line(dc, g.xc, g.yTop, g.L + 11 * g.W / 20 + 1, g.T + 11 * g.H / 24);
    DrawContactText(dc, r);
    if (comments) DrawComment(dc, r, commentText, 5);
    dc.RestoreState();
}

void CLadderCellPainter::DrawFallingContact(DrawContext& dc, const Rect& r, bool comments, bool selected) {
    const CellGeometry g(r);
    BeginStyle(dc, r, selected);
    FillContact(dc, r, CellFallingContact);
    DrawContactLines(dc, r);
    // The rising arrow turned over: the shaft ends two units above the tip at 30,32, and the head
    // goes up to 27,26 and 34,26.
    Line(dc, g.xc, g.yTop, g.xc, g.yBot - 2);
    Line(dc, g.xc, g.yBot, g.L + 9 * g.W / 20, g.T + 13 * g.H / 24);
    Line(dc, g.xc, g.yBot, g.L + 11 * g.W / 20 + 1, g.T + 13 * g.H / 24);
    DrawContactText(dc, r);
    if (comments) DrawComment(dc, r, commentText, 6);
    dc.RestoreState();
}

void CLadderCellPainter::DrawInverter(DrawContext& dc, const Rect& r, bool, bool selected) {
    const CellGeometry g(r);
    BeginStyle(dc, r, selected);
    Line(dc, g.L, g.yMid, g.x1, g.yMid);
    // The slash reaches 4 and 5 units past the gap in the wire at any zoom: from 20,16 to 41,32 in
    // the 60 wide cell.
    Line(dc, g.x1 - 4, g.yTop, g.x2 + 5, g.yBot);
    Line(dc, g.x2, g.yMid, g.R, g.yMid);
    dc.RestoreState();
}

void CLadderCellPainter::DrawParentheses(DrawContext& dc, const Rect& r, bool slash) {
    const CellGeometry g(r);
    // Puts the middle of the font height on the wire: for W 60 the font is 26 high and starts at
    // 24 - 13 = 11, so half of it lies above 24 and half below.
    const int32_t yP = g.T + g.H / 2 - 2 * g.W / 9;
    // Saves the context itself because DrawCoilCommon goes on drawing after the call; the large
    // font must not reach the texts that follow.
    dc.SaveState();
    dc.SetFont(TimesFont(4 * g.W / 9));
    dc.SetTextColour(Rgb(0, 0, 0));
    dc.SetBackgroundMode(BackgroundMode::Transparent);
    dc.TextOut({g.L + g.W / 20, yP}, "(");
    if (slash) Line(dc, g.L + 3 * g.W / 13, g.T + g.H / 3, g.L + 11 * g.W / 13, g.T + 2 * g.H / 3 - g.W / 26);
    dc.TextOut({g.R - 5 * g.W / 30, yP}, ")");
    dc.RestoreState();
}

void CLadderCellPainter::DrawCoil(DrawContext& dc, const Rect& r, bool comments, bool selected, bool hex) {
    DrawCoilCommon(dc, r, comments, selected, hex, false);
}

void CLadderCellPainter::DrawInvertedCoil(DrawContext& dc, const Rect& r, bool comments, bool selected,
                                          bool hex) {
    DrawCoilCommon(dc, r, comments, selected, hex, true);
}

void CLadderCellPainter::DrawCoilCommon(DrawContext& dc, const Rect& r, bool comments, bool selected,
                                        bool hex, bool inverted) {
    const CellGeometry g(r);
    BeginStyle(dc, r, selected);
    // Gives the same height as yMid, also with rounding (W 63 makes H 50 and 25 both ways), so the
    // stubs meet the wires of the cells beside them.
    const int32_t yWire = g.T + g.H / 2;
    Line(dc, g.L, yWire, g.L + 2 * g.W / 30, yWire);
    DrawParentheses(dc, r, inverted);
    Line(dc, g.R - 2 * g.W / 30, yWire, g.R, yWire);

    // SplitWords appends, so without this the words of the coil drawn before would still come
    // first.
    words.clear();
    SplitWords(elementText);
    BeginText(dc);
    // An empty element still yields one empty word, hence the test of the word itself as well as
    // of the list.
    if (!words.empty() && !words[0].empty()) dc.TextOut({g.L + 6 * g.W / 30, g.T + 2 * g.H / 5}, words[0]);

    // Coils whose first word begins with Y, M or S are shown lit or unlit; others, such as "T0
    // K10", show a number further down. The empty test has to come before words[0][0].
    const bool bitCoil = !words.empty() && !words[0].empty() &&
                         std::string_view("YMS").find(words[0][0]) != std::string_view::npos;
    const bool monitoring = Monitoring(), simulating = Simulating();
    if (bitCoil) {
        // The band is taller than the contact fill: for W 60 it runs from 12 to 38, over the left
        // and right fifth of the cell.
        const int32_t yA = g.T + g.H / 3 - 2 * g.W / 30;
        const int32_t yB = yA + g.H / 3 + 5 * g.W / 30;
        // An inverted coil lights up when its device is 0.
        const int32_t litValue = inverted ? 0 : 1;
        auto fillEnds = [&](Colour colour) {
            FillWithoutOutline(dc, {g.L, yA, g.L + g.W / 5, yB}, colour);
            FillWithoutOutline(dc, {g.R - g.W / 5, yA, g.R, yB}, colour);
            DrawParentheses(dc, r, false); // the ends stay visible on the fill
        };
        int32_t value = 0;
        // The result of the query must be tested along with the value: value starts at 0, which
        // would light an inverted coil for which no value came.
        if (monitoring && GetMonitorValue(elementText, int32_t(CellCoil), value) && value == litValue)
            fillEnds(kLadderMonitorOnColour);
        if (simulating && GetSimValue(elementText, int32_t(CellCoil), value) && value == litValue)
            fillEnds(kLadderSimulationColour);
    }
    // In "T0 K10" the second word, K10, is the preset.
    if (!inverted && words.size() > 1) {
        // The preset of a timer or counter, centred over the coil.
        dc.SaveState();
        dc.SetFont(TimesFont(3 * g.W / 14, 3 * g.W / 35, 550));
        dc.DrawText(words[1], {g.L, g.T, g.R, g.T + g.W / 5},
                    TextFormat::Center | TextFormat::SingleLine | TextFormat::NoPrefix);
        dc.RestoreState();
    }
    if (!bitCoil) {
        // Timers and counters show their current value, 0 when none came.
        const Point at{g.L + g.W / 60, g.T + 2 * g.H / 3};
        if (monitoring) {
            int32_t value = 0;
            GetMonitorValue(elementText, int32_t(CellCoil), value);
            DrawValueText(dc, at.x, at.y, CoilValueText(elementText, value, hex));
        }
        if (simulating) {
            int32_t value = 0;
            GetSimValue(elementText, int32_t(CellCoil), value);
            DrawValueText(dc, at.x, at.y, CoilValueText(elementText, value, hex));
        }
    }
    if (comments) DrawComment(dc, r, commentText, 11);
    dc.RestoreState();
}

void CLadderCellPainter::DrawCompareHead(DrawContext& dc, const Rect& r, bool, bool selected) {
    const CellGeometry g(r);
    BeginStyle(dc, r, selected);
    DrawLeftBracket(dc, r);
    BeginText(dc);
    if (!elementText.empty()) dc.TextOut({g.L + 2 * g.W / 12 + 1, g.T + g.H / 3}, elementText);
    // The flag is left for the operand cells that follow, which is why the head has to be drawn
    // before them.
    if (Monitoring() || Simulating()) {
        // The operator as its load instruction: = is LD=, D= is DLD=.
        std::string instruction = elementText;
        // The test for an empty text guards instruction[0]; ">=" becomes "LD>=" and "D>=" becomes
        // "DLD>=".
        instruction.insert(!instruction.empty() && instruction[0] == 'D' ? 1 : 0, "LD");
        if (IsDoubleWordInstruction(instruction) || IsFloatInstruction(instruction)) wideValues = 1;
    }
    dc.RestoreState();
}

void CLadderCellPainter::DrawCompareOperand(DrawContext& dc, const Rect& r, bool comments, bool selected,
                                            bool hex) {
    const CellGeometry g(r);
    BeginStyle(dc, r, selected);
    BeginText(dc);
    if (!elementText.empty()) dc.TextOut({g.L + 1, g.T + g.H / 3}, elementText);
    // Uses the value width that DrawCompareHead left behind for this comparison.
    DrawOperandValues(dc, r, LadderOperandCell::CompareOperand, hex, true, false);
    if (comments) DrawComment(dc, r, commentText, 9);
    dc.RestoreState();
}

void CLadderCellPainter::DrawCompareEnd(DrawContext& dc, const Rect& r, bool comments, bool selected,
                                        bool hex) {
    const CellGeometry g(r);
    BeginStyle(dc, r, selected);
    DrawRightBracket(dc, r);
    BeginText(dc);
    if (!elementText.empty()) dc.TextOut({g.L + 1, g.T + g.H / 3}, elementText);
    DrawOperandValues(dc, r, LadderOperandCell::CompareEnd, hex, true, true);
    if (comments) DrawComment(dc, r, commentText, 10);
    dc.RestoreState();
}

void CLadderCellPainter::DrawBoxHead(DrawContext& dc, const Rect& r, bool, bool selected) {
    const CellGeometry g(r);
    BeginStyle(dc, r, selected);
    DrawLeftBracket(dc, r);
    BeginText(dc);
    if (!elementText.empty()) dc.TextOut({g.L + 2 * g.W / 12 - 2, g.T + g.H / 3}, elementText);
    // Kept even when no values are shown, since the operand and end cells compare it in either
    // case. Trimmed, so that blanks around the name do not spoil those comparisons.
    boxMnemonic = Trim(elementText);
    // DrawBoxOperand counts up before it tests, so the first operand becomes number 1.
    if (boxMnemonic == "DPTPO") operandIndex = 0;
    if (Monitoring() || Simulating()) {
        // Set both ways for each box, so an ASC box does not leave its mark on the next one.
        isAscBox = elementText == "ASC" ? 1 : 0;
        if (IsDoubleWordInstruction(boxMnemonic)) wideValues = 1;
        if (IsFloatInstruction(boxMnemonic)) floatValues = 1;
    }
    dc.RestoreState();
}

void CLadderCellPainter::DrawBoxOperand(DrawContext& dc, const Rect& r, bool comments, bool selected,
                                        bool hex) {
    const CellGeometry g(r);
    BeginStyle(dc, r, selected);
    BeginText(dc);
    if (!elementText.empty()) dc.TextOut({g.L + 1, g.T + g.H / 3}, elementText);
    const bool dptpo = boxMnemonic == "DPTPO";
    // Counts drawn cells, not positions: drawing an operand again without its head first would run
    // the count on and switch the width at the wrong operand.
    if (dptpo) ++operandIndex;
    // From its second operand on, DPTPO works on 16-bit values.
    if ((Monitoring() || Simulating()) && dptpo && operandIndex == 2) wideValues = 0;
    DrawOperandValues(dc, r, LadderOperandCell::BoxOperand, hex, isAscBox == 0, false);
    if (comments) DrawComment(dc, r, commentText, 14);
    dc.RestoreState();
}

void CLadderCellPainter::DrawBoxEnd(DrawContext& dc, const Rect& r, bool comments, bool selected, bool hex) {
    const CellGeometry g(r);
    BeginStyle(dc, r, selected);
    DrawRightBracket(dc, r);
    BeginText(dc);
    std::string text = elementText;
    // The last cell of a box can hold a jump target, as P0 in "CJ P0", so a label is shown by its
    // alias here too.
    ApplyLabelAlias(text);
    if (!text.empty()) dc.TextOut({g.L + 1, g.T + g.H / 3}, text);
    // The last operand of MUL holds the 32-bit product.
    if ((Monitoring() || Simulating()) && (boxMnemonic == "MUL" || boxMnemonic == "MULP")) wideValues = 1;
    DrawOperandValues(dc, r, LadderOperandCell::BoxEnd, hex, true, true);
    if (comments) DrawComment(dc, r, commentText, 15);
    dc.RestoreState();
}

void CLadderCellPainter::DrawOneCellBox(DrawContext& dc, const Rect& r, bool, bool selected) {
    const CellGeometry g(r);
    BeginStyle(dc, r, selected);
    DrawLeftBracket(dc, r);
    DrawRightBracket(dc, r);
    BeginText(dc);
    if (!elementText.empty()) dc.TextOut({g.L + 2 * g.W / 12, g.T + g.H / 3}, elementText);
    dc.RestoreState();
}

void CLadderCellPainter::DrawEndCell(DrawContext& dc, const Rect& r, bool, bool selected) {
    const CellGeometry g(r);
    BeginStyle(dc, r, selected);
    DrawLeftBracket(dc, r);
    DrawRightBracket(dc, r);
    BeginText(dc);
    // The text is fixed; elementText is not looked at for this style.
    dc.TextOut({g.L + 2 * g.W / 12, g.T + g.H / 3}, "END");
    dc.RestoreState();
}

void CLadderCellPainter::DrawTextCell(DrawContext& dc, const Rect& r, bool, bool selected) {
    const CellGeometry g(r);
    BeginStyle(dc, r, selected);
    // The wire leaves its middle third free for the number and ends in an arrow. For W 60 the
    // wires run from 0 to 20 and from 40 to 60, and the head joins 50,18 and 50,30 to its tip at
    // 60,24.
    Line(dc, g.L, g.yMid, g.L + 2 * g.W / 6, g.yMid);
    Line(dc, g.L + 4 * g.W / 6, g.yMid, g.R, g.yMid);
    Line(dc, g.L + 5 * g.W / 6, g.T + 3 * g.H / 8, g.R, g.yMid);
    Line(dc, g.L + 5 * g.W / 6, g.T + 5 * g.H / 8, g.R, g.yMid);
    // The connector number is drawn in the background mode the cell found.
    dc.SetFont(cellFont);
    // BeginText is not used for this cell because it would make the background transparent before
    // the number is drawn.
    dc.SetTextColour(Rgb(0, 0, 0));
    if (!elementText.empty()) dc.TextOut({g.L + 2 * g.W / 6, g.yMid}, elementText);
    dc.SetBackgroundMode(BackgroundMode::Transparent);
    dc.RestoreState();
}

// The stub from the wire is 5 units at any zoom, while the arms scale with the cell: for W 60 they
// end at 8.
void CLadderCellPainter::DrawLeftBracket(DrawContext& dc, const Rect& r) {
    const CellGeometry g(r);
    Line(dc, g.L, g.yMid, g.L + 5, g.yMid);
    Line(dc, g.L + 5, g.yTop, g.L + 5, g.yBot);
    Line(dc, g.L + 5, g.yTop, g.L + 2 * g.W / 14, g.yTop);
    Line(dc, g.L + 5, g.yBot, g.L + 2 * g.W / 14, g.yBot);
}

// Mirrors the left bracket from the right edge. For W 60 the arms start at 53, the upright stands
// at 55, and the lower arm goes one unit beyond it to 56.
void CLadderCellPainter::DrawRightBracket(DrawContext& dc, const Rect& r) {
    const CellGeometry g(r);
    Line(dc, g.R - 2 * g.W / 14 + 1, g.yTop, g.R - 5, g.yTop);
    Line(dc, g.R - 5, g.yTop, g.R - 5, g.yBot);
    Line(dc, g.R - 2 * g.W / 14 + 1, g.yBot, g.R - 4, g.yBot);
    Line(dc, g.R - 5, g.yMid, g.R, g.yMid);
}

// The cell kind decides how SplitDeviceCommentLines breaks the comment. An empty line draws
// nothing but keeps its place, as the position comes from the index.
void CLadderCellPainter::DrawComment(DrawContext& dc, const Rect& r, const std::string& comment,
                                     int32_t cellKind) {
    const std::vector<std::string> lines = SplitDeviceCommentLines(comment, cellKind);
    if (lines.empty()) return;
    // Sizes follow the zoom and not the rectangle, so the comments of all cells share one letter
    // size.
    const int32_t h = LadderRowPitch(LadderCellWidth(LadderZoomFactor()));
    Font font;
    font.face = printerContext ? std::string() : std::string("Courier New");
    font.height = h / 4;
    font.width = h / 8;
    // Print always uses the normal weight, yet the colour below still follows commentWeight: a
    // setting of 700 prints in black.
    font.weight = printerContext ? 400 : commentWeight;
    dc.SaveState();
    dc.SetFont(font);
    dc.SetTextColour(commentWeight == 700 ? Rgb(0, 0, 0) : kLadderCommentColour);
    dc.SetBackgroundMode(BackgroundMode::Transparent);
    // The font is a quarter of the pitch high: the lines follow each other at
    // its own line height, not at the fifth of the pitch the first one stands
    // below the symbol, so that no line is drawn over the one before. One
    // unit more keeps them apart where Chinese characters, drawn from
    // another face than the Latin ones, reach down to the end of the line.
    const int32_t top = r.top + 3 * h / 4 + h / 5;
    // The metrics are those of the font just set, so SetFont must come first. With h 80 and a line
    // height of 23 the step is max(20, 23) + 1 = 24, and the first line starts 76 below the cell's
    // top.
    const int32_t step = std::max(h / 4, dc.GetTextMetrics().height) + 1;
    // Nothing limits the lines: a long comment runs on below the cell.
    for (size_t i = 0; i < lines.size(); ++i)
        if (!lines[i].empty()) dc.TextOut({r.left, top + step * int32_t(i)}, lines[i]);
    dc.RestoreState();
}

// Appends the upper-cased words of the text to words: " t0  k10 " adds "T0" and "K10", an empty
// text adds one empty word. The caller clears the list beforehand.
void CLadderCellPainter::SplitWords(const std::string& text) {
    std::string rest = ToUpper(text);
    for (;;) {
        // Trimming on each round swallows repeated blanks, so no empty word arises between two
        // others and a blank found always has a word after it.
        rest = Trim(rest);
        const size_t blank = rest.find_first_of(" \t");
        if (blank == std::string::npos) {
            words.push_back(rest);
            return;
        }
        words.push_back(rest.substr(0, blank));
        rest.erase(0, blank + 1);
    }
}

// The match is exact: label 5 replaces "P5" but not "P05" or "p5". The first match ends the
// search, and without a list or a match the text stays as it is.
void CLadderCellPainter::ApplyLabelAlias(std::string& text) const {
    if (!labelAliases) return;
    for (const PLabelAlias& alias : *labelAliases) {
        if (Format("P%d", alias.label) == text) {
            text = alias.alias;
            return;
        }
    }
}

void CLadderCellPainter::DrawVerticalLink(DrawContext& dc, const CLadderRow& row, int32_t column) {
    const CLadderProgram* program = row.ownerProgram;
    const float zoom = LadderZoomFactor();
    const int32_t cw = LadderCellWidth(zoom);
    const int32_t h = LadderRowPitch(cw);
    const int32_t f = program && program->commentDisplayFlags[0] != 0 ? 2 : 1;
    // Three tenths into the cell after this column: column 0 with cells 60 wide gives 78.
    const int32_t x = int32_t((column + 1.3) * cw);
    int32_t yStart = row.yPosition + (h + 1) / 2;
    // The length used when no row follows: 49 for cells 60 wide, or 97 when the comment flag
    // doubles the factor.
    int32_t yEnd = yStart + (4 * cw * f) / 5 + 1;
    if (program) {
        // Missing rows are passed over. A comment row moves the end down to its foot and the
        // search goes on, so the link crosses comments to the next real row, or stops below the
        // last comment if none follows.
        for (int32_t n = row.rowNumber + 1; n < program->rowCount; ++n) {
            const CLadderRow* below = program->GetRow(n);
            if (!below) continue;
            if (below->IsComment()) {
                yEnd = below->yPosition + LadderCommentLineHeight(zoom);
                continue;
            }
            // Half a pitch into the row below, the same offset as yStart has in its own row.
            yEnd = below->yPosition + (h + 1) / 2;
            break;
        }
    }
    // In print, a link without length at this height is drawn from the top edge instead: with
    // cells 60 wide it runs from 0 to 24.
    if (printerContext && yEnd == yStart && yStart == 4 * cw / 10) yStart = 0;
    dc.SaveState();
    dc.SetPen(pen);
    Line(dc, x, yStart, x, yEnd);
    dc.RestoreState();
}

} // namespace qv

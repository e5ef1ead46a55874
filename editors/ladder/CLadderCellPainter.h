#pragma once
// The ladder view's cell painter: the symbol of each cell kind (line,
// contacts, coils, comparison contacts, instruction boxes, label, END,
// connector) with its texts, the device comment under it, the selection
// highlight and, while monitoring or simulating, the live state of the
// element. It also draws the vertical links between rows. Every style keeps
// the drawing state of the context as it found it.
#include "core/ladder/CLadderRow.h"
#include "core/ladder/LadderCellPainter.h"
#include "document/PLabelAlias.h"
#include "editors/ladder/LadderValueText.h"

#include <cstdint>
#include <string>
#include <vector>

namespace qv {

inline constexpr Colour kLadderMonitorOnColour = Rgb(0, 0, 255);
inline constexpr Colour kLadderSimulationColour = Rgb(0, 170, 0);
inline constexpr Colour kLadderMonitorValueColour = Rgb(6, 6, 255);
inline constexpr Colour kLadderCommentColour = Rgb(0, 140, 94);

class CLadderCellPainter : public LadderCellPainter {
public:
    CLadderCellPainter();

    // The shared ladder zoom.
    double ZoomFactor() const override;
    // The main frame's hexadecimal display setting.
    int32_t MonitorDisplayFlag() const override { return hexDisplay; }
    void DrawCell(LadderDrawStyle style, DrawContext& dc, const Rect& rect, bool selected, bool showComment,
                  int32_t hexFlag) override;

    // ---- The styles, one per cell kind -------------------------------------
    void DrawEmptyCell(DrawContext& dc, const Rect& r, bool selected);
    void DrawLineCell(DrawContext& dc, const Rect& r, bool comments, bool selected);
    void DrawLabelCell(DrawContext& dc, const Rect& r, bool comments, bool selected);
    void DrawOpenContact(DrawContext& dc, const Rect& r, bool comments, bool selected);
    void DrawClosedContact(DrawContext& dc, const Rect& r, bool comments, bool selected);
    void DrawRisingContact(DrawContext& dc, const Rect& r, bool comments, bool selected);
    void DrawFallingContact(DrawContext& dc, const Rect& r, bool comments, bool selected);
    void DrawInverter(DrawContext& dc, const Rect& r, bool comments, bool selected);
    void DrawCompareHead(DrawContext& dc, const Rect& r, bool comments, bool selected);
    void DrawCompareOperand(DrawContext& dc, const Rect& r, bool comments, bool selected, bool hex);
    void DrawCompareEnd(DrawContext& dc, const Rect& r, bool comments, bool selected, bool hex);
    void DrawCoil(DrawContext& dc, const Rect& r, bool comments, bool selected, bool hex);
    void DrawInvertedCoil(DrawContext& dc, const Rect& r, bool comments, bool selected, bool hex);
    void DrawBoxHead(DrawContext& dc, const Rect& r, bool comments, bool selected);
    void DrawBoxOperand(DrawContext& dc, const Rect& r, bool comments, bool selected, bool hex);
    void DrawBoxEnd(DrawContext& dc, const Rect& r, bool comments, bool selected, bool hex);
    void DrawOneCellBox(DrawContext& dc, const Rect& r, bool comments, bool selected);
    void DrawEndCell(DrawContext& dc, const Rect& r, bool comments, bool selected);
    void DrawTextCell(DrawContext& dc, const Rect& r, bool comments, bool selected);

    // The vertical link at the left edge of the column that joins the row to
    // the next element row below it (over comment rows).
    void DrawVerticalLink(DrawContext& dc, const CLadderRow& row, int32_t column);

    // ---- Helpers of the styles ---------------------------------------------
    void DrawLeftBracket(DrawContext& dc, const Rect& r);
    void DrawRightBracket(DrawContext& dc, const Rect& r);
    void DrawComment(DrawContext& dc, const Rect& r, const std::string& comment, int32_t cellKind);
    // Splits the upper-cased text into words at blanks into 'words'.
    void SplitWords(const std::string& text);
    // Replaces a P label by its alias from the document's alias list.
    void ApplyLabelAlias(std::string& text) const;

    // ---- Monitored and simulated values ------------------------------------
    // The value of an operand text in the active view's latest list.
    bool GetMonitorValue(const std::string& text, int32_t cellKind, int32_t& value) const;
    // The value stored under the text itself in the previous list; -1 when absent.
    int32_t GetPreviousMonitorValue(const std::string& text) const;
    bool GetSimValue(const std::string& text, int32_t cellKind, int32_t& value) const;
    int32_t GetPreviousSimValue(const std::string& text) const;
    void DrawValueText(DrawContext& dc, int32_t x, int32_t y, const std::string& text) const;

    // ---- State -------------------------------------------------------------
    int32_t operandIndex = 0;    // operand counter of a DPTPO box
    int32_t commentWeight = 400; // 400 on screen, 700 when printing (black comments)
    int32_t isAscBox = 0;        // the current box is ASC: its operands show no values
    Pen pen{PenStyle::Solid, 2, Rgb(0, 0, 0)};
    Font cellFont; // the view's cell font
    std::vector<std::string> words;
    int32_t wideValues = 0;  // the current element works on 32-bit values
    int32_t floatValues = 0; // the current box works on floating-point values
    std::string boxMnemonic;
    // Set by the view: the context is a printer's (comments in the plain
    // printer font, links at a page's top start at 0, no live values: a
    // printed page shows the program, not the moment it was printed).
    bool printerContext = false;
    int32_t hexDisplay = 0;
    // The current document's P-label aliases; null without a document.
    const std::vector<PLabelAlias>* labelAliases = nullptr;

private:
    // The online flags as this painter shows them: off on a printer.
    bool Monitoring() const;
    bool Simulating() const;
    // The ON fill of a contact while monitoring and then while simulating.
    void FillContact(DrawContext& dc, const Rect& r, LadderCellKind kind);
    bool ContactLit(LadderCellKind kind, bool simulated) const;
    void DrawContactLines(DrawContext& dc, const Rect& r);
    void DrawContactText(DrawContext& dc, const Rect& r);
    void DrawCoilCommon(DrawContext& dc, const Rect& r, bool comments, bool selected, bool hex,
                        bool inverted);
    void DrawParentheses(DrawContext& dc, const Rect& r, bool slash);
    // The value of an operand cell, in the monitoring step and then in the
    // simulation step; clearAfter: the element ends here.
    void DrawOperandValues(DrawContext& dc, const Rect& r, LadderOperandCell cell, bool hex, bool show,
                           bool clearAfter);
    void BeginStyle(DrawContext& dc, const Rect& r, bool selected);
    void BeginText(DrawContext& dc);
};

} // namespace qv

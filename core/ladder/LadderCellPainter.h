#pragma once
// What a ladder cell paints itself with: the ladder view's painter, with one
// draw style per cell kind and two text slots (element text and comment) that
// the cell fills before it calls a style. The view's own painter draws the
// full shapes, fonts and monitored values; SimpleLadderCellPainter draws
// plain shapes for printing without a view and for tests.
#include "platform/DrawContext.h"

#include <cstdint>
#include <string>

namespace qv {

// One per cell kind, in the order of LadderCellKind.
enum class LadderDrawStyle : int32_t {
    Empty,
    HorizontalLine,
    Label,
    OpenContact,
    ClosedContact,
    RisingContact,
    FallingContact,
    Inverter,
    CompareHead,
    CompareMiddle,
    CompareEnd,
    Coil,
    InvertedCoil,
    BoxHead,
    BoxMiddle,
    BoxEnd,
    SingleInstruction,
    End,
    Connector,
};

class LadderCellPainter {
public:
    virtual ~LadderCellPainter() = default;

    // The view's zoom factor, 1.0 at 100 %.
    virtual double ZoomFactor() const = 0;
    // The main frame's monitor display flag, passed on to the styles that
    // show monitored values (coils, comparison and box parts).
    virtual int32_t MonitorDisplayFlag() const = 0;

    // Draws one cell: the selection mark first when selected, then the
    // element with elementText and, when showComment is set, commentText.
    virtual void DrawCell(LadderDrawStyle style, DrawContext& dc, const Rect& rect, bool selected,
                          bool showComment, int32_t monitorFlag) = 0;

    std::string elementText;
    std::string commentText;
};

// The light blue of a selected cell.
inline constexpr Colour kLadderSelectionColour = Rgb(200, 227, 255);

// Plain shapes through DrawContext: lines, bars, brackets, boxes and texts.
class SimpleLadderCellPainter : public LadderCellPainter {
public:
    explicit SimpleLadderCellPainter(double zoom = 1.0) : m_zoom(zoom) {}

    double ZoomFactor() const override { return m_zoom; }
    int32_t MonitorDisplayFlag() const override { return 0; }
    void DrawCell(LadderDrawStyle style, DrawContext& dc, const Rect& rect, bool selected, bool showComment,
                  int32_t monitorFlag) override;

private:
    double m_zoom;
};

// The y of the rung line through a cell: the middle of its element part
// (the upper four fifths of the cell's width).
int32_t LadderRungLineY(const Rect& rect);

} // namespace qv

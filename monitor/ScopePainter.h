#pragma once
// Draws the scope chart: a dark frame, the black plot with its grid, the
// traces, the two time-scale arrows, the trigger markers and the value and
// time labels. The traces alone are drawn anew after each sample.
#include "monitor/GraphChannel.h"
#include "monitor/ScopeChart.h"
#include "monitor/ScopeGeometry.h"
#include "monitor/ScopeTraceSpans.h"
#include "platform/DrawContext.h"

#include <vector>

namespace qv {

inline constexpr Colour kScopeArrowColour = Rgb(192, 192, 192);
inline constexpr Colour kScopeHoverColour = Rgb(0, 255, 0);

// How the traces become lines: a wide pen through every sample's point, or
// at most four points per pixel column filled as one run of rows per column
// (the same picture, the way the window draws, without stroking).
enum class ScopeTraceDrawing : uint8_t { Columns, EverySample };

class ScopePainter {
public:
    // Everything; channels gives the value labels (none without).
    void Paint(DrawContext& dc, const ScopeChart& chart, const ScopeGeometry& geometry,
               const std::vector<GraphChannel>* channels);
    // The plot: its grid and traces.
    void PaintPlot(DrawContext& dc, const ScopeChart& chart, const ScopeGeometry& geometry);
    // One arrow, in the hover colour or its own.
    static void PaintArrow(DrawContext& dc, const ScopeGeometry& geometry, ScopeArrow arrow, bool hovered);

    ScopeTraceDrawing drawing = ScopeTraceDrawing::Columns;

private:
    void PaintLabels(DrawContext& dc, const ScopeChart& chart, const ScopeGeometry& geometry,
                     const std::vector<GraphChannel>& channels);

    // Kept between paints so that a redraw allocates nothing.
    std::vector<Point> m_points;
    std::vector<ScopeSpan> m_spans;
};

} // namespace qv

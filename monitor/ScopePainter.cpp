/*
 * Paints the chart from the back forwards: background, frame, plot, arrows, trigger markers, then
 * labels. PaintPlot fills its own background and everything else lies outside the plot, so it can
 * be called alone after a new sample without harming the rest. Traces take their pixels from the
 * shared geometry, either as a polyline through every sample or as spans of rows per pixel column.
 * The point and span buffers are reused from trace to trace, so their contents last only until the
 * next one.
 */
#include "monitor/ScopePainter.h"

#include "controls/Draw3dRect.h"
#include "monitor/ScopeTracePoints.h"
#include "monitor/ScopeTraceSpans.h"
#include "platform/ByteString.h"

namespace qv {

namespace {

constexpr Colour kScopeBackground = Rgb(0, 0, 51);
constexpr Colour kScopeFrameFill = Rgb(34, 34, 68);
constexpr Colour kScopePlotFill = Rgb(0, 0, 0);
constexpr Colour kScopeGridColour = Rgb(192, 192, 192);
constexpr Colour kScopeLightEdge = Rgb(255, 255, 255);
constexpr Colour kScopeDarkEdge = Rgb(85, 85, 85);
constexpr Colour kScopeTimeColour = Rgb(255, 255, 0);
// Both ways of drawing a trace use this width, so switching between them keeps the line's
// thickness.
constexpr int32_t kScopeTraceWidth = 2;

Font ScopeLabelFont() {
    Font font;
    font.face = "Arial";
    font.height = 15;
    font.weight = 100;
    return font;
}

// Text whose right end sits at x, on the base line y.
void ScopeTextRightOnBaseline(DrawContext& dc, int32_t x, int32_t y, const std::string& text,
                              int32_t ascent) {
    dc.TextOut({x - dc.GetTextExtent(text).cx, y - ascent}, text);
}

// One rectangle for each run of neighbouring columns with the same span.
void FillScopeSpans(DrawContext& dc, int32_t firstColumn, const std::vector<ScopeSpan>& spans,
                    Colour colour) {
    size_t i = 0;
    while (i < spans.size()) {
        const ScopeSpan span = spans[i];
        // The end column j is exclusive and starts past i, so the loop always advances. Three
        // equal spans from index 0 with firstColumn 45 become one rectangle from 45 to 48; a run
        // of empty spans is stepped over undrawn.
        size_t j = i + 1;
        while (j < spans.size() && spans[j] == span)
            ++j;
        if (!span.Empty())
            dc.FillRect({firstColumn + int32_t(i), span.top, firstColumn + int32_t(j), span.bottom}, colour);
        i = j;
    }
}

} // namespace

void ScopePainter::Paint(DrawContext& dc, const ScopeChart& chart, const ScopeGeometry& g,
                         const std::vector<GraphChannel>* channels) {
    dc.FillRect(g.client, kScopeBackground);
    dc.FillRect(g.frame, kScopeFrameFill);
    Draw3dRect(dc, g.frame, kScopeLightEdge, kScopeDarkEdge);
    PaintPlot(dc, chart, g);
    PaintArrow(dc, g, ScopeArrow::Right, chart.Hover() == ScopeArrow::Right);
    PaintArrow(dc, g, ScopeArrow::Left, chart.Hover() == ScopeArrow::Left);
    if (chart.m_bShowTrigger) {
        dc.FillRegion(ScopeTriggerTimeMarker(g, chart.m_dTriggerTime, chart.m_dSecondsPerDiv),
                      chart.m_crTrigger);
        dc.FillRegion(ScopeTriggerLevelMarker(g, chart.m_dTriggerLevel), chart.m_crTrigger);
    }
    // Without channels an empty list is passed, which leaves out the value labels but still draws
    // the time labels.
    PaintLabels(dc, chart, g, channels ? *channels : std::vector<GraphChannel>{});
}

void ScopePainter::PaintPlot(DrawContext& dc, const ScopeChart& chart, const ScopeGeometry& g) {
    // Fill and edge come before the clip is set, because they cover the whole plot while the clip
    // starts 2 pixels inside it.
    dc.FillRect(g.plot, kScopePlotFill);
    Draw3dRect(dc, g.plot, kScopeDarkEdge, kScopeLightEdge);
    // Paint goes on to draw arrows, markers and labels outside the plot, so the clip set below
    // must not outlast this method.
    SavedDrawState saved(dc);
    dc.SetClip(g.clip);
    dc.SetPen({PenStyle::Solid, 1, kScopeGridColour});
    for (const int32_t y : ScopeGridRows(g))
        dc.DrawLine({g.plot.left, y}, {g.plot.right, y});
    for (const int32_t x : ScopeGridColumns(g))
        dc.DrawLine({x, g.plot.top}, {x, g.plot.bottom});

    const ScopeSamples& samples = chart.Samples();
    const Rect bounds = g.clip.Bounds();
    // Traces are painted in index order, so where two cross the later one lies on top.
    for (int32_t trace = 0; trace < chart.TraceCount(); ++trace) {
        if (drawing == ScopeTraceDrawing::EverySample) {
            ScopeTracePolyline(samples, size_t(trace), g, chart.m_dSecondsPerDiv, chart.GetValueScale(),
                               m_points);
            dc.SetPen({PenStyle::Solid, kScopeTraceWidth, chart.TraceColour(trace)});
            dc.DrawPolyline(m_points);
            continue;
        }
        ScopeTraceColumns(samples, size_t(trace), g, chart.m_dSecondsPerDiv, chart.GetValueScale(), m_points);
        // FillScopeSpans counts columns from the left edge it is given, so both calls must use the
        // same bounds.left.
        ScopeTraceSpans(m_points, kScopeTraceWidth, bounds.left, bounds.right, m_spans);
        FillScopeSpans(dc, bounds.left, m_spans, chart.TraceColour(trace));
    }
}

void ScopePainter::PaintArrow(DrawContext& dc, const ScopeGeometry& g, ScopeArrow arrow, bool hovered) {
    if (arrow == ScopeArrow::None) return;
    dc.FillRegion(arrow == ScopeArrow::Right ? g.rightArrow : g.leftArrow,
                  hovered ? kScopeHoverColour : kScopeArrowColour);
}

void ScopePainter::PaintLabels(DrawContext& dc, const ScopeChart& chart, const ScopeGeometry& g,
                               const std::vector<GraphChannel>& channels) {
    SavedDrawState saved(dc);
    dc.SetFont(ScopeLabelFont());
    dc.SetBackgroundMode(BackgroundMode::Transparent);
    // The ascent is read after the label font is set, since it places every value label on its
    // base line.
    const int32_t ascent = dc.GetTextMetrics().ascent;
    const int32_t x = g.plot.left - 2;
    const int32_t height = g.plot.Height();
    const int32_t n = int32_t(channels.size());
    for (int32_t i = 0; i < n; ++i) {
        const GraphChannel& channel = channels[size_t(i)];
        dc.SetTextColour(channel.colour);
        // Each channel's labels sit 10 pixels below those of the channel before. With the zero
        // line at 140, a height of 264 and two channels, the base lines are 140 and 150 for the
        // middle values, 268 and 278 for the minimums, 22 and 32 for the maximums. The minimum
        // stack thus ends 6 pixels below the plot however many channels there are.
        const int32_t y = g.zeroY + 10 * (i + 1);
        if (y <= g.plot.bottom)
            ScopeTextRightOnBaseline(dc, x, y - 5 * n,
                                     ScopeValueText((channel.minimum + channel.maximum) / 2.0), ascent);
        ScopeTextRightOnBaseline(dc, x, y + height / 2 - 10 * n + 6, ScopeValueText(channel.minimum), ascent);
        ScopeTextRightOnBaseline(dc, x, y - height / 2 + 4, ScopeValueText(channel.maximum), ascent);
    }

    dc.SetTextColour(kScopeTimeColour);
    const int32_t top = g.plot.bottom + 2;
    const double perDiv = chart.m_dSecondsPerDiv;
    dc.TextOut({g.plot.left, top}, "0.0");
    for (int32_t k = 1; k <= 3; ++k) {
        const std::string text = Format("%.1f", k * perDiv);
        // This is the formula of ScopeGridColumns, which centres each label under its grid line;
        // change both together. The first and last labels are instead aligned to the plot's edges,
        // so they do not stick out past them.
        const int32_t centre = g.plot.left + k * g.plot.Width() / 4;
        dc.TextOut({centre - dc.GetTextExtent(text).cx / 2, top}, text);
    }
    const std::string last = Format("%.1f", 4 * perDiv);
    dc.TextOut({g.plot.right - dc.GetTextExtent(last).cx, top}, last);
}

} // namespace qv

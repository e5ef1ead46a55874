#pragma once
// The scope chart's state without its window: up to eight traces with
// their colours, the samples of the last four time divisions, the time and
// value scales, the trigger markers and which time-scale arrow the mouse
// is over. The graph monitor sets the public members directly.
#include "monitor/ScopeSamples.h"
#include "platform/DrawGeometry.h"

#include <array>
#include <cstdint>

namespace qv {

inline constexpr int32_t kScopeTracesMax = 8;
// The time per division never goes below this by the arrows.
inline constexpr double kScopeSecondsPerDivMin = 0.1;
inline constexpr double kScopeSecondsPerDivStep = 0.1;
inline constexpr double kScopeValuePerDivDefault = 100.0;

enum class ScopeArrow : int8_t { None = -1, Right = 2, Left = 3 };

class ScopeChart {
public:
    ScopeChart();

    // Trigger position in seconds from the plot's left edge.
    double m_dTriggerTime = 0.0;
    bool m_bShowTrigger = false;
    Colour m_crTrigger = Rgb(255, 255, 255);
    // Trigger level as a fraction of the plot's height from its bottom.
    double m_dTriggerLevel = 0.0;
    // The window holds four divisions.
    double m_dSecondsPerDiv = 5.0;

    // False with eight traces in use.
    bool AddTrace(Colour colour);
    // False for an index outside 0 to 7.
    bool SetTraceColor(int32_t index, Colour colour);
    // The colours after it move down; the last slot turns white.
    bool RemoveTrace(int32_t index);
    int32_t TraceCount() const { return m_traceCount; }
    Colour TraceColour(int32_t index) const { return m_traceColours[size_t(index)]; }

    double GetValueScale() const { return m_dValuePerDiv; }
    // True when the scale changed (the chart is to be drawn anew).
    bool SetValueScale(double valuePerDiv);

    // One sample of all eight traces (those not in use are never drawn);
    // then the samples older than four divisions go.
    void AddSamples(double time, const ScopeSamples::Values& values);
    void ClearSamples();
    const ScopeSamples& Samples() const { return m_samples; }

    // A click on an arrow: right adds a step, left takes one off, never
    // below the minimum.
    void ClickArrow(ScopeArrow arrow);
    ScopeArrow Hover() const { return m_hover; }
    // True when the hover changed (that arrow is to be filled anew).
    bool SetHover(ScopeArrow arrow);

private:
    ScopeSamples m_samples;
    double m_dValuePerDiv = kScopeValuePerDivDefault;
    std::array<Colour, kScopeTracesMax> m_traceColours;
    int32_t m_traceCount = 0;
    ScopeArrow m_hover = ScopeArrow::None;
};

} // namespace qv

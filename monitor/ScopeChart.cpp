/*
 * Keeps the scope chart's trace colours, samples and scales in step as they change, and draws
 * nothing itself. The trace calls return whether they were accepted, while SetValueScale and
 * SetHover return whether anything changed, so a caller can skip needless drawing.
 */
#include "monitor/ScopeChart.h"

namespace qv {

namespace {

constexpr Colour kScopeFreeTraceColour = Rgb(255, 255, 255);

} // namespace

ScopeChart::ScopeChart() {
    m_traceColours.fill(kScopeFreeTraceColour);
}

bool ScopeChart::AddTrace(Colour colour) {
    if (m_traceCount >= kScopeTracesMax) return false;
    m_traceColours[size_t(m_traceCount++)] = colour;
    return true;
}

bool ScopeChart::SetTraceColor(int32_t index, Colour colour) {
    if (index < 0 || index >= kScopeTracesMax) return false;
    m_traceColours[size_t(index)] = colour;
    return true;
}

bool ScopeChart::RemoveTrace(int32_t index) {
    if (index < 0 || index >= kScopeTracesMax) return false;
    // All eight slots shift, free ones included, and the last is refilled with white. Removing
    // index 1 from red, green, blue leaves red, blue.
    for (int32_t i = index; i + 1 < kScopeTracesMax; ++i)
        m_traceColours[size_t(i)] = m_traceColours[size_t(i + 1)];
    m_traceColours[kScopeTracesMax - 1] = kScopeFreeTraceColour;
    if (m_traceCount > 0) --m_traceCount;
    return true;
}

bool ScopeChart::SetValueScale(double valuePerDiv) {
    if (valuePerDiv == m_dValuePerDiv) return false;
    m_dValuePerDiv = valuePerDiv;
    return true;
}

void ScopeChart::AddSamples(double time, const ScopeSamples::Values& values) {
    m_samples.Append(time, values);
    // Trimming follows the append because TrimTo measures back from the newest sample; at 5
    // seconds per division 20 seconds stay. A new time scale thus drops samples only when the next
    // one arrives, and widening it brings none back.
    m_samples.TrimTo(4.0 * m_dSecondsPerDiv);
}

void ScopeChart::ClearSamples() {
    m_samples.Clear();
}

void ScopeChart::ClickArrow(ScopeArrow arrow) {
    if (arrow == ScopeArrow::Right) m_dSecondsPerDiv += kScopeSecondsPerDivStep;
    if (arrow == ScopeArrow::Left) {
        m_dSecondsPerDiv -= kScopeSecondsPerDivStep;
        // A step that leaves 0.1 or less (rounding included) stops at 0.1.
        if (m_dSecondsPerDiv <= kScopeSecondsPerDivMin) m_dSecondsPerDiv = kScopeSecondsPerDivMin;
    }
}

bool ScopeChart::SetHover(ScopeArrow arrow) {
    if (arrow == m_hover) return false;
    m_hover = arrow;
    return true;
}

} // namespace qv

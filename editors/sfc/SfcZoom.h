#pragma once
// The zoom factor of the SFC chart: one value for the whole process, 0.5 to
// 2.0 in steps of 0.1. The chart's drawing, the chart view and the main frame's
// zoom box share it; it is kept in the program settings file.
namespace qv {

float SfcZoomFactor();
void SetSfcZoomFactor(float zoom);

// A length in pixels at the current zoom, the fraction dropped.
int SfcScaled(float length);

} // namespace qv

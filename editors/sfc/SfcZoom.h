#pragma once
// The zoom factor of the SFC chart: one value for the whole process, 1.0 at
// start, 0.5 to 2.0 in steps of 0.1. The chart model and the chart view read
// the same value; the main frame keeps it in its settings file.
namespace qv {

float SfcZoomFactor();
void SetSfcZoomFactor(float zoom);

// A length in pixels at the current zoom, the fraction dropped.
int SfcScaled(float length);

} // namespace qv

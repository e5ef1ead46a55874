#pragma once
// The zoom factor of the SFC chart: one value for the whole process, 0.5 to
// 2.0 in steps of 0.1. The chart's drawing, the chart view and the main frame's
// zoom box share it; it is kept in the program settings file.
#include <cstdint>

namespace qv {

// The chart view's zoom commands, the buttons beside the frame's SFC zoom
// box. Ids of their own: the network menu's CANopen tools hold 33010 and
// 33011, which the active chart view would otherwise answer first.
inline constexpr uint32_t kSfcZoomInCommand = 32887;
inline constexpr uint32_t kSfcZoomOutCommand = 32888;

float SfcZoomFactor();
void SetSfcZoomFactor(float zoom);

// A length in pixels at the current zoom, the fraction dropped.
int SfcScaled(float length);

} // namespace qv

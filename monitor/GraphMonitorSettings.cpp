/*
 * Resets the trigger part of the settings and places the trigger level within its channel's range
 * for the chart's markers.
 */
#include "monitor/GraphMonitorSettings.h"

#include <cmath>

namespace qv {

void ResetGraphTrigger(GraphMonitorSettings& settings) {
    settings.triggerPos = -1.0;
    settings.triggerLevel = -1.0f;
    settings.triggerOn = 0;
    settings.triggerChannel = 0;
    settings.triggerEdge = GraphTriggerEdge::Rising;
}

// The outputs are written only on success. With a range of 0 to 400 a level of 100 gives 0.25; a
// level outside the range gives a fraction below 0 or above 1.
bool GraphTriggerMarker(const GraphMonitorSettings& settings, double& levelFraction, Colour& colour) {
    const int32_t index = settings.triggerChannel;
    if (index < 0 || size_t(index) >= settings.channels.size()) return false;
    const GraphChannel& channel = settings.channels[size_t(index)];
    const double range = double(channel.maximum) - double(channel.minimum);
    if (range == 0.0) return false;
    const double fraction = (double(settings.triggerLevel) - double(channel.minimum)) / range;
    if (!std::isfinite(fraction)) return false;
    levelFraction = fraction;
    colour = channel.colour;
    return true;
}

} // namespace qv

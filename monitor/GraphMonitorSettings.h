#pragma once
// What the graph monitor keeps between its windows (the main frame holds it
// for the life of the program; no file stores it): the channels, the
// sampling period, the chart's time per division and the trigger. The
// window works on a copy and hands it back on OK.
#include "monitor/GraphChannel.h"

#include <cstdint>
#include <vector>

namespace qv {

namespace GraphTriggerEdge {
enum : int32_t { Rising = 0, Falling = 1 };
}

struct GraphMonitorSettings {
    double secondsPerDiv = 5.0;
    // Milliseconds between samples.
    int32_t period = 100;
    int32_t triggerOn = 0;
    int32_t triggerChannel = 0;
    // In the trigger channel's units; -1 until first set.
    float triggerLevel = -1.0f;
    int32_t triggerEdge = GraphTriggerEdge::Rising;
    // Seconds from the chart's left edge at which a triggered run stops; -1
    // until first set.
    double triggerPos = -1.0;
    std::vector<GraphChannel> channels;

    bool operator==(const GraphMonitorSettings&) const = default;
};

// Switches the trigger off and forgets its level and position.
void ResetGraphTrigger(GraphMonitorSettings& settings);

// The trigger level as a fraction of the chart's height (0 the bottom edge,
// 1 the top) and the colour of the trigger channel, for the chart's
// markers. False when there is no such channel or its range is empty (a
// division by zero would give no position).
bool GraphTriggerMarker(const GraphMonitorSettings& settings, double& levelFraction, Colour& colour);

} // namespace qv

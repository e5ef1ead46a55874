#pragma once
// One sample of the graph monitor's channels: from the controller, the
// fewest reads that cover every channel's coil or registers (planned once
// per start, run on the link worker); from the simulator, each channel's
// operand in the display image of the latest scan.
#include "monitor/GraphChannel.h"
#include "monitor/MonitorDeviceLimits.h"
#include "monitor/MonitorReadPlanner.h"

#include <cstdint>
#include <vector>

namespace qv {

class OnlineState;
struct SimDisplayImage;

struct GraphReading {
    // None: the channel has no address (it plots 0); Failed: its read failed
    // (it keeps its previous sample); Read: raw holds its bits.
    enum State : uint8_t { None, Failed, Read };
    State state = None;
    // A coil's 0 or 1, a register's 16 bits or the 32 bits of a pair (the
    // first register the low word).
    uint32_t raw = 0;
    bool operator==(const GraphReading&) const = default;
};

struct GraphChannelRead {
    bool coil = false;
    // -1 when the channel is not read online (no address, or an F device).
    int32_t address = -1;
    // Registers: 1 or 2.
    int32_t count = 0;
    bool operator==(const GraphChannelRead&) const = default;
};

struct GraphReadPlan {
    std::vector<GraphChannelRead> channels; // one per channel
    std::vector<ReadWindow> windows;
};

GraphReadPlan PlanGraphReads(const std::vector<GraphChannel>& channels, const MonitorDeviceLimits& limits);

struct GraphReadResult {
    // The message of the first failed read (kMonitorNotConnected once the
    // link is gone, and nothing after it is read); 0 when all went well.
    int32_t message = 0;
    std::vector<GraphReading> readings;
};

// Runs the plan's reads on the controller (on the link worker): a failed
// read fails only the channels it covered.
GraphReadResult ReadGraphChannels(OnlineState& online, const GraphReadPlan& plan);
// The channels from the simulator's display image; no request is sent.
std::vector<GraphReading> ReadGraphChannelsSimulated(const SimDisplayImage& display,
                                                     const std::vector<GraphChannel>& channels);

} // namespace qv

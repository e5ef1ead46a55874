#pragma once
// One channel of the graph monitor: the device it plots, its width and
// format, the value range that fills the chart's height, and how a value
// read from the device becomes a point of the chart.
#include "platform/DrawGeometry.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace qv {

inline constexpr size_t kGraphChannelsMax = 8;

namespace GraphFormat {
enum : int32_t { Integer = 0, Float = 2 };
}

struct GraphChannel {
    Colour colour = 0;
    // Upper case, as the channel dialog accepted it.
    std::string device;
    // 1 a bit channel; 16 or 32 a word channel.
    int32_t bits = 16;
    int32_t format = GraphFormat::Integer;
    // The values on the chart's bottom and top edges.
    float minimum = 0.0f;
    float maximum = 0.0f;
    float centre = 0.0f;
    // Chart units per channel unit: the range spans the chart's four
    // divisions of valuePerDiv.
    float gain = 0.0f;

    bool IsBit() const { return bits == 1; }
    bool operator==(const GraphChannel&) const = default;
};

// The trace colour of the channel at a position of the list (red first).
Colour GraphChannelColour(size_t position);

// A channel as the list keeps it: bits 0 (a bit channel from the dialog)
// stored as 1, the centre and gain from the range and the chart's value per
// division. A range that is not positive gets gain 0, so that it plots on
// the zero line rather than at an infinite value.
GraphChannel MakeGraphChannel(Colour colour, std::string device, int32_t bits, int32_t format, float maximum,
                              float minimum, double valuePerDiv);

// The channel's value of the bits read for it: a coil's 0 or 1, a float's
// 32 bits, or a signed integer (a 16-bit register sign-extended, so 0xFFFF
// is -1, as every monitor window shows it).
double GraphChannelValue(const GraphChannel& channel, uint32_t raw);
// Where a channel value lies on the chart: (value - centre) x gain.
double GraphChartValue(const GraphChannel& channel, double value);

} // namespace qv

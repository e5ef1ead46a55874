/*
 * Builds graph channels and converts the raw bits read for them into chart heights.
 * MakeGraphChannel derives centre and gain once from the range; afterwards GraphChannelValue
 * decodes the bits by format and width, and GraphChartValue scales the result with the stored
 * pair.
 */
#include "monitor/GraphChannel.h"

#include <array>
#include <bit>

namespace qv {

namespace {

constexpr std::array<Colour, kGraphChannelsMax> kGraphChannelColours = {
    Rgb(255, 0, 0),   Rgb(0, 255, 0),   Rgb(255, 128, 0),   Rgb(255, 255, 0),
    Rgb(0, 255, 255), Rgb(255, 0, 255), Rgb(255, 128, 255), Rgb(0, 128, 255),
};

} // namespace

Colour GraphChannelColour(size_t position) {
    return position < kGraphChannelColours.size() ? kGraphChannelColours[position] : Rgb(255, 255, 255);
}

GraphChannel MakeGraphChannel(Colour colour, std::string device, int32_t bits, int32_t format, float maximum,
                              float minimum, double valuePerDiv) {
    GraphChannel channel;
    channel.colour = colour;
    channel.device = std::move(device);
    channel.bits = bits == 0 ? 1 : bits;
    channel.format = format;
    channel.minimum = minimum;
    channel.maximum = maximum;
    channel.centre = (maximum + minimum) * 0.5f;
    const float range = maximum - minimum;
    // For a range of -100 to 300 and 50 per division, the gain is 50 * 4 / 400 = 0.5 and the
    // centre 100, so 300 plots at 100 and -100 at -100.
    channel.gain = range > 0.0f ? float(valuePerDiv * 4.0 / double(range)) : 0.0f;
    return channel;
}

double GraphChannelValue(const GraphChannel& channel, uint32_t raw) {
    if (channel.format == GraphFormat::Float) return double(std::bit_cast<float>(raw));
    // The upper half of raw is dropped before the sign is extended.
    if (channel.bits == 16) return double(int16_t(uint16_t(raw)));
    return double(int32_t(raw));
}

double GraphChartValue(const GraphChannel& channel, double value) {
    return (value - double(channel.centre)) * double(channel.gain);
}

} // namespace qv

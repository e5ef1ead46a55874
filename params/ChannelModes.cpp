/*
 * Reads and writes channel modes packed two to a byte, and moves them when channels are added or
 * removed. The single-channel accessors check the range and pick the half byte; both gap functions
 * go through them one channel at a time, so a move may cross byte boundaries at any offset.
 */
#include "params/ChannelModes.h"

namespace qv {

namespace {

int32_t ChannelCount(std::span<const uint8_t> modes) {
    return int32_t(modes.size()) * 2;
}

} // namespace

int32_t GetChannelMode(std::span<const uint8_t> modes, int32_t channel) {
    if (channel < 1 || channel > ChannelCount(modes)) return 0;
    const uint8_t byte = modes[size_t(channel - 1) / 2];
    return channel % 2 == 1 ? byte & 0x0F : byte >> 4;
}

void SetChannelMode(std::span<uint8_t> modes, int32_t channel, int32_t mode) {
    if (channel < 1 || channel > ChannelCount(modes)) return;
    uint8_t& byte = modes[size_t(channel - 1) / 2];
    const uint8_t nibble = uint8_t(mode & 0x0F);
    byte = channel % 2 == 1 ? uint8_t((byte & 0xF0) | nibble) : uint8_t((byte & 0x0F) | nibble << 4);
}

void OpenChannelGap(std::span<uint8_t> modes, int32_t first, int32_t count) {
    const int32_t last = ChannelCount(modes);
    if (count <= 0 || first < 1 || first > last) return;
    // Runs from the top down, because an upward pass would overwrite modes before they are copied.
    // With 8 channels, first 2 and count 2, channel 8 takes the mode of 6 and so on down to 4
    // taking that of 2; then 2 and 3 are cleared.
    for (int32_t channel = last; channel >= first + count; --channel)
        SetChannelMode(modes, channel, GetChannelMode(modes, channel - count));
    for (int32_t channel = first; channel < first + count && channel <= last; ++channel)
        SetChannelMode(modes, channel, 0);
}

void CloseChannelGap(std::span<uint8_t> modes, int32_t first, int32_t count) {
    const int32_t last = ChannelCount(modes);
    if (count <= 0 || first < 1 || first > last) return;
    // Runs upward for the mirrored reason: each source lies above its target and is still
    // unchanged when read.
    for (int32_t channel = first; channel + count <= last; ++channel)
        SetChannelMode(modes, channel, GetChannelMode(modes, channel + count));
}

} // namespace qv

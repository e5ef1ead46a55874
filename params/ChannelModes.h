#pragma once
// The 4-bit operating modes of the analogue channels, two channels a byte:
// channel n in byte (n - 1) / 2, odd channels in the low four bits, even
// ones in the high four bits. Channels outside the array have no mode.
#include <cstdint>
#include <span>

namespace qv {

// The mode of channel (from 1); 0 for a channel the array does not hold.
int32_t GetChannelMode(std::span<const uint8_t> modes, int32_t channel);
// Stores the low four bits of mode for channel; nothing for a channel the
// array does not hold. The other channel of the byte keeps its mode.
void SetChannelMode(std::span<uint8_t> modes, int32_t channel, int32_t mode);

// Before count new channels at channel first: the modes from first upward
// move up by count (those moved past the last channel are dropped) and the
// new channels get mode 0.
void OpenChannelGap(std::span<uint8_t> modes, int32_t first, int32_t count);
// After count channels at channel first went away: the modes above them
// move down by count; the top positions keep their modes.
void CloseChannelGap(std::span<uint8_t> modes, int32_t first, int32_t count);

} // namespace qv

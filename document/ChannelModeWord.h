#pragma once
// The word the controller keeps for one pair of analogue channel-mode bytes
// (a group of four channels, one 4-bit mode each): the document stores the
// pair low byte first, so its second byte is the word's high byte. The
// parameter write sends these words and the parameter list prints them.
#include <array>
#include <cstddef>
#include <cstdint>

namespace qv {

template <size_t N> uint16_t ChannelModeWord(const std::array<uint8_t, N>& modes, size_t pair) {
    return uint16_t(modes[2 * pair + 1] << 8 | modes[2 * pair]);
}

} // namespace qv

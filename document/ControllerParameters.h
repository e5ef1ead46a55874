#pragma once
// The controller parameters the project keeps for the parameter dialog and
// the parameter transfer: the A/D setting word, the channel modes of the
// A/D and D/A channels (one 4-bit mode per channel, two to a byte) and the
// four analogue channel counters.
#include <array>
#include <cstdint>

namespace qv {

struct ControllerParameters {
    int32_t adSettingWord = 0;
    std::array<uint8_t, 6> daChannelModes{};
    std::array<uint8_t, 32> adChannelModes{};
    std::array<int32_t, 4> channelCounters{};

    bool operator==(const ControllerParameters&) const = default;
};

} // namespace qv

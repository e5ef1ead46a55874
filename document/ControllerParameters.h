#pragma once
// The controller parameters the project keeps for the parameter dialog and
// the parameter transfer: the A/D setting word, the channel modes of the
// A/D and D/A channels (one 4-bit mode per channel, two to a byte) and the
// four analogue channel counters.
#include <array>
#include <cstdint>

namespace qv {

// The analogue counters of the expansion chain (special registers D8259,
// D8257, D8258 and D8256), which decide whether a model can carry it.
struct AnalogueCounters {
    int32_t daChannels = 0;      // outputs of kinds 40, 50, 220, 240: 2 per module
    int32_t adModules = 0;       // modules of kinds 30-34, 40, 200-204, 240
    int32_t kvx02DaChannels = 0; // outputs of kind 8: 2 per module
    int32_t kvx02AdModules = 0;  // modules of kind 6

    bool operator==(const AnalogueCounters&) const = default;
};

struct ControllerParameters {
    int32_t adSettingWord = 0;
    std::array<uint8_t, 6> daChannelModes{};
    std::array<uint8_t, 32> adChannelModes{};
    AnalogueCounters counters;

    bool operator==(const ControllerParameters&) const = default;
};

} // namespace qv

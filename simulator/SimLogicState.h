#pragma once
// The interpreter's logic state: it carries from statement to statement and
// from scan to scan, and only the run preparation resets it.
#include <cstdint>
#include <utility>
#include <vector>

namespace qv {

struct SimLogicState {
    static constexpr size_t kStackDepth = 8;

    // Bit 0 the current result; bits 1 to 7 the results of open blocks.
    uint8_t accumulator = 0;
    // Accumulator values saved by MPS, at most kStackDepth.
    std::vector<uint8_t> stack;
    uint8_t mcEnable = 1;
    int32_t mcLevel = -1;
    // (level, enable) pairs saved by MC.
    std::vector<std::pair<int32_t, uint8_t>> mcStack;
    uint8_t smcEnable = 1;
    int32_t stlMode = 0;
    uint8_t stepState = 0;
    int32_t activeStl = -1;
    std::vector<int32_t> callStack;

    bool operator==(const SimLogicState&) const = default;
};

// Bit 0 of the accumulator AND the master-control and sub-master-control
// enables, and in STL mode also the step state.
inline int32_t SimDriveCondition(const SimLogicState& logic) {
    uint8_t v = logic.accumulator & logic.mcEnable & logic.smcEnable;
    if (logic.stlMode) v &= logic.stepState;
    return v & 1;
}

} // namespace qv

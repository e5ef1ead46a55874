#pragma once
// The time unit of a timer and whether it keeps its value while not driven,
// by timer number; OUT, ANS and their kin count time in it.
#include <cstdint>

namespace qv {

struct SimTimerKind {
    uint32_t unitMs;
    bool retentive;
};

inline SimTimerKind TimerKindOf(int32_t n) {
    if (n < 200) return {100, false};
    if (n < 246) return {10, false};
    if (n < 250) return {1, true};
    if (n < 256) return {100, true};
    return {1, false};
}

} // namespace qv

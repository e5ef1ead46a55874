#pragma once
// What a monitor cycle reads: the device numbers of the plain areas, the
// timers and counters whose current values are wanted, the 32-bit texts and
// the composite operand texts (grouped and indexed). The engine keeps one;
// each cycle works on its own copy.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace qv {

// The plain areas, in the order the cycle reads them.
enum class WatchArea : uint8_t { X, Y, M, S, T, C, D, W, Z, V, Count };

struct MonitorWatchSet {
    // Numbers as written after the letter, ascending and unique; X and Y
    // keep their octal digits as a decimal number (X17 is 17).
    std::array<std::vector<int32_t>, size_t(WatchArea::Count)> areas;
    std::vector<int32_t> timerValues;     // ";T5": current value of T5
    std::vector<int32_t> counterValues;   // ";C5"
    std::vector<std::string> doubleWords; // "#D100" filed as "D100", in filing order
    std::vector<std::string> watchTexts;  // K4M0, D0Z1 ..., in the order received

    std::vector<int32_t>& Area(WatchArea a) { return areas[size_t(a)]; }
    const std::vector<int32_t>& Area(WatchArea a) const { return areas[size_t(a)]; }
};

} // namespace qv

#pragma once
// The library's one piece of state: the model-series mode. Every encoding
// call reads it once and passes the value on, so one call sees one mode.
#include <atomic>
#include <cstdint>

namespace qv::vorbix {

inline constexpr int32_t kModeBase = 0;
inline constexpr int32_t kMode7319 = 1;
inline constexpr int32_t kModeQH = 2;
inline constexpr int32_t kModeVB8 = 3;
inline constexpr int32_t kModeMV200 = 4;
inline constexpr int32_t kModeMV300 = 5;

// Relaxed: a mode change on another thread may or may not be seen by a call
// that is already running, and nothing else is ordered by it.
extern std::atomic<int32_t> g_modeSerial;

inline int32_t CurrentMode() {
    return g_modeSerial.load(std::memory_order_relaxed);
}

} // namespace qv::vorbix

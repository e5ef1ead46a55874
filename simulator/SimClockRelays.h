#pragma once
// The clock relays M8011 to M8014 and their tick counter. The 5 ms clock
// advances them on its own thread without the image lock, so each is an
// atomic value; the scan copies them into the image when it starts, so one
// scan sees one consistent reading.
#include <atomic>
#include <cstdint>

namespace qv {

struct SimDeviceImage;

// Ticks of 5 ms counted before the counter starts again at 0 (30 s).
inline constexpr int32_t kSimClockTicks = 6000;

struct SimClockRelays {
    // 0 to kSimClockTicks - 1.
    std::atomic<int32_t> tickCounter{0};
    // M8011 (10 ms), M8012 (100 ms), M8013 (1 s), M8014 (1 min).
    std::atomic<int32_t> relays[4]{};
    // The RUN flag as the clock sees it: the scan and the Run and Stop
    // commands keep it equal to the run state's flag.
    std::atomic<int32_t> running{0};

    // M8011 to M8014 into the image.
    void CopyTo(SimDeviceImage& image) const;
};

// One 5 ms tick. In STOP the counter is held at 0. In RUN M8011 inverts, the
// counter counts modulo 6000, and M8012, M8013 and M8014 invert when it
// reaches a multiple of 10, of 100 and 0 again: every 10, 100 and 6000 ticks.
void SimClockTimerProc(SimClockRelays& clock);

} // namespace qv

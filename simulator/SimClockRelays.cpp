/*
 * Derives four blinking relays from one periodic tick: each SimClockTimerProc call made while
 * running is set advances a shared counter and inverts the relays then due, and CopyTo carries
 * their states to M8011 to M8014 of the device image.
 */
#include "simulator/SimClockRelays.h"

#include "simulator/SimDeviceImage.h"

namespace qv {

namespace {
void InvertSimClockRelay(std::atomic<int32_t>& relay) {
    relay.store(relay.load(std::memory_order_relaxed) ? 0 : 1, std::memory_order_relaxed);
}
} // namespace

void SimClockRelays::CopyTo(SimDeviceImage& image) const {
    for (int32_t k = 0; k < 4; ++k)
        image.m[size_t(8011 + k)] = relays[k].load(std::memory_order_relaxed);
}

void SimClockTimerProc(SimClockRelays& clock) {
    if (!clock.running.load(std::memory_order_relaxed)) {
        // Stopping restarts the count but leaves the relays as they stand.
        clock.tickCounter.store(0, std::memory_order_relaxed);
        return;
    }
    InvertSimClockRelay(clock.relays[0]);
    int32_t counter = clock.tickCounter.load(std::memory_order_relaxed) + 1;
    if (counter >= kSimClockTicks) counter = 0;
    clock.tickCounter.store(counter, std::memory_order_relaxed);
    // The wrap to 0 passes all three tests, so all four relays invert on that tick.
    if (counter % 10 == 0) InvertSimClockRelay(clock.relays[1]);
    if (counter % 100 == 0) InvertSimClockRelay(clock.relays[2]);
    if (counter == 0) InvertSimClockRelay(clock.relays[3]);
}

} // namespace qv

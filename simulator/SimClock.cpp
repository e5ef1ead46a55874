/*
 * Takes the simulation's time from the system: calendar fields from the C library and a
 * millisecond count from the steady clock.
 */
#include "simulator/SimClock.h"

#include <chrono>
#include <ctime>

namespace qv {

SimLocalTime SystemSimLocalTime() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // A failed conversion yields the defaults, midnight on 1 January 1970.
    if (!localtime_r(&now, &local)) return {};
    // tm counts months from 0 and years from 1900.
    return {local.tm_sec,     local.tm_min,         local.tm_hour, local.tm_mday,
            local.tm_mon + 1, local.tm_year + 1900, local.tm_wday};
}

uint32_t SteadySimClock::Milliseconds() {
    using namespace std::chrono;
    // The cut to 32 bits wraps after about 49.7 days.
    return uint32_t(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

} // namespace qv

#pragma once
// The clocks a simulation run reads: a millisecond counter for timers, the
// scan watchdog and the tenth-second delta, and the computer's local time
// for the clock registers. The run state holds a pointer to one, so tests
// drive the simulation with a scripted clock.
#include <cstdint>

namespace qv {

// A local date and time as the clock registers show it.
struct SimLocalTime {
    int32_t second = 0;
    int32_t minute = 0;
    int32_t hour = 0;
    int32_t day = 1;     // of the month
    int32_t month = 1;   // 1 to 12
    int32_t year = 1970; // four digits
    int32_t weekday = 4; // 0 Sunday to 6 Saturday

    bool operator==(const SimLocalTime&) const = default;
};

// The computer's local time now.
SimLocalTime SystemSimLocalTime();

class SimClock {
public:
    virtual ~SimClock() = default;
    // A free-running millisecond counter; it may wrap.
    virtual uint32_t Milliseconds() = 0;
    // The local date and time; the computer's unless a clock says otherwise.
    virtual SimLocalTime LocalTime() { return SystemSimLocalTime(); }
};

// The system's steady clock.
class SteadySimClock : public SimClock {
public:
    uint32_t Milliseconds() override;
};

} // namespace qv

#pragma once
// The millisecond clock that timers and the scan watchdog read. The run
// state holds a pointer to one, so tests drive the simulation with a
// scripted clock.
#include <cstdint>

namespace qv {

class SimClock {
public:
    virtual ~SimClock() = default;
    // A free-running millisecond counter; it may wrap.
    virtual uint32_t Milliseconds() = 0;
};

// The system's steady clock.
class SteadySimClock : public SimClock {
public:
    uint32_t Milliseconds() override;
};

} // namespace qv

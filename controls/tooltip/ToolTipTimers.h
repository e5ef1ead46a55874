#pragma once
// The window timers a tooltip runs, by identifier: the owner calls the
// tooltip back with the identifier each time a timer's period has passed,
// until it is stopped. The GUI runs them on its event loop; tests on a
// manual clock.
#include <cstdint>

namespace qv {

class ToolTipTimers {
public:
    virtual ~ToolTipTimers() = default;
    // Starts the timer, or restarts it with the new period when it runs.
    virtual void Start(int32_t id, int32_t milliseconds) = 0;
    virtual void Stop(int32_t id) = 0;
};

} // namespace qv

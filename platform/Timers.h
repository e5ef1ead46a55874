#pragma once
// Window timers keyed by identifiers: an owner starts, restarts and stops
// its timers by id and is called with the id each time one elapses. The GUI
// makes timers on the UI thread; tests install a manual clock that fires
// them as they move time on. Until a source is installed, timers are kept
// but never fire, so logic and tests without a clock run unchanged.
#include <cstdint>
#include <functional>
#include <memory>

namespace qv {

// Periods below this many milliseconds count as this many, as the platform's
// timers did (a period of 0 does not spin).
inline constexpr uint32_t kMinimumTimerPeriod = 10;

using TimerCallback = std::function<void(uint32_t id)>;

class Timers {
public:
    virtual ~Timers() = default;
    // Starts timer id, or restarts it with the new period when it runs: it
    // first elapses one period from now.
    virtual void SetTimer(uint32_t id, uint32_t periodMs) = 0;
    // Stops timer id; nothing happens when it does not run.
    virtual void KillTimer(uint32_t id) = 0;
    virtual bool IsRunning(uint32_t id) const = 0;
};

class TimerSource {
public:
    virtual ~TimerSource() = default;
    // Timers that call onElapsed with the id of each timer that elapses.
    virtual std::unique_ptr<Timers> MakeTimers(TimerCallback onElapsed) = 0;
};

// Timers of the source in force.
std::unique_ptr<Timers> MakeTimers(TimerCallback onElapsed);
// Installs a source (not owned; null restores the one whose timers never
// fire). Timers made before keep their source.
void SetTimerSource(TimerSource* source);
TimerSource* CurrentTimerSource();

} // namespace qv

/*
 * Keeps the one process-wide source that timers are made from, and falls back to a source whose
 * timers only remember their ids. MakeTimers asks the source in force at the moment of the call,
 * so SetTimerSource must come before the timers that should use it.
 */
#include "platform/Timers.h"

#include <atomic>
#include <set>

namespace qv {
namespace {

// Remembers which timers run; nothing ever elapses.
class IdleTimers : public Timers {
public:
    void SetTimer(uint32_t id, uint32_t) override { m_running.insert(id); }
    void KillTimer(uint32_t id) override { m_running.erase(id); }
    bool IsRunning(uint32_t id) const override { return m_running.count(id) != 0; }

private:
    std::set<uint32_t> m_running;
};

class IdleTimerSource : public TimerSource {
public:
    std::unique_ptr<Timers> MakeTimers(TimerCallback) override { return std::make_unique<IdleTimers>(); }
};

IdleTimerSource& Idle() {
    static IdleTimerSource idle;
    return idle;
}

std::atomic<TimerSource*> g_source{nullptr};

} // namespace

TimerSource* CurrentTimerSource() {
    // Loaded once, so the null test and the returned pointer agree even when another thread
    // installs a source in between.
    TimerSource* s = g_source.load();
    return s ? s : &Idle();
}

std::unique_ptr<Timers> MakeTimers(TimerCallback onElapsed) {
    return CurrentTimerSource()->MakeTimers(std::move(onElapsed));
}

void SetTimerSource(TimerSource* source) {
    g_source.store(source);
}

} // namespace qv

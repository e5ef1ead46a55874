#pragma once
// Window timers over QTimer on the UI thread. The application installs a
// QtTimerSource at start-up; every owner's timers then elapse in the event
// loop.
#include "platform/Timers.h"

#include <map>
#include <memory>

class QTimer;

namespace qv {

class QtTimers : public Timers {
public:
    explicit QtTimers(TimerCallback onElapsed);
    ~QtTimers() override;
    QtTimers(const QtTimers&) = delete;
    QtTimers& operator=(const QtTimers&) = delete;

    void SetTimer(uint32_t id, uint32_t periodMs) override;
    void KillTimer(uint32_t id) override;
    bool IsRunning(uint32_t id) const override;

private:
    void Elapsed(uint32_t id);

    TimerCallback m_callback;
    // One QTimer a id, stopped rather than deleted when killed, so that a
    // callback may kill its own timer.
    std::map<uint32_t, QTimer*> m_timers;
    // Cleared when these timers are destroyed, which the owner may do from
    // a callback; callbacks running (nested event loops may stack them).
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    int m_running = 0;
};

class QtTimerSource : public TimerSource {
public:
    std::unique_ptr<Timers> MakeTimers(TimerCallback onElapsed) override;
};

} // namespace qv

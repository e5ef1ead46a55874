#pragma once
// The tooltip's timers on a manual clock: time moves only when a test
// advances it, and every timer due on the way fires in time order.
#include "controls/tooltip/ToolTipTimers.h"

#include <algorithm>
#include <functional>
#include <map>

namespace qv::test {

class ToolTipManualTimers : public ToolTipTimers {
public:
    void Start(int32_t id, int32_t milliseconds) override {
        const int64_t period = std::max(milliseconds, 1);
        m_timers[id] = {period, now + period};
    }
    void Stop(int32_t id) override { m_timers.erase(id); }
    bool IsRunning(int32_t id) const { return m_timers.count(id) != 0; }

    // Moves the clock on, firing each due timer (a timer started or stopped
    // by a callback counts from that moment).
    void Advance(int64_t milliseconds) {
        const int64_t target = now + milliseconds;
        for (;;) {
            auto next = m_timers.end();
            for (auto it = m_timers.begin(); it != m_timers.end(); ++it)
                if (it->second.due <= target && (next == m_timers.end() || it->second.due < next->second.due))
                    next = it;
            if (next == m_timers.end()) break;
            now = next->second.due;
            next->second.due += next->second.period;
            const int32_t id = next->first;
            if (fire) fire(id);
        }
        now = target;
    }

    std::function<void(int32_t)> fire;
    int64_t now = 0;

private:
    struct Timer {
        int64_t period;
        int64_t due;
    };
    std::map<int32_t, Timer> m_timers;
};

} // namespace qv::test

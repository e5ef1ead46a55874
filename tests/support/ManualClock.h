#pragma once
// A clock for tests that moves only when told: it is the timer source while
// it lives (the one before comes back when it goes), and Advance fires every
// timer made from it as its moments pass, in time order. Timers falling due
// at the same moment fire in the order they were set. A callback may set,
// kill or destroy timers, its own included.
#include "platform/Timers.h"

#include <cstdint>
#include <vector>

namespace qv::test {

class ManualTimers;

class ManualClock : public TimerSource {
public:
    ManualClock();
    ~ManualClock() override;
    ManualClock(const ManualClock&) = delete;
    ManualClock& operator=(const ManualClock&) = delete;

    std::unique_ptr<Timers> MakeTimers(TimerCallback onElapsed) override;

    // Milliseconds since the clock was made.
    int64_t Now() const { return m_now; }
    // Moves time on by ms, firing what falls due on the way.
    void Advance(int64_t ms);
    // Moves time on to the next moment a timer falls due and fires it;
    // false when no timer runs.
    bool AdvanceToNext();
    // Timers running on this clock, of every owner.
    size_t RunningCount() const { return m_entries.size(); }

private:
    friend class ManualTimers;
    struct Entry {
        ManualTimers* owner;
        uint32_t id;
        uint32_t period;
        int64_t due;
        uint64_t order; // when it was set, to keep ties in that order
    };
    // Fires the earliest entry due at or before limit; false when none.
    bool FireNext(int64_t limit);

    TimerSource* m_previous;
    int64_t m_now = 0;
    uint64_t m_order = 0;
    std::vector<Entry> m_entries;
};

} // namespace qv::test

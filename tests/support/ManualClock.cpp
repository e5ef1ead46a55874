/*
 * Keeps the timers of all owners in one list on the clock and fires them by moving a counter,
 * without real waiting. MakeTimers hands out a ManualTimers that adds and removes its own entries
 * in that list; FireNext picks the earliest entry and calls back through its owner. Each
 * ManualTimers refers to its clock even while being destroyed, so it must go before the clock
 * does.
 */
#include "support/ManualClock.h"

#include <algorithm>
#include <limits>

namespace qv::test {

class ManualTimers : public Timers {
public:
    ManualTimers(ManualClock& clock, TimerCallback callback)
        : m_clock(clock), m_callback(std::move(callback)) {}
    ~ManualTimers() override {
        std::erase_if(m_clock.m_entries, [this](const ManualClock::Entry& e) { return e.owner == this; });
    }

    void SetTimer(uint32_t id, uint32_t periodMs) override {
        // Setting a running id again replaces its entry, so an owner has at most one per id and
        // the period starts afresh from now.
        KillTimer(id);
        const uint32_t period = std::max(periodMs, kMinimumTimerPeriod);
        m_clock.m_entries.push_back({this, id, period, m_clock.m_now + period, m_clock.m_order++});
    }
    void KillTimer(uint32_t id) override {
        std::erase_if(m_clock.m_entries,
                      [&](const ManualClock::Entry& e) { return e.owner == this && e.id == id; });
    }
    bool IsRunning(uint32_t id) const override {
        return std::any_of(m_clock.m_entries.begin(), m_clock.m_entries.end(),
                           [&](const ManualClock::Entry& e) { return e.owner == this && e.id == id; });
    }
    void Fire(uint32_t id) {
        if (m_callback) m_callback(id);
    }

private:
    ManualClock& m_clock;
    TimerCallback m_callback;
};

ManualClock::ManualClock() : m_previous(CurrentTimerSource()) {
    SetTimerSource(this);
}

ManualClock::~ManualClock() {
    // Clocks that are nested must be destroyed in reverse order, or an outer one's source is not
    // what comes back.
    SetTimerSource(m_previous);
}

std::unique_ptr<Timers> ManualClock::MakeTimers(TimerCallback onElapsed) {
    return std::make_unique<ManualTimers>(*this, std::move(onElapsed));
}

bool ManualClock::FireNext(int64_t limit) {
    auto next = std::min_element(m_entries.begin(), m_entries.end(), [](const Entry& a, const Entry& b) {
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    if (next == m_entries.end() || next->due > limit) return false;
    m_now = next->due;
    // The next period counts from this moment; the callback may change
    // everything, so nothing of the entry is used after it.
    next->due += next->period;
    // A fresh order number puts the timer behind others already due at its next moment. With A
    // every 10 ms and B every 20 ms, set in that order at 0, Advance(20) fires A at 10, then B and
    // A at 20.
    next->order = m_order++;
    ManualTimers* owner = next->owner;
    const uint32_t id = next->id;
    owner->Fire(id);
    return true;
}

void ManualClock::Advance(int64_t ms) {
    const int64_t target = m_now + std::max<int64_t>(0, ms);
    while (FireNext(target)) {
    }
    // The last firing may lie before the target, so the remaining time is added here. A negative
    // ms counts as 0.
    m_now = target;
}

bool ManualClock::AdvanceToNext() {
    return FireNext(std::numeric_limits<int64_t>::max());
}

} // namespace qv::test

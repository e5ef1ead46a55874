// Timers keyed by ids: the source that never fires, and the manual clock
// tests drive them with (periods, restarts, kills and owners going away from
// inside a callback, ties, the minimum period).
#include "platform/Timers.h"
#include "support/ManualClock.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qv {
namespace {

using test::ManualClock;

TEST(Timers, WithoutAClockTimersAreKeptButNeverFire) {
    int fired = 0;
    auto timers = MakeTimers([&](uint32_t) { ++fired; });
    timers->SetTimer(5, 10);
    EXPECT_TRUE(timers->IsRunning(5));
    EXPECT_FALSE(timers->IsRunning(6));
    timers->KillTimer(5);
    EXPECT_FALSE(timers->IsRunning(5));
    EXPECT_EQ(fired, 0);
}

// Records "<time>:<id>" for every elapsed timer.
struct Log {
    ManualClock& clock;
    std::vector<std::string> fired;
    TimerCallback Callback() {
        return
            [this](uint32_t id) { fired.push_back(std::to_string(clock.Now()) + ":" + std::to_string(id)); };
    }
};

TEST(ManualClock, TimersElapseInTimeOrderEveryPeriod) {
    ManualClock clock;
    Log log{clock, {}};
    auto timers = MakeTimers(log.Callback());
    timers->SetTimer(256, 100);
    timers->SetTimer(260, 40);
    clock.Advance(99);
    EXPECT_EQ(log.fired, (std::vector<std::string>{"40:260", "80:260"}));
    clock.Advance(1);
    EXPECT_EQ(log.fired.back(), "100:256");
    EXPECT_EQ(clock.Now(), 100);
    clock.Advance(100);
    EXPECT_EQ(log.fired.size(), 7u);    // 120 160 200 and 200 for 256
    EXPECT_EQ(log.fired[5], "200:256"); // set first, so first of the tie at 200
    EXPECT_EQ(log.fired[6], "200:260");
}

TEST(ManualClock, SetAgainRestartsAndKillStops) {
    ManualClock clock;
    Log log{clock, {}};
    auto timers = MakeTimers(log.Callback());
    timers->SetTimer(1, 100);
    clock.Advance(60);
    timers->SetTimer(1, 100); // from now again
    clock.Advance(60);
    EXPECT_TRUE(log.fired.empty());
    clock.Advance(40);
    EXPECT_EQ(log.fired, std::vector<std::string>{"160:1"});
    timers->KillTimer(1);
    timers->KillTimer(9); // not running: nothing
    clock.Advance(1000);
    EXPECT_EQ(log.fired.size(), 1u);
    EXPECT_FALSE(timers->IsRunning(1));
    EXPECT_EQ(clock.RunningCount(), 0u);
}

TEST(ManualClock, PeriodsBelowTheMinimumCountAsIt) {
    ManualClock clock;
    Log log{clock, {}};
    auto timers = MakeTimers(log.Callback());
    timers->SetTimer(3, 0);
    timers->SetTimer(4, 7);
    clock.Advance(20);
    EXPECT_EQ(log.fired, (std::vector<std::string>{"10:3", "10:4", "20:3", "20:4"}));
}

TEST(ManualClock, CallbacksMayChangeTheTimers) {
    ManualClock clock;
    std::vector<std::string> seen;
    std::unique_ptr<Timers> timers;
    timers = MakeTimers([&](uint32_t id) {
        seen.push_back(std::to_string(clock.Now()) + ":" + std::to_string(id));
        if (id == 256) {
            // One shot that starts the next step, as a delay starting a fade.
            timers->KillTimer(256);
            timers->SetTimer(258, 30);
        } else if (id == 258 && clock.Now() >= 150) {
            timers->KillTimer(258);
        }
    });
    timers->SetTimer(256, 60);
    clock.Advance(1000);
    EXPECT_EQ(seen, (std::vector<std::string>{"60:256", "90:258", "120:258", "150:258"}));
}

TEST(ManualClock, AnOwnerMayGoAwayInItsOwnCallback) {
    ManualClock clock;
    int fired = 0;
    std::unique_ptr<Timers> doomed;
    auto other = MakeTimers([&](uint32_t) { ++fired; });
    doomed = MakeTimers([&](uint32_t) {
        ++fired;
        doomed.reset();
    });
    doomed->SetTimer(1, 10);
    doomed->SetTimer(2, 10);
    other->SetTimer(1, 10);
    clock.Advance(30);
    // The first of the doomed owner's timers fires once and takes the other
    // with it; the other owner's timer goes on.
    EXPECT_EQ(fired, 1 + 3);
    EXPECT_EQ(clock.RunningCount(), 1u);
}

TEST(ManualClock, AdvanceToNextAndTheSourceBefore) {
    TimerSource* before = CurrentTimerSource();
    {
        ManualClock clock;
        EXPECT_EQ(CurrentTimerSource(), &clock);
        EXPECT_FALSE(clock.AdvanceToNext());
        Log log{clock, {}};
        auto timers = MakeTimers(log.Callback());
        timers->SetTimer(7, 500);
        EXPECT_TRUE(clock.AdvanceToNext());
        EXPECT_EQ(log.fired, std::vector<std::string>{"500:7"});
        // A nested clock takes over and gives the outer one back.
        {
            ManualClock inner;
            EXPECT_EQ(CurrentTimerSource(), &inner);
        }
        EXPECT_EQ(CurrentTimerSource(), &clock);
    }
    EXPECT_EQ(CurrentTimerSource(), before);
}

} // namespace
} // namespace qv

// Timers over QTimer in the event loop: they elapse, restart, stop, and may
// be stopped or destroyed from their own callback.
#include "platform/qt/QtTimers.h"

#include "support/ui/WaitFor.h"

#include <QtCore/QElapsedTimer>

#include <gtest/gtest.h>

#include <functional>

namespace qv {
namespace {

using test::RunPast;
using test::WaitFor;

TEST(QtTimers, ElapseRepeatedlyUntilKilled) {
    int fired = 0;
    QtTimers timers([&](uint32_t id) {
        EXPECT_EQ(id, 256u);
        ++fired;
    });
    timers.SetTimer(256, 0); // the minimum period
    EXPECT_TRUE(timers.IsRunning(256));
    EXPECT_TRUE(WaitFor([&] { return fired >= 3; }));
    timers.KillTimer(256);
    EXPECT_FALSE(timers.IsRunning(256));
    const int at = fired;
    ASSERT_TRUE(RunPast(10 * int(kMinimumTimerPeriod)));
    EXPECT_EQ(fired, at);
}

TEST(QtTimers, ACallbackMayKillItsTimerOrDestroyTheOwner) {
    int once = 0;
    std::unique_ptr<Timers> self;
    self = QtTimerSource().MakeTimers([&](uint32_t id) {
        ++once;
        self->KillTimer(id);
    });
    self->SetTimer(1, 10);
    WaitFor([&] { return once > 0; });
    ASSERT_TRUE(RunPast(100));
    EXPECT_EQ(once, 1);

    int gone = 0;
    std::unique_ptr<Timers> doomed = QtTimerSource().MakeTimers([&](uint32_t) {
        ++gone;
        doomed.reset();
    });
    doomed->SetTimer(1, 10);
    doomed->SetTimer(2, 10);
    EXPECT_TRUE(WaitFor([&] { return !doomed; }));
    ASSERT_TRUE(RunPast(100));
    EXPECT_EQ(gone, 1);
}

// Timer 8 restarts timer 7 before 7 falls due (timers fire in time order,
// however late the loop runs); 7 then fires 300 ms after the restart, where
// counted from its first start it would have fired 100 ms after it.
TEST(QtTimers, RestartCountsFromNow) {
    QElapsedTimer clock;
    int fired = 0;
    int firedBeforeRestart = -1;
    qint64 restartedAt = -1;
    qint64 firedAt = -1;
    std::unique_ptr<QtTimers> timers;
    timers = std::make_unique<QtTimers>([&](uint32_t id) {
        if (id == 8) {
            timers->KillTimer(8);
            firedBeforeRestart = fired;
            restartedAt = clock.elapsed();
            timers->SetTimer(7, 300);
            return;
        }
        if (fired++ == 0) firedAt = clock.elapsed();
    });
    clock.start();
    timers->SetTimer(7, 300);
    timers->SetTimer(8, 200);
    EXPECT_TRUE(WaitFor([&] { return fired > 0; }));
    EXPECT_EQ(firedBeforeRestart, 0);
    // Late firings only lengthen this; counted from the first start it
    // would be about 100 ms.
    EXPECT_GE(firedAt - restartedAt, 250);
}

} // namespace
} // namespace qv

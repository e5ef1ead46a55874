// Timers over QTimer in the event loop: they elapse, restart, stop, and may
// be stopped or destroyed from their own callback.
#include "platform/qt/QtTimers.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>

#include <gtest/gtest.h>

#include <functional>

namespace qv {
namespace {

// Runs the event loop until done says so or a second has passed.
bool RunUntil(const std::function<bool()>& done) {
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < 1000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return done();
}

TEST(QtTimers, ElapseRepeatedlyUntilKilled) {
    int fired = 0;
    QtTimers timers([&](uint32_t id) {
        EXPECT_EQ(id, 256u);
        ++fired;
    });
    timers.SetTimer(256, 0); // the minimum period
    EXPECT_TRUE(timers.IsRunning(256));
    EXPECT_TRUE(RunUntil([&] { return fired >= 3; }));
    timers.KillTimer(256);
    EXPECT_FALSE(timers.IsRunning(256));
    const int at = fired;
    RunUntil([] { return false; });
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
    RunUntil([&] { return once > 0; });
    RunUntil([] { return false; });
    EXPECT_EQ(once, 1);

    int gone = 0;
    std::unique_ptr<Timers> doomed = QtTimerSource().MakeTimers([&](uint32_t) {
        ++gone;
        doomed.reset();
    });
    doomed->SetTimer(1, 10);
    doomed->SetTimer(2, 10);
    EXPECT_TRUE(RunUntil([&] { return !doomed; }));
    RunUntil([] { return false; });
    EXPECT_EQ(gone, 1);
}

TEST(QtTimers, RestartCountsFromNow) {
    int fired = 0;
    QtTimers timers([&](uint32_t) { ++fired; });
    timers.SetTimer(7, 300);
    QElapsedTimer clock;
    clock.start();
    RunUntil([&] { return clock.elapsed() > 200; });
    timers.SetTimer(7, 300);
    RunUntil([&] { return clock.elapsed() > 400; });
    EXPECT_EQ(fired, 0); // 300 ms after the first start would have fired
    EXPECT_TRUE(RunUntil([&] { return fired > 0; }));
}

} // namespace
} // namespace qv

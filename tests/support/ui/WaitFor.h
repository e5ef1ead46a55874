#pragma once
// Waiting in widget tests for what the code under test does later (on a
// worker, from a timer or through a posted event): the test waits for the
// event itself, and the bound is only the guard against a hang.
#include "support/WaitGuard.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
#include <QtCore/QObject>
#include <QtCore/QTimer>
#include <QtTest/QTest>

#include <functional>

namespace qv::test {

// Runs the event loop until done() holds; false when the guard passed first.
inline bool WaitFor(const std::function<bool()>& done, int guardMs = kWaitGuardMs) {
    return QTest::qWaitFor(done, guardMs);
}

// Delivers the events posted so far, deferred deletions included: for a
// test that checks that something did not happen once what the code under
// test queued has run (a wait of some milliseconds would prove nothing).
inline void DeliverPostedEvents() {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Runs the event loop until a single shot of ms has fired. Timers fall due
// in time order however late the loop runs, so a timer of a shorter period
// that still runs has fired by then: for a test that checks that a stopped
// timer stays stopped. False when the guard passed first.
inline bool RunPast(int ms) {
    QObject scope; // ends the single shot with this call
    bool past = false;
    QTimer::singleShot(ms, &scope, [&past] { past = true; });
    return WaitFor([&past] { return past; });
}

} // namespace qv::test

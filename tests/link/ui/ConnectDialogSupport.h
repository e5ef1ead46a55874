#pragma once
// For the connect dialogs' tests: scripted message boxes whose posted work is
// queued to the event loop (so that a worker asking the UI thread waits for
// it, as in the program), and a wait that keeps the event loop running.
#include "platform/UiThreadCall.h"
#include "support/ScriptedUiServices.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QMetaObject>
#include <QtTest/QTest>

#include <functional>

namespace qv::test {

class QueuedUiServices : public ScriptedUiServices {
public:
    QueuedUiServices() { MarkUiThread(); }
    void PostToUiThread(std::function<void()> fn) override {
        QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(fn), Qt::QueuedConnection);
    }
};

// Runs the event loop until done() or the bound passes.
inline bool WaitFor(const std::function<bool()>& done, int boundMs = 15000) {
    return QTest::qWaitFor(done, boundMs);
}

} // namespace qv::test

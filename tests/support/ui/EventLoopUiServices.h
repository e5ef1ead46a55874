#pragma once
// Scripted message boxes whose posted work goes through the event loop of
// the thread that made them, marked as the UI thread: a worker that asks the
// UI thread waits for that loop, as in the program.
#include "platform/UiThreadCall.h"
#include "support/ScriptedUiServices.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QMetaObject>

#include <functional>

namespace qv::test {

class EventLoopUiServices : public ScriptedUiServices {
public:
    EventLoopUiServices() { MarkUiThread(); }
    void PostToUiThread(std::function<void()> fn) override {
        QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(fn), Qt::QueuedConnection);
    }
};

} // namespace qv::test

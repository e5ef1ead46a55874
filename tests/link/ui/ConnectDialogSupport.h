#pragma once
// For the connect dialogs' tests: scripted message boxes whose posted work is
// queued to the event loop (so that a worker asking the UI thread waits for
// it, as in the program), and the wait that keeps the event loop running.
#include "platform/UiThreadCall.h"
#include "support/ScriptedUiServices.h"
#include "support/ui/WaitFor.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QMetaObject>

#include <functional>

namespace qv::test {

class QueuedUiServices : public ScriptedUiServices {
public:
    QueuedUiServices() { MarkUiThread(); }
    void PostToUiThread(std::function<void()> fn) override {
        QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(fn), Qt::QueuedConnection);
    }
};

} // namespace qv::test

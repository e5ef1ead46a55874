#pragma once
// Runs a main-frame command the way a user answers it: each step answers one
// modal window the command opens, in order, and the run waits (bounded) until
// every step has run and the online worker has ended.
#include "app/ui/CMainFrame.h"
#include "app/ui/OnlineCommands.h"
#include "link/ui/CConnectDlg.h"
#include "platform/qt/QtCommandActions.h"
#include "platform/qt/QtControls.h"
#include "support/ui/WaitFor.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QTimer>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

namespace qv::test {

// What a user does in one modal window: act runs each time the window is the
// active modal one until it returns true.
struct CommandStep {
    using WindowTest = std::function<bool(QWidget&)>;
    WindowTest matches;
    WindowTest act;
    const char* what;
};

template <typename T> CommandStep::WindowTest IsA() {
    return [](QWidget& w) { return dynamic_cast<T*>(&w) != nullptr; };
}

inline void ClickControl(QWidget& dialog, int id) {
    QAbstractButton* button = FindControl<QAbstractButton>(dialog, id);
    ASSERT_NE(button, nullptr) << id;
    ASSERT_TRUE(button->isEnabled()) << id;
    QTest::mouseClick(button, Qt::LeftButton);
}

inline void RunCommandAnswering(CMainFrame& window, uint32_t id, std::vector<CommandStep> steps) {
    SCOPED_TRACE(testing::Message() << "command " << id);
    window.Actions().UpdateAll();
    ASSERT_TRUE(window.Router().Query(id).enabled) << id;
    std::deque<CommandStep> pending(steps.begin(), steps.end());
    const QDeadlineTimer deadline(kWaitGuardMs);
    QTimer driver;
    driver.setInterval(20);
    QObject::connect(&driver, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible()) return;
        if (deadline.hasExpired()) {
            // A window nobody expected, or one that never finished: close it
            // so that the test ends.
            ADD_FAILURE() << "left open: " << modal->objectName().toStdString();
            if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->reject();
            return;
        }
        if (pending.empty() || !pending.front().matches(*modal)) return;
        if (pending.front().act(*modal)) pending.pop_front();
    });
    driver.start();
    ASSERT_TRUE(window.RunCommand(id));
    WaitFor([&] { return (pending.empty() && !window.Online().Busy()) || deadline.hasExpired(); });
    DeliverPostedEvents();
    driver.stop();
    EXPECT_FALSE(window.Online().Busy()) << "the worker did not end";
    for (const CommandStep& step : pending)
        ADD_FAILURE() << "not reached: " << step.what;
}

// The connect dialog's Disconnect, then its closing once the link is down.
inline std::vector<CommandStep> DisconnectSteps() {
    return {{IsA<CConnectDlg>(),
             [](QWidget& dialog) {
                 ClickControl(dialog, CConnectDlg::kIdDisconnect);
                 return true;
             },
             "connect dialog: Disconnect"},
            {IsA<CConnectDlg>(),
             [](QWidget& w) {
                 auto& dialog = static_cast<CConnectDlg&>(w);
                 if (dialog.WorkerRunning()) return false;
                 dialog.reject();
                 return true;
             },
             "connect dialog: close"}};
}

} // namespace qv::test

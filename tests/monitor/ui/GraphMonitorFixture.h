#pragma once
// The graph monitor's windows offscreen: a host whose online state talks to
// the fake controller over a pseudo-terminal (or whose simulator shows an
// image the test fills), one link worker whose results come through the
// event loop, a manual clock for the sampling timer and the time stamps,
// and what a user does with the keyboard, the mouse and popup menus.
#include "MonitorTestHost.h"
#include "monitor/ui/CGraphMonitorDlg.h"
#include "support/ManualClock.h"
#include "support/ui/DialogInput.h"
#include "support/ui/EventLoopUiServices.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace qv::test {

// Waits (a guard of many seconds) for the condition, running the events.
inline bool WaitFor(const std::function<bool()>& done) {
    QElapsedTimer elapsed;
    elapsed.start();
    while (!done() && elapsed.elapsed() < 10000)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

// Runs act on the popup menu as soon as one opens.
inline QPointer<QTimer> WhenPopup(std::function<void(QMenu*)> act) {
    auto* timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu || !menu->isVisible()) return;
        timer->stop();
        timer->deleteLater();
        act(menu);
    });
    timer->start();
    return timer;
}

inline QAction* MenuEntry(QMenu* menu, uint32_t id) {
    return menu->findChild<QAction*>(QString::number(id));
}

// Chooses the entry by the keyboard, as a user does.
inline void ChooseEntry(QMenu* menu, uint32_t id) {
    menu->setActiveAction(MenuEntry(menu, id));
    QTest::keyClick(menu, Qt::Key_Return);
}

class GraphMonitorWindow : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(host.rig.Connect(Transport::Pty)); }
    void TearDown() override {
        if (host.rig.fake) host.rig.Fake().ReleaseReplies();
        dialog.reset();
        host.runner.Wait();
        QApplication::processEvents();
    }

    // The window on the settings, shown and active.
    CGraphMonitorDlg& Open(const GraphMonitorSettings& settings) {
        dialog =
            std::make_unique<CGraphMonitorDlg>(host, nullptr, [this] { return double(clock.Now()) * 0.001; });
        dialog->m_settings = settings;
        dialog->show();
        dialog->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
        return *dialog;
    }

    EventLoopUiServices ui;
    ManualClock clock; // before the window: its sampling timer comes from it
    GraphTestHost host;
    std::unique_ptr<CGraphMonitorDlg> dialog;
};

} // namespace qv::test

// The Connect command in the real main window: refused while a monitor
// window is open, and the connect dialog it opens over the frame's state.
#include "app/MainFrame.h"
#include "app/ui/CMainFrame.h"
#include "link/ui/CConnectDlg.h"
#include "platform/qt/QtCommandActions.h"
#include "support/ResourceLibrary.h"
#include "support/ScriptedUiServices.h"
#include "support/TempDir.h"

#include <QAction>
#include <QApplication>
#include <QTimer>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace qv::test {
namespace {

// Shows a real main window over scripted services, with no controller behind it. One test changes
// the two counts of open monitor windows and reads the Connect action after each change; the other
// runs the command and closes the dialog from a timer. Neither makes a link, so there is nothing
// to tear down.
class ConnectCommand : public ::testing::Test {
protected:
    void SetUp() override {
        UseResourceLibrary();
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    // The action keeps the state of its last update, so the refresh comes first; otherwise a
    // changed count would not show.
    bool Enabled() {
        window.Actions().UpdateAll();
        return window.Actions().Action(FrameCommand::Connect)->isEnabled();
    }

    ScriptedUiServices ui;
    TempDir dir;
    CMainFrame window{dir.Path()};
};

TEST_F(ConnectCommand, RefusedWhileAMonitorWindowIsOpen) {
    EXPECT_TRUE(Enabled());
    window.Frame().monitorWindows = 1;
    EXPECT_FALSE(Enabled());
    window.Frame().monitorWindows = 0;
    window.Frame().customMonitorWindows = 1;
    EXPECT_FALSE(Enabled());
    window.Frame().customMonitorWindows = 0;
    EXPECT_TRUE(Enabled());
}

TEST_F(ConnectCommand, OpensTheConnectDialogWithTheFramesAsciiMode) {
    window.Frame().Online().SetAsciiMode(true);
    bool seen = false;
    // Queued before the command, which blocks in the dialog's event loop, where the timer then
    // fires.
    QTimer::singleShot(0, [&] {
        auto* dialog = dynamic_cast<CConnectDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        seen = true;
        EXPECT_EQ(dialog->objectName(), "159");
        EXPECT_EQ(dialog->asciiCheck, 1);
        dialog->reject();
    });
    EXPECT_TRUE(window.RunCommand(FrameCommand::Connect));
    EXPECT_TRUE(seen);
    EXPECT_EQ(window.Frame().Online().Link(), nullptr);
}

} // namespace
} // namespace qv::test

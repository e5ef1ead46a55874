// The main window's side of the modem line: the hang-up asked for when a
// connection ends runs on the online worker against a fake modem, with its
// question answered on the UI thread.
#include "app/ui/OnlineModemCommands.h"
#include "MainWindowFixture.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/OnlineCommands.h"
#include "core/services/ResourceStrings.h"
#include "link/ModemLine.h"
#include "platform/UiThreadCall.h"
#include "support/FakeModem.h"
#include "support/ResourceLibrary.h"
#include "support/ScriptedUiServices.h"
#include "support/TempDir.h"
#include "support/ui/WaitFor.h"

#include <QtCore/QMetaObject>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>

#include <gtest/gtest.h>

namespace qv::test {
namespace {

class OnlineModemCommandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        UseResourceLibrary();
        // The question is asked on this thread while the worker waits.
        MarkUiThread();
        ASSERT_TRUE(modem.Ok());
        modem.Start();
    }
    void TearDown() override { modem.Stop(); }
    OnlineState& Online() { return window.Online().Online(); }
    // The modem dialog's work: the port open on the modem and the line up.
    void LineUp() {
        ASSERT_TRUE(OpenModemPort(Online(), ModemPortSettings{modem.PortPath(), 19200, 8, 0, 2}));
        ASSERT_EQ(DialModem(*Online().Link(), "1", ""), 0);
        ASSERT_TRUE(modem.WaitOnline(kWaitGuardMs));
        Online().modemConnected = true;
    }

    QueuedUiServices ui;
    FakeModem modem;
    TempDir dir;
    CMainFrame window{dir.Path()};
};

TEST_F(OnlineModemCommandsTest, WithoutALineNothingIsAsked) {
    bool done = false;
    EXPECT_TRUE(HangUpModem(window.Online(), [&] { done = true; }));
    EXPECT_TRUE(done);
    EXPECT_TRUE(ui.shown.empty());
    EXPECT_FALSE(ScanUsbAdapters(window.Online()));
}

TEST_F(OnlineModemCommandsTest, HangUpRunsOnTheWorkerAfterTheQuestion) {
    LineUp();
    for (const int answer : {MsgBox::IdNo, MsgBox::IdYes}) {
        ui.answers = {answer};
        bool done = false;
        ASSERT_TRUE(HangUpModem(window.Online(), [&] { done = true; }));
        EXPECT_TRUE(window.Online().Busy() || done);
        ASSERT_TRUE(WaitFor([&] { return done; }));
        EXPECT_EQ(ui.shown.back(), ResourceString(kMsgModemHangUpAsk));
        EXPECT_EQ(Online().modemConnected.load(), answer == MsgBox::IdNo);
    }
    EXPECT_EQ(ui.shown.size(), 2u);
    EXPECT_TRUE(modem.WaitForCommands(2, kWaitGuardMs));
    EXPECT_EQ(modem.HangUps(), 1);
    EXPECT_EQ(modem.Escapes(), 1);
}

} // namespace
} // namespace qv::test

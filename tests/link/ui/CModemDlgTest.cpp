// The modem dialog against a fake modem on a pseudo-terminal, driven by
// clicks: the port opened at the connect dialog's format, the modem
// initialised, a dial that waits for CONNECT (the dialog's timers run on a
// manual clock; the modem's answers are read on the dialog's worker), the
// hang-up, the help, and closing in the middle of a step.
#include "link/ui/CModemDlg.h"
#include "core/services/ResourceStrings.h"
#include "link/OnlineState.h"
#include "link/ui/CModemHelpDlg.h"
#include "platform/qt/QtControls.h"
#include "platform/qt/QtText.h"
#include "platform/qt/UserInput.h"
#include "support/FakeModem.h"
#include "support/ManualClock.h"
#include "support/ResourceLibrary.h"
#include "support/ScriptedUiServices.h"
#include "support/ui/Screenshot.h"
#include "support/ui/WaitFor.h"

#include <QtCore/QMetaObject>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>

namespace qv {
namespace {

using test::FakeModem;
using test::ShowActive;

// Scripted message boxes, with the worker's results delivered through the
// event loop as in the program.
struct PostingUiServices : test::ScriptedUiServices {
    void PostToUiThread(std::function<void()> fn) override {
        QMetaObject::invokeMethod(qApp, std::move(fn), Qt::QueuedConnection);
    }
};

class CModemDlgTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::UseResourceLibrary();
        ASSERT_TRUE(modem.Ok());
        modem.Start();
        settings = ModemPortSettings{modem.PortPath(), 9600, 8, 0, 1};
    }
    void TearDown() override {
        dialog.reset();
        modem.Stop();
        online.DropLink();
    }

    CModemDlg& Open() {
        dialog = std::make_unique<CModemDlg>(online, settings);
        dialog->SetPause([this](uint32_t ms) {
            std::lock_guard lock(pauseMutex);
            pauses.push_back(ms);
            // Each pause here follows one command line (or the escape after
            // the dial): the modem answers it before the pause ends.
            modem.WaitForCommands(pauses.size(), test::kWaitGuardMs);
            // The pseudo-terminal hands the answer on a moment later; a
            // step the modem does not answer (an escape while dialling)
            // waits for nothing.
            if (!silent && online.Link() && modem.BytesWritten() > written) {
                online.Link()->SetMask(EEventRecv);
                online.Link()->WaitEvent(nullptr, test::kWaitGuardMs);
            }
            written = modem.BytesWritten();
        });
        EXPECT_TRUE(ShowActive(*dialog));
        Idle();
        return *dialog;
    }
    // Waits for the step in hand to deliver its result.
    void Idle() {
        EXPECT_TRUE(test::WaitFor([&] { return !dialog->Working(); }));
    }
    void Click(int id) {
        auto* button = FindControl<QPushButton>(*dialog, id);
        ASSERT_NE(button, nullptr) << id;
        QTest::mouseClick(button, Qt::LeftButton);
    }
    void Type(int id, const QString& text) {
        auto* edit = FindControl<QLineEdit>(*dialog, id);
        ASSERT_NE(edit, nullptr) << id;
        edit->setText(text);
    }
    QString Status() { return FindControl<QLabel>(*dialog, CModemDlg::kIdStatus)->text(); }
    static QString Text(int32_t message) { return ToQString(ResourceString(message)); }
    // Waits until the modem's bytes are waiting on the port.
    bool BytesWaiting() {
        return test::WaitFor([&] { return online.Link() && online.Link()->GetWaitingCount() > 0; });
    }
    // One tick of the answer timer, and its read.
    void Poll() {
        clock.Advance(CModemDlg::kPollPeriodMs);
        Idle();
    }

    FakeModem modem;
    OnlineState online;
    ModemPortSettings settings;
    PostingUiServices ui;
    test::ManualClock clock;
    std::mutex pauseMutex;
    std::vector<uint32_t> pauses;
    size_t written = 0; // the modem's bytes before the last pause ended
    std::atomic<bool> silent{false};
    std::unique_ptr<CModemDlg> dialog;
};

TEST_F(CModemDlgTest, OpensThePortAndShowsItsFields) {
    CModemDlg& dlg = Open();
    ASSERT_NE(online.Link(), nullptr);
    EXPECT_TRUE(online.Link()->IsOpen());
    EXPECT_EQ(online.Link()->PortName(), modem.PortPath());
    EXPECT_EQ(online.Link()->GetBaudrate(), EBaud9600);
    EXPECT_EQ(dlg.objectName(), QStringLiteral("30731"));
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("调制解调器"));
    EXPECT_EQ(FindControl<QLineEdit>(dlg, CModemDlg::kIdInit)->text(), QStringLiteral("AT&D0&S0S0=1&R1&W0"));
    EXPECT_TRUE(FindControl<QLineEdit>(dlg, CModemDlg::kIdPhone)->text().isEmpty());
    EXPECT_TRUE(FindControl<QLineEdit>(dlg, CModemDlg::kIdExtension)->text().isEmpty());
    EXPECT_EQ(FindControl<QLineEdit>(dlg, CModemDlg::kIdWaitTime)->text(), QStringLiteral("100"));
    EXPECT_EQ(Status(), Text(kMsgModemNotConnected));
    const std::pair<int, const char16_t*> buttons[] = {
        {CModemDlg::kIdInitModem, u"配置Modem"},
        {CModemDlg::kIdDial, u"拨号"},
        {CModemDlg::kIdHelp, u"帮助"},
        {CModemDlg::kIdHangUp, u"挂断"},
        {kIdOk, u"OK"},
    };
    for (const auto& [id, text] : buttons)
        EXPECT_EQ(FindControl<QPushButton>(dlg, id)->text(), QString::fromUtf16(text)) << id;
    for (const auto& [id, text] : {std::pair{CModemDlg::kIdInit, u"AT 命令:"},
                                   {CModemDlg::kIdPhone, u"电话号码:"},
                                   {CModemDlg::kIdExtension, u"分机号码:"},
                                   {CModemDlg::kIdWaitTime, u"拨号时间:"}}) {
        bool labelled = false;
        for (QLabel* label : dlg.findChildren<QLabel*>())
            labelled = labelled || (label->text() == QString::fromUtf16(text) &&
                                    label->buddy() == FindControl<QWidget>(dlg, id));
        EXPECT_TRUE(labelled) << id;
    }
    EXPECT_TRUE(FindControl<QPushButton>(dlg, kIdOk)->isDefault());
    Type(CModemDlg::kIdPhone, QStringLiteral("02112345678"));
    Type(CModemDlg::kIdExtension, QStringLiteral("8001"));
    EXPECT_FALSE(test::SaveScreenshot(dlg, QStringLiteral("dialog_30731_modem")).isEmpty());
    // Closing the dialog leaves the port open for the connect procedure.
    QTest::keyClick(&dlg, Qt::Key_Escape);
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_TRUE(online.Link()->IsOpen());
}

TEST_F(CModemDlgTest, APortThatCannotOpenClosesTheDialog) {
    settings.portName = "/dev/qorven-no-such-port";
    dialog = std::make_unique<CModemDlg>(online, settings);
    dialog->show();
    EXPECT_TRUE(test::WaitFor([&] { return !dialog->isVisible(); }));
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_EQ(ui.shown, std::vector<std::string>{ResourceString(kMsgCannotOpenPort)});
}

TEST_F(CModemDlgTest, AConnectedLinkIsLeftAlone) {
    test::PtyPair other;
    CPlcLink& link = *online.EnsureLink();
    ASSERT_EQ(link.InitComm(other.SlavePath(), 19200, 8, 0, 2.0f, 1000, 2048, 2048), 1);
    link.SetPortName("COM3");
    online.connected = true;
    Open();
    EXPECT_EQ(online.Link().get(), &link);
    EXPECT_TRUE(link.IsOpen());
    EXPECT_EQ(link.PortName(), "COM3");
    EXPECT_EQ(link.GetBaudrate(), EBaud19200);
}

TEST_F(CModemDlgTest, InitialiseTellsWhetherTheModemAnswers) {
    Open();
    Click(CModemDlg::kIdInitModem);
    Idle();
    EXPECT_EQ(modem.Commands(), (std::vector<std::string>{"ATZ0", "AT&D0&S0S0=1&R1&W0"}));
    EXPECT_EQ(pauses, (std::vector<uint32_t>{kModemResetPauseMs, kModemInitPauseMs}));
    EXPECT_EQ(ui.shown, std::vector<std::string>{ResourceString(kMsgModemReady)});

    // Typed without a line end: sent with CR LF. A silent modem: no answer.
    modem.SetSilent(true);
    silent = true;
    Type(CModemDlg::kIdInit, QStringLiteral("ATE0"));
    Click(CModemDlg::kIdInitModem);
    Idle();
    EXPECT_EQ(modem.Commands().back(), "ATE0");
    EXPECT_EQ(ui.shown.back(), ResourceString(kMsgModemNoAnswer));
}

// CONNECT arrives in two pieces, read on two ticks of the answer timer.
TEST_F(CModemDlgTest, DialWaitsForConnectInPieces) {
    modem.SetConnectDelay(-1);
    Open();
    Type(CModemDlg::kIdPhone, QStringLiteral("123"));
    Type(CModemDlg::kIdExtension, QStringLiteral("45"));
    Click(CModemDlg::kIdDial);
    Idle();
    ASSERT_TRUE(modem.WaitForCommands(1, test::kWaitGuardMs));
    EXPECT_EQ(modem.Commands(), std::vector<std::string>{"ATDT123,,,45"});
    EXPECT_EQ(Status(), Text(kMsgModemDialling));
    EXPECT_EQ(clock.RunningCount(), 2u);

    Poll();
    EXPECT_FALSE(online.modemConnected);
    modem.SetConnectReply({});
    modem.ReleaseConnect();
    modem.SendText("\r\nCONN");
    ASSERT_TRUE(BytesWaiting());
    Poll();
    EXPECT_EQ(dialog->Response(), "CONN");
    EXPECT_FALSE(online.modemConnected);
    modem.SendText("ECT 9600\r\n");
    ASSERT_TRUE(BytesWaiting());
    Poll();
    EXPECT_TRUE(online.modemConnected);
    EXPECT_EQ(Status(), Text(kMsgModemConnected));
    EXPECT_EQ(clock.RunningCount(), 0u);
    EXPECT_TRUE(ui.shown.empty());
    EXPECT_FALSE(test::SaveScreenshot(*dialog, QStringLiteral("dialog_30731_modem_connected")).isEmpty());
}

// A wait time of 0 ends the wait at the first tick of the wait timer.
TEST_F(CModemDlgTest, NoConnectWithinTheWaitTimeFails) {
    modem.SetConnectDelay(-1);
    online.modemConnected = true; // a line before: the failed dial clears it
    Open();
    Type(CModemDlg::kIdPhone, QStringLiteral("9"));
    Type(CModemDlg::kIdWaitTime, QStringLiteral("0"));
    Click(CModemDlg::kIdDial);
    Idle();
    clock.Advance(kMinimumTimerPeriod);
    Idle();
    EXPECT_EQ(clock.RunningCount(), 0u);
    EXPECT_FALSE(online.modemConnected);
    EXPECT_EQ(Status(), Text(kMsgModemDialFailed));
    EXPECT_EQ(ui.shown, std::vector<std::string>{ResourceString(kMsgModemDialFailed)});
}

TEST_F(CModemDlgTest, HangUpEndsTheLine) {
    Open();
    Type(CModemDlg::kIdPhone, QStringLiteral("123"));
    Click(CModemDlg::kIdDial);
    Idle();
    ASSERT_TRUE(modem.WaitOnline(test::kWaitGuardMs));
    ASSERT_TRUE(BytesWaiting());
    Poll();
    ASSERT_TRUE(online.modemConnected);

    Click(CModemDlg::kIdHangUp);
    Idle();
    EXPECT_FALSE(online.modemConnected);
    EXPECT_TRUE(Status().isEmpty());
    EXPECT_EQ(pauses, (std::vector<uint32_t>{kModemHangUpPauseMs, kModemHangUpPauseMs}));
    EXPECT_TRUE(modem.WaitForCommands(2, test::kWaitGuardMs));
    EXPECT_EQ(modem.Escapes(), 1);
    EXPECT_EQ(modem.HangUps(), 1);
}

// Hanging up while dialling stops the wait: a late CONNECT raises no flag.
TEST_F(CModemDlgTest, HangUpWhileDiallingStopsTheWait) {
    modem.SetConnectDelay(-1);
    Open();
    Type(CModemDlg::kIdPhone, QStringLiteral("123"));
    Click(CModemDlg::kIdDial);
    Idle();
    Click(CModemDlg::kIdHangUp);
    Idle();
    EXPECT_EQ(clock.RunningCount(), 0u);
    modem.SendText("\r\nCONNECT\r\n");
    clock.Advance(200 * 1000);
    Idle();
    EXPECT_FALSE(online.modemConnected);
    EXPECT_TRUE(ui.shown.empty());
}

TEST_F(CModemDlgTest, HelpOpensTheHelpDialog) {
    CModemDlg& dlg = Open();
    bool seen = false;
    test::WhenModal<QDialog>([&](QDialog* modal) {
        auto* help = dynamic_cast<CModemHelpDlg*>(modal);
        ASSERT_NE(help, nullptr);
        seen = true;
        EXPECT_EQ(help->objectName(), QStringLiteral("232"));
        EXPECT_EQ(help->windowTitle(), QStringLiteral("Modem帮助"));
        EXPECT_EQ(FindControl<QLabel>(*help, CModemHelpDlg::kIdText)->text(), Text(kMsgModemHelp));
        EXPECT_FALSE(test::SaveScreenshot(*help, QStringLiteral("dialog_232_modem_help")).isEmpty());
        QTest::keyClick(FindControl<QPushButton>(*help, kIdOk), Qt::Key_Return);
    });
    Click(CModemDlg::kIdHelp);
    EXPECT_TRUE(seen);
    EXPECT_TRUE(dlg.isVisible());
}

// Closing the dialog in the middle of the initialisation stops it before
// its next write, and the dialog waits for its worker before it goes.
TEST_F(CModemDlgTest, ClosingCancelsTheStepInHand) {
    CModemDlg& dlg = Open();
    std::mutex mutex;
    std::condition_variable released;
    bool release = false;
    bool paused = false;
    dlg.SetPause([&](uint32_t) {
        std::unique_lock lock(mutex);
        paused = true;
        released.notify_all();
        released.wait_for(lock, std::chrono::milliseconds(test::kWaitGuardMs), [&] { return release; });
    });
    Click(CModemDlg::kIdInitModem);
    {
        std::unique_lock lock(mutex);
        ASSERT_TRUE(
            released.wait_for(lock, std::chrono::milliseconds(test::kWaitGuardMs), [&] { return paused; }));
    }
    QTest::keyClick(&dlg, Qt::Key_Escape);
    EXPECT_FALSE(dlg.isVisible());
    {
        std::lock_guard lock(mutex);
        release = true;
    }
    released.notify_all();
    dialog.reset();
    EXPECT_TRUE(modem.WaitForCommands(1, test::kWaitGuardMs));
    EXPECT_EQ(modem.Commands(), std::vector<std::string>{"ATZ0"});
    // The worker has ended: whatever result it posted is delivered now.
    QApplication::processEvents();
    EXPECT_TRUE(ui.shown.empty());
}

} // namespace
} // namespace qv

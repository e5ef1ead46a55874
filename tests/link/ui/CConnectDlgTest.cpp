// The connect dialog driven as a user does: its opening state and enable
// rules, a connection to the fake controller over a pseudo-terminal and over
// loopback TCP, the format search it opens, the disconnect, and Close while
// a connect runs.
#include "link/ui/CConnectDlg.h"

#include "ConnectDialogSupport.h"
#include "core/services/ResourceStrings.h"
#include "link/ComFile.h"
#include "link/ConnectProcedure.h"
#include "link/ConnectSettings.h"
#include "link/ui/CCommFormatSearchDlg.h"
#include "link/ui/CModuleAddressDlg.h"
#include "platform/CodePage.h"
#include "platform/qt/QtControls.h"
#include "platform/qt/QtText.h"
#include "support/FakeController.h"
#include "support/FakeModuleResponder.h"
#include "support/LoopbackTcpServer.h"
#include "support/PtyPair.h"
#include "support/ResourceLibrary.h"
#include "support/SysfsTtyTree.h"
#include "support/TempDir.h"
#include "support/ui/Screenshot.h"

#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <map>
#include <memory>

namespace qv::test {
namespace {

using Dlg = CConnectDlg;

// The format-search dialog on the screen, if any.
CCommFormatSearchDlg* SearchDialog() {
    // The dialog under test opens the search itself, so a test can only find it among the
    // top-level windows. Hidden windows are listed there too, hence the check for visibility.
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* search = dynamic_cast<CCommFormatSearchDlg*>(widget); search && search->isVisible())
            return search;
    return nullptr;
}

// Holds what a dialog reads and writes outside itself: the connection, the saved settings, the
// facts and the services. Dialogs made one after another in a test share these, so a later one
// finds the connection and settings an earlier one left.
class ConnectDlgTest : public ::testing::Test {
protected:
    void SetUp() override {
        UseResourceLibrary();
        services.programDir = dir.Path();
        services.sysfsTtyRoot = tree.Tty();
        // Short, because a controller that does not answer costs this wait at each try.
        services.replyTimeoutMs = 300;
        // Keeps the last text of each status pane by number. The tests read pane 2 for the
        // connection and pane 7 for the controller's version.
        services.setStatusPane = [this](int32_t pane, const std::string& text) { panes[pane] = text; };
        // The parameter hides the fixture member of the same name: the family a connection reports
        // goes to the online state, while the member, which the next service returns, changes only
        // when a test sets it.
        services.setModelMode = [this](int32_t family) { online.SetModelFamily(family); };
        services.modelFamily = [this] { return family; };
        services.modemConnected = [] { return false; };
        // Pauses take no time in these tests.
        services.pause = [](uint32_t) {};
        // The module search stays on this machine, and each port below is a free one, so nothing
        // answers unless a test starts a responder and puts its port here.
        services.moduleTargets.broadcast = "127.0.0.1";
        services.moduleTargets.lantronixPort = FakeModuleResponder::FreePort();
        services.moduleTargets.asixPort = FakeModuleResponder::FreePort();
        services.moduleTargets.wifiPort = FakeModuleResponder::FreePort();
        services.moduleTargets.lantronixLocalPort = FakeModuleResponder::FreePort();
        services.moduleTargets.asixLocalPort = FakeModuleResponder::FreePort();
        services.moduleTargets.wifiLocalPort = FakeModuleResponder::FreePort();
        // How long a search waits for answers. The tests about ending a search early raise it to
        // 30 seconds.
        services.moduleTargets.receiveTimeoutMs = 100;
        services.moduleTargets.asixPauseMs = 0;
    }
    void TearDown() override {
        // A test may end while still connected. After a disconnect, or when no connection was
        // made, there is no link to close.
        if (online.Link()) online.Link()->Close();
    }

    // Settings that a dialog takes over while opening must be in the fixture before show() is
    // called.
    std::unique_ptr<Dlg> Make() { return std::make_unique<Dlg>(online, saved, facts, services); }
    template <typename T = QWidget> static T* Control(Dlg& dialog, int id) {
        return FindControl<T>(dialog, id);
    }
    static bool Enabled(Dlg& dialog, int id) { return Control(dialog, id)->isEnabled(); }
    // Presses the button from code: a disabled button ignores it, and no focus moves. Tests that
    // depend on the focus or on real input send mouse clicks instead.
    static void Click(Dlg& dialog, int id) { Control<QAbstractButton>(dialog, id)->click(); }
    // Puts the pseudo-terminal into the port list and chooses it.
    static void ChoosePort(Dlg& dialog, const std::string& entry) {
        // The new entry goes to the top, which moves the others down by one, so COM1 is then at
        // index 1. Callers go on to call OnPortSelChange themselves, since QComboBox does not emit
        // activated for an index set from code.
        auto* ports = Control<QComboBox>(dialog, Dlg::kIdPortList);
        ports->insertItem(0, ToQString(entry));
        ports->setCurrentIndex(0);
    }
    std::vector<std::string> Shown() const { return ui.shown; }

    QueuedUiServices ui;
    TempDir dir;
    SysfsTtyTree tree;
    OnlineState online;
    PzSettings saved;
    ConnectionFacts facts;
    ConnectDialogServices services;
    std::map<int32_t, std::string> panes;
    // What the modelFamily service returns. A test that needs another family sets it before making
    // the dialog.
    int32_t family = 5;
};

TEST_F(ConnectDlgTest, OpensWithTheSavedChoicesAndThePortList) {
    // Port 0 is COM1; -1 would stand for TCPIP.
    saved.comPort = 0;
    saved.baudIndex = 4;
    saved.parityIndex = 0; // even: one stop bit only
    saved.stopBitsIndex = 1;
    family = 2; // no 115200: the saved 115200 shows 19200
    auto dialog = Make();
    dialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));

    EXPECT_EQ(dialog->objectName(), "159");
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("连接"));
    auto* ports = Control<QComboBox>(*dialog, Dlg::kIdPortList);
    ASSERT_GE(ports->count(), 2);
    // The network entry comes after all the serial ports, so a list has at least two entries even
    // with a single port.
    EXPECT_EQ(ports->itemText(ports->count() - 1), "TCPIP");
    EXPECT_EQ(ports->currentText().left(7), "COM1 : ");
    EXPECT_TRUE(Enabled(*dialog, kIdOk));
    EXPECT_FALSE(Enabled(*dialog, Dlg::kIdDisconnect));
    EXPECT_FALSE(Enabled(*dialog, Dlg::kIdBaud115200));
    EXPECT_TRUE(Control<QRadioButton>(*dialog, Dlg::kIdBaud19200)->isChecked());
    EXPECT_TRUE(Control<QRadioButton>(*dialog, Dlg::kIdParityEven)->isChecked());
    EXPECT_TRUE(Control<QRadioButton>(*dialog, Dlg::kIdStop1)->isChecked());
    // The saved second stop bit is not taken over, because even parity locks that choice.
    EXPECT_FALSE(Enabled(*dialog, Dlg::kIdStop2));
    EXPECT_FALSE(Enabled(*dialog, Dlg::kIdStation));
    EXPECT_FALSE(Enabled(*dialog, Dlg::kIdModuleList));
    EXPECT_FALSE(Enabled(*dialog, Dlg::kIdModuleButton));
    EXPECT_EQ(Control<QPushButton>(*dialog, Dlg::kIdModuleButton)->text(),
              ToQString(ResourceString(kMsgFindIp)));
    SaveScreenshot(*dialog, "CConnectDlg_159");

    // The handlers' rules.
    Click(*dialog, Dlg::kIdParityNone);
    // Two stop bits can be chosen only without parity; either parity locks them and goes back to
    // one.
    EXPECT_TRUE(Enabled(*dialog, Dlg::kIdStop2));
    Click(*dialog, Dlg::kIdParityOdd);
    EXPECT_FALSE(Enabled(*dialog, Dlg::kIdStop2));
    EXPECT_TRUE(Control<QRadioButton>(*dialog, Dlg::kIdStop1)->isChecked());
    Click(*dialog, Dlg::kIdSpecifyId);
    EXPECT_TRUE(Enabled(*dialog, Dlg::kIdStation));
    Click(*dialog, Dlg::kIdSpecifyId);
    EXPECT_FALSE(Enabled(*dialog, Dlg::kIdStation));
    Click(*dialog, Dlg::kIdAscii);
    // The tick acts on the online state at once, without waiting for Connect.
    EXPECT_TRUE(online.AsciiMode());
    Click(*dialog, Dlg::kIdDefault);
    // The indexes stand for baud rate, data bits, parity and stop bits: 1, 1, 2, 1 is 19200, 8
    // bits, no parity, 2 stop bits.
    EXPECT_EQ(dialog->Indexes(), (ConnectIndexes{1, 1, 2, 1}));
    EXPECT_EQ(ports->currentIndex(), 0);

    // The controller's own USB device: no format choices.
    ChoosePort(*dialog, "/dev/ttyACM0 : PLC Device");
    dialog->OnPortSelChange();
    for (int id : {Dlg::kIdBaud9600, Dlg::kIdParityNone, Dlg::kIdStop2, Dlg::kIdData8, Dlg::kIdSpecifyFormat,
                   Dlg::kIdAscii, Dlg::kIdModem, Dlg::kIdModuleAddress})
        EXPECT_FALSE(Enabled(*dialog, id)) << id;
    // Index 1 is COM1 here, as the USB entry was put in above it.
    ports->setCurrentIndex(1);
    dialog->OnPortSelChange();
    EXPECT_TRUE(Enabled(*dialog, Dlg::kIdParityNone));
    // Going back to a serial port frees the format choices, but the limit set by family 2 still
    // holds for 115200.
    EXPECT_FALSE(Enabled(*dialog, Dlg::kIdBaud115200));
}

TEST_F(ConnectDlgTest, StationOutsideItsRangeKeepsTheDialogOpen) {
    auto dialog = Make();
    dialog->show();
    Click(*dialog, Dlg::kIdSpecifyId);
    auto* station = Control<QLineEdit>(*dialog, Dlg::kIdStation);
    // The first value above the range. It is refused before any worker starts, so no link comes
    // into being.
    station->setText("256");
    Click(*dialog, kIdOk);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_FALSE(dialog->WorkerRunning());
    EXPECT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(online.Link(), nullptr);
}

TEST_F(ConnectDlgTest, ConnectsOverAPseudoTerminal) {
    PtyPair pty;
    ASSERT_TRUE(pty.Ok());
    FakeController fake{pty};
    // These three answers come back in the checks below: station 9 as it is, model code 0x41 as
    // family 2, and version 15 as 1.5 in pane 7.
    fake.SetStation(9);
    fake.SetModelCode(0x41);
    fake.SetVersion(15);
    fake.Start();
    auto dialog = Make();
    dialog->show();
    // The part before the separator is the device to open; the rest is only a description.
    ChoosePort(*dialog, pty.SlavePath() + " : Fake");
    dialog->OnPortSelChange();
    Click(*dialog, kIdOk);
    // The connect runs in a worker, so the click returns early and the dialog hides only once the
    // attempt has succeeded.
    ASSERT_TRUE(WaitFor([&] { return !dialog->isVisible(); }));
    fake.Stop();

    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_TRUE(online.IsConnected());
    // No station was specified in the dialog, so this 9 was learned from the controller.
    EXPECT_EQ(online.station.load(), 9);
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ToQString(ui.shown[0]), QStringLiteral("连接成功!"));
    EXPECT_EQ(ToQString(panes[7]), QStringLiteral("PLC版本:1.5"));
    // The pane shows the device without its description, followed by the format in use.
    EXPECT_EQ(ToQString(panes[2]), QStringLiteral("连接状态:") + ToQString(pty.SlavePath()) + ",19200,8,N,2");
    // Set through the setModelMode service; the fixture's own family is still 5.
    EXPECT_EQ(online.ModelFamily(), 2);
    // comfile.ini remembers the port entry.
    std::ifstream comFile(ComFilePath(dir.Path()));
    std::string firstLine;
    std::getline(comFile, firstLine);
    // The whole entry is kept, description included, unlike in the status pane.
    EXPECT_EQ(firstLine, pty.SlavePath() + " : Fake");

    // Opened again while connected: Disconnect ends it.
    auto again = Make();
    again->show();
    EXPECT_FALSE(Enabled(*again, kIdOk));
    EXPECT_TRUE(Enabled(*again, Dlg::kIdDisconnect));
    EXPECT_FALSE(Enabled(*again, Dlg::kIdPortList));
    Click(*again, Dlg::kIdDisconnect);
    // The disconnect runs in a worker as well. The fake has been stopped by now, so it has to
    // finish without an answer from the controller.
    ASSERT_TRUE(WaitFor([&] { return !again->WorkerRunning(); }));
    EXPECT_EQ(online.Link(), nullptr);
    EXPECT_FALSE(online.connected.load());
    EXPECT_TRUE(Enabled(*again, kIdOk));
    EXPECT_FALSE(Enabled(*again, Dlg::kIdDisconnect));
    EXPECT_EQ(ToQString(panes[2]), QStringLiteral("断开"));
}

// The controller answers only at 9600 8N2 (the dialog chooses 19200): the
// search dialog finds row 0, the dialog takes that format and 62809 says so.
TEST_F(ConnectDlgTest, FormatSearchFromTheDialog) {
    PtyPair pty;
    ASSERT_TRUE(pty.Ok());
    FakeController fake{pty};
    // The fake answers only while the line is set to 9600 baud with 2 stop bits, so the first
    // attempt at 19200 fails and the search has to change the format.
    fake.SetHearing([&pty] { return pty.CurrentLineFormat() == PtyPair::LineFormat{9600, 2}; });
    fake.Start();
    auto dialog = Make();
    dialog->show();
    ChoosePort(*dialog, pty.SlavePath() + " : Fake");
    dialog->OnPortSelChange();
    bool searchShown = false;
    QTimer poll;
    // The search runs as a modal dialog while the test waits, so a timer looks for it from inside
    // the event loop. The flag limits the check of the name to the first sighting.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (auto* search = SearchDialog())
            if (!searchShown) {
                searchShown = true;
                EXPECT_EQ(search->objectName(), "205");
            }
    });
    poll.start(20);
    Click(*dialog, kIdOk);
    ASSERT_TRUE(WaitFor([&] { return !dialog->isVisible(); }));
    fake.Stop();
    EXPECT_TRUE(searchShown);
    EXPECT_TRUE(online.IsConnected());
    // The format found is announced first, and one more message follows it.
    ASSERT_EQ(ui.shown.size(), 2u);
    EXPECT_EQ(ToQString(ui.shown[0]), QStringLiteral("当前波特率为9600,8位数据位,无校验,2位停止位!"));
    // Only the baud index differs from the default 1, 1, 2, 1.
    EXPECT_EQ(dialog->Indexes(), (ConnectIndexes{0, 1, 2, 1}));
    EXPECT_TRUE(Control<QRadioButton>(*dialog, Dlg::kIdBaud9600)->isChecked());
    // The format found replaces the saved one, so the next dialog opens with it.
    EXPECT_EQ(saved.baudIndex, 0);
    EXPECT_EQ(saved.parityIndex, 2);
    EXPECT_EQ(saved.stopBitsIndex, 1);
}

TEST_F(ConnectDlgTest, ConnectsOverLoopbackTcpByAGivenAddress) {
    LoopbackTcpServer server;
    ASSERT_TRUE(server.Ok());
    FakeController fake{server};
    fake.Start();
    saved.comPort = -1; // TCPIP
    auto dialog = Make();
    dialog->show();
    EXPECT_TRUE(dialog->TcpIpMode());
    // Showing the dialog on TCPIP starts a module search, and Connect stays disabled until it
    // ends, so a click before that would do nothing.
    ASSERT_TRUE(WaitFor([&] { return !dialog->WorkerRunning(); })); // the module search: none
    EXPECT_TRUE(dialog->Modules().empty());
    EXPECT_FALSE(Enabled(*dialog, Dlg::kIdModuleList));

    // OnModuleAddress does not return until its modal dialog is closed. The input therefore has to
    // be queued beforehand; the timer fires inside that dialog's own loop.
    QTimer::singleShot(0, [&] {
        auto* address = dynamic_cast<CModuleAddressDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(address, nullptr);
        EXPECT_EQ(address->objectName(), "282");
        FindControl<QLineEdit>(*address, CModuleAddressDlg::kIdAddress)
            ->setText(ToQString(server.AddressText()));
        FindControl<QAbstractButton>(*address, kIdOk)->click();
    });
    dialog->OnModuleAddress();
    // The address entered is kept in the connect dialog, which uses it although the search found
    // no module.
    EXPECT_EQ(dialog->ManualAddress(), server.AddressText());
    Click(*dialog, kIdOk);
    ASSERT_TRUE(WaitFor([&] { return !dialog->isVisible(); }));
    fake.Stop();
    EXPECT_TRUE(online.IsConnected());
    // Tells a network connection from a serial one.
    EXPECT_TRUE(facts.tcpIpConnected);
    EXPECT_EQ(saved.comPort, -1);
}

// Without a module and without an address there is nothing to open: one
// message asks for the module's address, and no port is tried. Connect,
// pressed with the mouse, is disabled while the attempt runs; the focus then
// goes to Module Address..., which the message names, so that Enter opens
// it (and never presses Default, which would reset the settings).
TEST_F(ConnectDlgTest, TcpIpWithoutAnAddressAsksForItOnce) {
    saved.comPort = -1; // TCPIP
    auto dialog = Make();
    dialog->show();
    // hasFocus holds only in the active window, so the check at the end needs this window to be
    // active.
    dialog->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    ASSERT_TRUE(WaitFor([&] { return !dialog->WorkerRunning(); })); // the module search: none
    ASSERT_TRUE(dialog->Modules().empty());
    ASSERT_TRUE(dialog->ManualAddress().empty());
    // A real click gives Connect the focus, which it loses when it is disabled for the attempt.
    // Pressing it from code would leave the focus elsewhere and test nothing.
    QTest::mouseClick(Control(*dialog, kIdOk), Qt::LeftButton);
    // Both conditions are needed: an idle worker alone could also mean that the attempt has not
    // begun.
    ASSERT_TRUE(WaitFor([&] { return !dialog->WorkerRunning() && !Shown().empty(); }));
    // Comparing the whole list also proves that no second message followed, such as one about a
    // failed connection.
    EXPECT_EQ(Shown(), (std::vector<std::string>{ResourceString(kMsgNoAddress)}));
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_FALSE(online.IsConnected());
    EXPECT_EQ(online.Link(), nullptr);
    EXPECT_TRUE(Enabled(*dialog, kIdOk));
    EXPECT_FALSE(Enabled(*dialog, Dlg::kIdDisconnect));
    // The message names the button that gives the address.
    const QString button = Control<QPushButton>(*dialog, Dlg::kIdModuleAddress)->text();
    EXPECT_TRUE(ToQString(ResourceString(kMsgNoAddress)).contains(button)) << button.toStdString();
    EXPECT_TRUE(Control(*dialog, Dlg::kIdModuleAddress)->hasFocus())
        << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "none");
}

TEST_F(ConnectDlgTest, ModulesFoundAreListedAndNamedFromComFile) {
    // Written as text these bytes are 00-20-4a-01-02-03, the key under which the com file below
    // holds the name Pump.
    const std::vector<uint8_t> mac = {0x00, 0x20, 0x4a, 0x01, 0x02, 0x03};
    FakeModuleResponder lantronix({FakeModuleResponder::LantronixAnswer(mac)});
    ASSERT_TRUE(lantronix.Ok());
    // Has to be set before the dialog is shown, because the search starts then.
    services.moduleTargets.lantronixPort = lantronix.Port();
    // The other address in the file belongs to no module that answers; the list shows the one
    // found all the same.
    ASSERT_TRUE(WriteComFile(ComFilePath(dir.Path()), "TCPIP", "11-11-11-11-11-11",
                             NetModuleList{NetModuleRecord{"00-20-4a-01-02-03", "", "Pump", {}, 0}}));
    saved.comPort = -1;
    auto dialog = Make();
    dialog->show();
    ASSERT_TRUE(WaitFor([&] { return !dialog->WorkerRunning() && !dialog->Modules().empty(); }));
    EXPECT_TRUE(Enabled(*dialog, Dlg::kIdModuleList));
    EXPECT_TRUE(Enabled(*dialog, Dlg::kIdModuleButton));
    EXPECT_EQ(Control<QComboBox>(*dialog, Dlg::kIdModuleList)->currentText(), "00-20-4a-01-02-03");
    // The button joins the address the answer came from with the name stored for that module.
    EXPECT_EQ(Control<QPushButton>(*dialog, Dlg::kIdModuleButton)->text(), "127.0.0.1(Pump)");
    SaveScreenshot(*dialog, "CConnectDlg_159_modules");
}

// Default shows the first port, COM1: whatever port was chosen before (the
// network with a module found, the controller's own USB device), the
// controls are then those of a dialog opened on COM1 with the default
// settings, and the module button no longer offers the module.
TEST_F(ConnectDlgTest, DefaultShowsTheFirstPortWithItsControls) {
    const int controls[] = {kIdOk,
                            Dlg::kIdDisconnect,
                            Dlg::kIdPortList,
                            Dlg::kIdModuleList,
                            Dlg::kIdModuleButton,
                            Dlg::kIdModuleAddress,
                            Dlg::kIdBaud9600,
                            Dlg::kIdBaud19200,
                            Dlg::kIdBaud38400,
                            Dlg::kIdBaud57600,
                            Dlg::kIdBaud115200,
                            Dlg::kIdData7,
                            Dlg::kIdData8,
                            Dlg::kIdParityEven,
                            Dlg::kIdParityOdd,
                            Dlg::kIdParityNone,
                            Dlg::kIdStop1,
                            Dlg::kIdStop2,
                            Dlg::kIdSpecifyId,
                            Dlg::kIdStation,
                            Dlg::kIdAscii,
                            Dlg::kIdSpecifyFormat,
                            Dlg::kIdModem};
    // Keyed by control id, so a failed comparison prints which controls differ and not just that
    // some do.
    const auto controlState = [&](Dlg& dialog) {
        std::map<int, bool> enabled;
        for (int id : controls)
            enabled[id] = Enabled(dialog, id);
        return enabled;
    };
    std::map<int, bool> onComOne;
    QString findIp;
    {
        // The reference is taken from a dialog opened on COM1 before the responder exists, and the
        // dialog is gone before the others are made.
        saved.comPort = 0;
        auto fresh = Make();
        fresh->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(fresh.get()));
        ASSERT_EQ(Control<QComboBox>(*fresh, Dlg::kIdPortList)->currentText().left(4), "COM1");
        onComOne = controlState(*fresh);
        findIp = Control<QPushButton>(*fresh, Dlg::kIdModuleButton)->text();
    }

    const std::vector<uint8_t> mac = {0x00, 0x20, 0x4a, 0x01, 0x02, 0x03};
    FakeModuleResponder lantronix({FakeModuleResponder::LantronixAnswer(mac)});
    ASSERT_TRUE(lantronix.Ok());
    services.moduleTargets.lantronixPort = lantronix.Port();
    // Each entry brings a dialog into a state unlike COM1. The assertions at their ends confirm
    // it, since otherwise Default would have nothing to undo.
    const std::pair<const char*, std::function<void(Dlg&)>> before[] = {
        {"TCP/IP with a module",
         [](Dlg& dialog) {
             auto* ports = Control<QComboBox>(dialog, Dlg::kIdPortList);
             // Looked up by text, as its index depends on how many serial ports are listed.
             ports->setCurrentIndex(ports->findText("TCPIP"));
             dialog.OnPortSelChange();
             ASSERT_TRUE(WaitFor([&] { return !dialog.WorkerRunning(); }));
             ASSERT_FALSE(dialog.Modules().empty());
             ASSERT_TRUE(Enabled(dialog, Dlg::kIdModuleButton));
         }},
        {"PLC Device",
         [](Dlg& dialog) {
             auto* ports = Control<QComboBox>(dialog, Dlg::kIdPortList);
             ports->addItem(QStringLiteral("/dev/ttyACM0 : PLC Device"));
             ports->setCurrentIndex(ports->count() - 1);
             dialog.OnPortSelChange();
             ASSERT_FALSE(Enabled(dialog, Dlg::kIdBaud9600));
         }},
    };
    for (const auto& [name, choose] : before) {
        SCOPED_TRACE(name);
        // Set again in each round, so that both start from COM1 whatever the round before left in
        // the settings.
        saved.comPort = 0;
        auto dialog = Make();
        dialog->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
        choose(*dialog);
        QTest::mouseClick(Control<QPushButton>(*dialog, Dlg::kIdDefault), Qt::LeftButton);
        EXPECT_EQ(Control<QComboBox>(*dialog, Dlg::kIdPortList)->currentIndex(), 0);
        EXPECT_FALSE(dialog->TcpIpMode());
        // Leaving the network this way must not start another search.
        EXPECT_FALSE(dialog->WorkerRunning());
        EXPECT_EQ(dialog->Indexes(), (ConnectIndexes{1, 1, 2, 1}));
        // Covers every control listed above, so one left locked or unlocked by the former port
        // shows up here.
        EXPECT_EQ(controlState(*dialog), onComOne);
        EXPECT_EQ(Control<QPushButton>(*dialog, Dlg::kIdModuleButton)->text(), findIp);
        SaveScreenshot(*dialog, QStringLiteral("CConnectDlg_159_default"));
    }
}

TEST_F(ConnectDlgTest, CloseDuringAConnectWaitsForTheWorker) {
    PtyPair pty;
    ASSERT_TRUE(pty.Ok());
    FakeController fake{pty};
    fake.SetHearing([] { return false; }); // never answers: the search runs
    fake.Start();
    auto dialog = Make();
    dialog->show();
    ChoosePort(*dialog, pty.SlavePath() + " : Fake");
    dialog->OnPortSelChange();
    // When the search dialog shows (inside its own modal loop), close the
    // connect dialog (it waits for the worker) and cancel the search.
    bool stillOpen = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (CCommFormatSearchDlg* search = SearchDialog()) {
            // Stopped first, so that no further tick can close either dialog a second time.
            poll.stop();
            // While the worker runs this only notes the wish to close: the dialog is still visible
            // right after it. Cancelling the search lets the worker finish, and the dialog then
            // hides without another call.
            dialog->reject();
            stillOpen = dialog->isVisible();
            SaveScreenshot(*search, "CCommFormatSearchDlg_205_in_connect");
            search->reject();
        }
    });
    poll.start(20);
    Click(*dialog, kIdOk);
    // The click has started the worker, but the search dialog appears only later, from the event
    // loop.
    EXPECT_TRUE(dialog->WorkerRunning());
    ASSERT_TRUE(WaitFor([&] { return !dialog->isVisible(); }));
    EXPECT_TRUE(stillOpen);
    // The abandoned attempt still reports its failure, even though the dialog was asked to close.
    EXPECT_EQ(ToQString(ui.shown.at(0)), QStringLiteral("连接失败!"));
    fake.Stop();
    EXPECT_FALSE(dialog->WorkerRunning());
    EXPECT_EQ(online.Link(), nullptr);
    EXPECT_FALSE(online.connected.load());
}

// Close while the module search waits for answers that never come ends the
// search and the dialog at once, by the Close button as by Escape.
TEST_F(ConnectDlgTest, CloseStopsTheModuleSearchAndTheDialogAtOnce) {
    // Nothing answers: each of the three searches would wait half a minute.
    services.moduleTargets.receiveTimeoutMs = 30000;
    saved.comPort = -1; // TCPIP: the search runs as the dialog opens
    const std::pair<const char*, std::function<void(Dlg&)>> closes[] = {
        {"Close button",
         [](Dlg& dialog) { QTest::mouseClick(Control<QPushButton>(dialog, kIdCancel), Qt::LeftButton); }},
        {"Escape", [](Dlg& dialog) { QTest::keyClick(&dialog, Qt::Key_Escape); }},
    };
    for (const auto& [name, close] : closes) {
        SCOPED_TRACE(name);
        auto dialog = Make();
        dialog->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
        // Makes sure that there is a search to interrupt; without one both ways of closing would
        // pass trivially.
        ASSERT_TRUE(dialog->WorkerRunning());
        close(*dialog);
        // This proves a prompt end only as long as WaitFor gives up well before the 30 seconds a
        // search would take. Keep that gap if either time is changed.
        EXPECT_TRUE(WaitFor([&] { return !dialog->isVisible() && !dialog->WorkerRunning(); }));
        EXPECT_EQ(dialog->result(), QDialog::Rejected);
        EXPECT_TRUE(dialog->Modules().empty());
    }
}

// The module search holds the link: Connect waits for it, disabled, while
// the module button says that the search runs and the pointer is busy; once
// the modules are shown Connect is back.
TEST_F(ConnectDlgTest, ConnectWaitsForTheModuleSearch) {
    saved.comPort = -1; // TCPIP: the search runs as the dialog opens
    auto dialog = Make();
    dialog->show();
    // The search begins within show() itself, so there is no moment at which Connect could be
    // pressed before it.
    ASSERT_TRUE(dialog->WorkerRunning());
    EXPECT_FALSE(Enabled(*dialog, kIdOk));
    EXPECT_FALSE(Enabled(*dialog, Dlg::kIdModuleButton));
    EXPECT_EQ(ToCodePage(Control<QPushButton>(*dialog, Dlg::kIdModuleButton)->text()),
              ResourceString(kMsgSearchingModules));
    EXPECT_EQ(dialog->cursor().shape(), Qt::BusyCursor);
    ASSERT_TRUE(WaitFor([&] { return !dialog->WorkerRunning(); })); // nothing answers
    EXPECT_TRUE(Enabled(*dialog, kIdOk));
    EXPECT_EQ(ToCodePage(Control<QPushButton>(*dialog, Dlg::kIdModuleButton)->text()),
              ResourceString(kMsgFindIp));
    EXPECT_EQ(dialog->cursor().shape(), Qt::ArrowCursor);
    // Finding no module is not an error and shows no message.
    EXPECT_TRUE(Shown().empty());
}

// A search that would hold Connect for long ends when another port is
// chosen, which Connect then serves at once; choosing the network again
// searches again.
TEST_F(ConnectDlgTest, AnotherPortEndsTheModuleSearch) {
    services.moduleTargets.receiveTimeoutMs = 30000; // nothing answers: half a minute a search
    saved.comPort = -1;
    auto dialog = Make();
    dialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    ASSERT_TRUE(dialog->WorkerRunning());
    // Connect is disabled now, so the click must be lost and not kept for later. Delivering the
    // posted events gives a wrongly queued attempt the chance to show its message.
    QTest::mouseClick(Control<QPushButton>(*dialog, kIdOk), Qt::LeftButton);
    DeliverPostedEvents();
    EXPECT_TRUE(Shown().empty());
    SaveScreenshot(*dialog, "CConnectDlg_159_searching");

    // No such device has to exist: choosing the entry is enough to end the search, and nothing is
    // opened.
    ChoosePort(*dialog, "COM7 : Serial");
    dialog->OnPortSelChange();
    ASSERT_TRUE(WaitFor([&] { return !dialog->WorkerRunning(); }));
    EXPECT_TRUE(Enabled(*dialog, kIdOk));
    EXPECT_EQ(ToCodePage(Control<QPushButton>(*dialog, Dlg::kIdModuleButton)->text()),
              ResourceString(kMsgFindIp));
    // The module list belongs to the network entry and stays locked on a serial port.
    EXPECT_FALSE(Enabled(*dialog, Dlg::kIdModuleList));
    EXPECT_EQ(dialog->cursor().shape(), Qt::ArrowCursor);

    auto* ports = Control<QComboBox>(*dialog, Dlg::kIdPortList);
    // Found by text, since the entry put in above has moved it.
    ports->setCurrentIndex(ports->findText(QStringLiteral("TCPIP")));
    dialog->OnPortSelChange();
    EXPECT_TRUE(dialog->WorkerRunning());
    EXPECT_FALSE(Enabled(*dialog, kIdOk));
    // The new search would also wait 30 seconds, so the test closes the dialog instead of leaving
    // it running.
    QTest::mouseClick(Control<QPushButton>(*dialog, kIdCancel), Qt::LeftButton);
    EXPECT_TRUE(WaitFor([&] { return !dialog->isVisible() && !dialog->WorkerRunning(); }));
}

// Disconnect runs the opening set-up again: the module-address button,
// locked while connected, is back, whichever way the connection went. The
// module address given before is kept, so Connect connects again; while its
// "Connected!" is shown the connection pane names the connection, not the
// "Disconnected" that the disconnect wrote.
TEST_F(ConnectDlgTest, DisconnectGivesTheModuleAddressButtonBack) {
    enum class Way { Serial, Tcp };
    for (const Way way : {Way::Serial, Way::Tcp}) {
        SCOPED_TRACE(way == Way::Serial ? "serial" : "TCP");
        // Both channels are made in each round, though a round uses just one. Declared before the
        // fake and the dialogs, they outlive them.
        PtyPair pty;
        LoopbackTcpServer server;
        ASSERT_TRUE(pty.Ok() && server.Ok());
        std::unique_ptr<FakeController> fake;
        auto dialog = Make();
        if (way == Way::Serial) {
            fake = std::make_unique<FakeController>(pty);
            // Set after the dialog is made but before it is shown, which is when the opening port
            // is taken over. The same holds for the TCP round.
            saved.comPort = 0;
            dialog->show();
            ChoosePort(*dialog, pty.SlavePath() + " : Fake");
            dialog->OnPortSelChange();
        } else {
            fake = std::make_unique<FakeController>(server);
            // The TCP round connects twice, so the server has to take a second connection after
            // the first has ended.
            server.AcceptInTurn();
            saved.comPort = -1;
            dialog->show();
            ASSERT_TRUE(WaitFor([&] { return !dialog->WorkerRunning(); })); // the search: none
            // Queued before the click below, which opens the modal address dialog and returns only
            // when that is closed.
            QTimer::singleShot(0, [&] {
                auto* address = dynamic_cast<CModuleAddressDlg*>(QApplication::activeModalWidget());
                ASSERT_NE(address, nullptr);
                FindControl<QLineEdit>(*address, CModuleAddressDlg::kIdAddress)
                    ->setText(ToQString(server.AddressText()));
                QTest::mouseClick(FindControl<QPushButton>(*address, kIdOk), Qt::LeftButton);
            });
            QTest::mouseClick(Control<QPushButton>(*dialog, Dlg::kIdModuleAddress), Qt::LeftButton);
        }
        fake->Start();
        QTest::mouseClick(Control<QPushButton>(*dialog, kIdOk), Qt::LeftButton);
        ASSERT_TRUE(WaitFor([&] { return !dialog->isVisible(); }));
        ASSERT_TRUE(online.IsConnected());

        auto again = Make();
        again->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(again.get()));
        EXPECT_FALSE(Enabled(*again, Dlg::kIdModuleAddress));
        QTest::mouseClick(Control<QPushButton>(*again, Dlg::kIdDisconnect), Qt::LeftButton);
        // The disconnect, and for the TCP entry the module search after it.
        ASSERT_TRUE(WaitFor([&] { return !again->WorkerRunning() && !online.connected.load(); }));
        EXPECT_TRUE(Enabled(*again, Dlg::kIdModuleAddress));
        EXPECT_TRUE(Enabled(*again, kIdOk));
        if (way == Way::Tcp) {
            // The second dialog was never given an address; it has the one entered in the first,
            // so no address dialog is needed for the next connect.
            EXPECT_EQ(again->ManualAddress(), server.AddressText());
            EXPECT_EQ(ToQString(panes[2]), QStringLiteral("断开"));
            std::string paneWhileShown;
            // Samples the pane at the moment a message is up. Checking it only afterwards would
            // miss a pane that is corrected once the message has been closed.
            ui.whileShown = [&] { paneWhileShown = panes[2]; };
            QTest::mouseClick(Control<QPushButton>(*again, kIdOk), Qt::LeftButton);
            ASSERT_TRUE(WaitFor([&] { return !again->isVisible(); }));
            EXPECT_TRUE(online.IsConnected()) << (Shown().empty() ? "" : Shown().back());
            EXPECT_EQ(ToQString(Shown().back()), QStringLiteral("连接成功!"));
            // A network connection is named by its list entry, and the format choices follow it as
            // they do for a serial port.
            EXPECT_EQ(ToQString(paneWhileShown), QStringLiteral("连接状态:TCPIP,19200,8,N,2"));
            EXPECT_EQ(ToQString(panes[2]), QStringLiteral("连接状态:TCPIP,19200,8,N,2"));
            // Ends the second connection through a third dialog, so that the round leaves nothing
            // connected.
            auto last = Make();
            last->show();
            QTest::mouseClick(Control<QPushButton>(*last, Dlg::kIdDisconnect), Qt::LeftButton);
            ASSERT_TRUE(WaitFor([&] { return !last->WorkerRunning() && !online.connected.load(); }));
        }
        // The dialogs go before the fake is stopped and before the channels are destroyed at the
        // end of the round. The messages are cleared so that the next round starts with none.
        again.reset();
        dialog.reset();
        fake->Stop();
        ui.shown.clear();
    }
}

} // namespace
} // namespace qv::test

// A whole online session through the real main window against the fake
// controller, once over a pseudo-terminal and once over loopback TCP: the
// connect dialog reaches the controller, Run and Stop switch it, the clock
// dialog sets its clock, the project with a ladder program is written and
// compares equal, synchronous update carries a changed rung to the
// controller when it is compiled, the memory map lands in the data folder,
// and the connect dialog disconnects. Every dialog is answered as a user
// would, by its controls, while the window's event loop goes on; every
// exchange runs on the online worker.
#include "CommandSteps.h"
#include "MainWindowFixture.h"
#include "app/MainFrame.h"
#include "app/ui/CInstrTableDlg.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/OnlineCommands.h"
#include "compile/InstallCompileHooks.h"
#include "core/ladder/CLadderCell.h"
#include "core/ladder/CLadderProgram.h"
#include "core/ladder/CLadderRow.h"
#include "core/services/ResourceStrings.h"
#include "document/ProjectDocument.h"
#include "document/ui/CProgramCompareDlg.h"
#include "link/ConnectSettings.h"
#include "link/SyncUpdateSupport.h"
#include "link/UpdateFrameSender.h"
#include "link/WriteRoad.h"
#include "link/ui/CConnectDlg.h"
#include "link/ui/CModuleAddressDlg.h"
#include "link/ui/CRtcDlg.h"
#include "platform/UiThreadCall.h"
#include "platform/qt/QtCommandActions.h"
#include "platform/qt/QtControls.h"
#include "platform/qt/QtText.h"
#include "support/FakeController.h"
#include "support/FakeModuleResponder.h"
#include "support/ResourceLibrary.h"
#include "support/ScriptedUiServices.h"
#include "support/TempDir.h"
#include "support/TestTransport.h"
#include "support/ui/DialogInput.h"
#include "support/ui/Screenshot.h"
#include "support/ui/WaitFor.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>

namespace qv::test {
namespace {

using Area = FakeController::Area;

enum : uint32_t {
    kConnect = 32763,
    kOnlineEndToEndRun = 32762,
    kOnlineEndToEndStop = 32761,
    kOnlineEndToEndClock = 32756,
    kWrite = 32807,
    kCompare = 32990,
    kSyncUpdate = 32905,
    kCompile = 32744,
    kOnlineEndToEndMemoryMap = 33006,
};

const std::vector<std::string> kRungs = {"LD X000", "OUT Y000", "LD X001", "OUT Y001", "LD X002", "OUT Y002"};

// A ladder main program.
using LadderFrame = NewProjectFrame<1>;

class OnlineEndToEnd : public ::testing::TestWithParam<Transport> {
protected:
    void SetUp() override {
        UseResourceLibrary();
        InstallCompileHooks();
        MarkUiThread();
        window.resize(1100, 750);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        ASSERT_TRUE(window.RunCommand(FrameCommand::FileNew));
        QApplication::processEvents();
        ASSERT_NE(Doc(), nullptr);
        ASSERT_NE(Ladder(), nullptr);
        FillLadder();
        // The project lets the controller give its programs back (the
        // compare reads them).
        window.Frame().Records().projectPassword.readAllowed = 1;

        ASSERT_TRUE(peer.Open(GetParam()));
        fake = std::make_unique<FakeController>(peer.Channel());
        fake->SetFamily(window.Frame().Online().ModelFamily());
        fake->SetModelCode(uint16_t(window.Frame().GetModelCode()));
        fake->SetVersion(25);
        fake->Start();
        if (PtyPair* pty = peer.Pty()) {
            // The pseudo-terminal stands in for the one serial port present.
            const std::string device = pty->SlavePath();
            window.Online().SetPortSource([device] {
                return std::vector<SerialPortInfo>{{"pty", device, "Test line (" + device + ")", 0, 0}};
            });
        } else {
            // No serial port; the module search asks 127.0.0.1 only, where
            // no module answers.
            window.Online().SetPortSource([] { return std::vector<SerialPortInfo>{}; });
            ModuleSearchTargets targets;
            targets.broadcast = "127.0.0.1";
            targets.lantronixPort = FakeModuleResponder::FreePort();
            targets.asixPort = FakeModuleResponder::FreePort();
            targets.wifiPort = FakeModuleResponder::FreePort();
            targets.lantronixLocalPort = FakeModuleResponder::FreePort();
            targets.asixLocalPort = FakeModuleResponder::FreePort();
            targets.wifiLocalPort = FakeModuleResponder::FreePort();
            targets.receiveTimeoutMs = 100;
            targets.asixPauseMs = 0;
            window.Online().SetModuleTargets(targets);
        }
    }
    void TearDown() override {
        window.Online().Runner().Wait();
        QApplication::processEvents();
        if (fake) fake->Stop();
        window.Frame().Online().DropLink();
    }

    ProjectDocument* Doc() { return window.Frame().GetProjectDoc(); }
    CLadderProgram* Ladder() { return Doc()->GetActiveLadderProgram(); }
    OnlineState& Online() { return window.Frame().Online(); }

    // The rungs, as the IL-to-ladder conversion builds them.
    void FillLadder() {
        std::vector<TextEntry> steps = StatementSteps(kRungs);
        CBooleanToLadder& builder = Doc()->GetLadderBuilder();
        builder.statements = &steps;
        builder.program = Ladder();
        ASSERT_EQ(builder.Convert(), 1);
        builder.statements = nullptr;
        builder.program = nullptr;
        if (EditorView* view = window.ActiveView()) view->Refresh();
    }

    void Run(uint32_t id, std::vector<CommandStep> steps = {}) {
        RunCommandAnswering(window, id, std::move(steps));
    }

    // The contact X001 becomes X005; its network's rows are recorded as
    // edited and its compiled record dropped, as the ladder editor does.
    void ChangeRung() {
        CLadderProgram& ladder = *Ladder();
        for (int32_t r = 0; r < int32_t(ladder.rows.size()); ++r) {
            const CLadderRow* row = ladder.GetRow(r);
            for (int32_t c = 0; row && c < row->CellCount(); ++c) {
                CLadderCell* cell = row->GetCellAt(c);
                if (!cell || cell->text != "X001") continue;
                cell->text = "X005";
                auto& compiled = ladder.compiledNetworks;
                for (auto it = compiled.begin(); it != compiled.end(); ++it) {
                    if (it->firstRow > r || r > it->lastRow) continue;
                    ladder.networkRanges = {{it->firstRow, it->lastRow}};
                    compiled.erase(it);
                    break;
                }
                ASSERT_FALSE(ladder.networkRanges.empty());
                window.Frame().MarkProjectModified();
                if (EditorView* view = window.ActiveView()) view->Refresh();
                return;
            }
        }
        FAIL() << "no contact X001";
    }

    // What the message boxes showed, readable in a failure.
    std::string ShownTexts() const {
        std::string all;
        for (const std::string& text : ui.shown) {
            all += '[';
            all += ToQString(text).toStdString();
            all += "] ";
        }
        return all;
    }
    bool Shown(int32_t textId) const {
        return std::count(ui.shown.begin(), ui.shown.end(), ResourceString(textId)) > 0;
    }

    // The connect dialog: the pseudo-terminal's entry, or TCPIP with the
    // server's address typed into the module address dialog; then OK.
    std::vector<CommandStep> ConnectSteps() {
        std::vector<CommandStep> steps;
        const bool tcp = GetParam() == Transport::Tcp;
        steps.push_back({IsA<CConnectDlg>(),
                         [this, tcp](QWidget& w) {
                             auto& dialog = static_cast<CConnectDlg&>(w);
                             if (dialog.WorkerRunning()) return false; // the module search
                             auto* ports = FindControl<QComboBox>(dialog, CConnectDlg::kIdPortList);
                             const QString wanted =
                                 tcp ? QString::fromLatin1(kTcpIpEntry) : ToQString(peer.Pty()->SlavePath());
                             const int index = ports->findText(wanted, Qt::MatchStartsWith);
                             EXPECT_GE(index, 0) << wanted.toStdString();
                             if (ports->currentIndex() != index) {
                                 ports->setCurrentIndex(index);
                                 return false; // a chosen TCPIP entry searches again
                             }
                             // The address dialog runs its own loop: it is
                             // opened outside this step, so that the steps
                             // go on answering inside it.
                             if (tcp)
                                 QTimer::singleShot(0, &dialog, [&dialog] {
                                     ClickControl(dialog, CConnectDlg::kIdModuleAddress);
                                 });
                             return true;
                         },
                         "connect dialog: the port"});
        if (tcp)
            steps.push_back({IsA<CModuleAddressDlg>(),
                             [this](QWidget& dialog) {
                                 Retype(EditOf(dialog, CModuleAddressDlg::kIdAddress),
                                        ToQString(peer.Server()->AddressText()));
                                 ClickControl(dialog, kIdOk);
                                 return true;
                             },
                             "module address dialog"});
        steps.push_back({IsA<CConnectDlg>(),
                         [](QWidget& w) {
                             auto& dialog = static_cast<CConnectDlg&>(w);
                             if (dialog.WorkerRunning()) return false;
                             ClickControl(dialog, kIdOk);
                             return true;
                         },
                         "connect dialog: OK"});
        return steps;
    }

    QueuedUiServices ui;
    TempDir dir;
    LadderFrame window{dir.Path()};
    TransportPeer peer;
    std::unique_ptr<FakeController> fake;
};

TEST_P(OnlineEndToEnd, AWholeSessionThroughTheMainWindow) {
    // Connect.
    Run(kConnect, ConnectSteps());
    ASSERT_TRUE(Online().IsConnected()) << ShownTexts();
    EXPECT_EQ(ui.shown, std::vector<std::string>{std::string("连接成功!")});

    // Run and Stop.
    Run(kOnlineEndToEndRun);
    EXPECT_TRUE(fake->Running());
    EXPECT_EQ(window.StatusPaneText(3).toStdString(), "运行");
    Run(kOnlineEndToEndStop);
    EXPECT_FALSE(fake->Running());
    EXPECT_EQ(window.StatusPaneText(3).toStdString(), "停止");

    // The clock: typed in, Set, then closed.
    fake->SetWords(Area::Register, 0x6285, {0, 0, 0, 1, 1, 2023, 0});
    Run(kOnlineEndToEndClock, {{IsA<CRtcDlg>(),
                                [](QWidget& w) {
                                    auto& dialog = static_cast<CRtcDlg&>(w);
                                    if (dialog.Exchanging()) return false; // the first read
                                    for (auto [id, text] : {std::pair{CRtcDlg::kIdYear, "2024"},
                                                            {CRtcDlg::kIdMonth, "2"},
                                                            {CRtcDlg::kIdDay, "29"},
                                                            {CRtcDlg::kIdHour, "13"},
                                                            {CRtcDlg::kIdMinute, "5"},
                                                            {CRtcDlg::kIdSecond, "9"}})
                                        Retype(EditOf(dialog, id), QString::fromLatin1(text));
                                    ClickControl(dialog, CRtcDlg::kIdSet);
                                    return true;
                                },
                                "clock dialog: Set"},
                               {IsA<CRtcDlg>(),
                                [](QWidget& w) {
                                    auto& dialog = static_cast<CRtcDlg&>(w);
                                    if (dialog.Exchanging() || !dialog.Refreshing()) return false;
                                    dialog.reject();
                                    return true;
                                },
                                "clock dialog: close"}});
    EXPECT_EQ(fake->Words(Area::Register, 0x6285, 7), (std::vector<uint16_t>{9, 5, 13, 29, 2, 2024, 4}));

    // Write the project.
    ui.shown.clear();
    Run(kWrite, {{[](QWidget& w) { return w.objectName() == QStringLiteral("169"); },
                  [](QWidget& dialog) {
                      ClickControl(dialog, kIdOk);
                      return true;
                  },
                  "write selection dialog"}});
    EXPECT_TRUE(Shown(kWriteSucceededText)) << ShownTexts();
    EXPECT_FALSE(fake->ProgramMemory().empty());

    // Compare: the programs are the same.
    ui.shown.clear();
    QString verdict;
    Run(kCompare, {{IsA<CProgramCompareDlg>(),
                    [&verdict](QWidget& dialog) {
                        verdict = FindControl<QLabel>(dialog, CProgramCompareDlg::kIdVerdict)->text();
                        SaveScreenshot(dialog, QStringLiteral("e2e_compare_30725"));
                        ClickControl(dialog, kIdOk);
                        return true;
                    },
                    "compare dialog"}});
    EXPECT_EQ(verdict, QString::fromUtf8("两个程序相同!"));
    // Its one question, answered OK.
    EXPECT_EQ(ui.shown, std::vector<std::string>{ResourceString(kCompileAllFirstText)}) << ShownTexts();

    // Synchronous update on: the instruction table is accepted.
    Run(kSyncUpdate, {{IsA<CInstrTableDlg>(),
                       [](QWidget& dialog) {
                           static_cast<QDialog&>(dialog).accept();
                           return true;
                       },
                       "instruction table"}});
    ASSERT_EQ(Doc()->syncUpdate, 1) << ShownTexts();

    // One rung changed and compiled: the update goes out on the worker.
    ChangeRung();
    ui.shown.clear();
    const size_t framesBefore = fake->Frames().size();
    Run(kCompile);
    EXPECT_GT(fake->Frames().size(), framesBefore);
    EXPECT_TRUE(Shown(kUpdateWrittenText)) << ShownTexts();
    EXPECT_EQ(Doc()->syncUpdate, 1);

    // The memory map.
    ui.shown.clear();
    Run(kOnlineEndToEndMemoryMap);
    ASSERT_FALSE(ui.shown.empty());
    EXPECT_EQ(ui.shown.back(), "OK");
    std::ifstream map(dir.File("temp/Mem.map"), std::ios::binary);
    ASSERT_TRUE(map.good());
    const std::vector<char> bytes{std::istreambuf_iterator<char>(map), std::istreambuf_iterator<char>()};
    ASSERT_GE(bytes.size(), 4u);
    EXPECT_EQ((std::vector<char>(bytes.begin(), bytes.begin() + 2)), (std::vector<char>{0, 25}));

    // Disconnect, then close the dialog.
    Run(kConnect, DisconnectSteps());
    EXPECT_FALSE(Online().IsConnected());

    // The controller holds the project's compiled code.
    const std::vector<std::string> compiled = StepTexts(Ladder()->m_steps);
    EXPECT_NE(std::find(compiled.begin(), compiled.end(), "LD X005"), compiled.end());
    const std::vector<uint16_t> code = ProjectCodeWords(*Doc());
    ASSERT_FALSE(code.empty());
    EXPECT_EQ(fake->Words(Area::Program, 0x8000, code.size()), code);

    window.Actions().UpdateAll();
    QApplication::processEvents();
    SaveScreenshot(window, QStringLiteral("e2e_main_window"));
}

INSTANTIATE_TEST_SUITE_P(Transports, OnlineEndToEnd, ::testing::Values(Transport::Pty, Transport::Tcp),
                         [](const auto& info) {
                             return std::string(info.param == Transport::Pty ? "Pty" : "Tcp");
                         });

} // namespace
} // namespace qv::test

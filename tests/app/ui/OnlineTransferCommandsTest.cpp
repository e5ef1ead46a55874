// The Write and Read commands through the real main window against the fake
// controller over a pseudo-terminal: the enable rules, the write-selection
// and read-selection dialogs answered as a user would, the project carried
// into the controller and read back unchanged, all while the window's event
// loop keeps running.
#include "MainWindowFixture.h"
#include "app/AutosaveManager.h"
#include "app/FrameMenuTable.h"
#include "app/MainFrame.h"
#include "app/ProjectTree.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/CProgressDlg.h"
#include "app/ui/OnlineCommands.h"
#include "app/ui/OnlineTransferState.h"
#include "compile/InstallCompileHooks.h"
#include "compile/ui/CErrorListDlg.h"
#include "controls/ui/CCJTreeCtrl.h"
#include "core/controller/ModelFamilies.h"
#include "core/services/ResourceStrings.h"
#include "document/DocumentCommands.h"
#include "document/ProjectCommandHost.h"
#include "document/ProjectDocument.h"
#include "document/ui/CModelSelectDlg.h"
#include "editors/sfc/ui/CSFCFrame.h"
#include "editors/ui/EditorViewRegistry.h"
#include "link/ConnectSettings.h"
#include "link/LinkResultMessages.h"
#include "link/ProgramsCompileCheck.h"
#include "link/TestProjects.h"
#include "link/UncompilableChart.h"
#include "link/UsbAdapterWatch.h"
#include "link/WriteRoad.h"
#include "link/WriteSelectionTree.h"
#include "link/ui/CPasswordWizardDlg.h"
#include "link/ui/CReadSelectDlg.h"
#include "link/ui/CWriteProgramDlg.h"
#include "platform/Paths.h"
#include "platform/UiThreadCall.h"
#include "platform/qt/QtControls.h"
#include "platform/qt/QtText.h"
#include "support/FakeController.h"
#include "support/ResourceLibrary.h"
#include "support/ScriptedUiServices.h"
#include "support/TempDir.h"
#include "support/TestTransport.h"
#include "support/WindowThreadCheck.h"
#include "support/ui/Screenshot.h"
#include "support/ui/WaitFor.h"

#include <QApplication>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QTreeWidgetItem>

#include <QtTest/QTest>
#include <algorithm>
#include <atomic>
#include <filesystem>
#include <future>
#include <thread>

#include <gtest/gtest.h>

namespace qv::test {
namespace {

constexpr uint32_t kRead = 32760;
constexpr uint32_t kOnlineTransferCommandsWrite = 32807;
constexpr uint32_t kOnlineTransferCommandsSyncUpdate = 32905;
constexpr uint32_t kMonitorCommandId = 32808;
constexpr uint32_t kSfcChartCheckCommand = 32816;

class OnlineTransferCommandsTest : public MainWindowTest<NewProjectFrame<0>, QueuedUiServices> {
protected:
    void SetUp() override {
        MarkUiThread();
        MainWindowTest::SetUp();
    }
    void TearDown() override {
        if (fake) fake->Stop();
        window.Frame().Online().DropLink();
    }

    void Connect(uint32_t timeoutMs = 2000) {
        OnlineState& online = window.Frame().Online();
        ASSERT_TRUE(peer.Open(Transport::Pty));
        fake = std::make_unique<FakeController>(peer.Channel());
        fake->SetFamily(online.ModelFamily());
        fake->SetModelCode(uint16_t(window.Frame().GetModelCode()));
        fake->Start();
        online.station = 1;
        ASSERT_EQ(online.EnsureLink()->InitComm(peer.PortName(), 115200, 8, 0, 1.0f, timeoutMs, 2048, 2048),
                  1);
        online.connected = true;
    }

    // Runs the command and answers its dialog with OK until the worker is
    // done (bounded). The dialog runs its own event loop, so a timer answers
    // it from inside that loop; before OK, prepare may change the dialog.
    void RunAndConfirm(uint32_t id, const QString& dialog, std::function<void(QWidget&)> prepare = {}) {
        bool confirmed = false;
        QTimer clicker;
        clicker.setInterval(20);
        QObject::connect(&clicker, &QTimer::timeout, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || modal->objectName() != dialog || confirmed) return;
            confirmed = true;
            if (prepare) prepare(*modal);
            QTest::mouseClick(FindControl<QPushButton>(*modal, kIdOk), Qt::LeftButton);
        });
        clicker.start();
        ASSERT_TRUE(window.RunCommand(id));
        ASSERT_TRUE(WaitFor([this] { return !window.Online().Busy(); })) << "the command did not end";
        DeliverPostedEvents();
        EXPECT_TRUE(confirmed) << dialog.toStdString();
    }
    bool Enabled(uint32_t id) {
        QApplication::processEvents();
        return window.Router().Query(id).enabled;
    }

    TransportPeer peer;
    std::unique_ptr<FakeController> fake;
};

TEST_F(OnlineTransferCommandsTest, WriteThenReadCarriesTheProjectThroughTheController) {
    EXPECT_FALSE(Enabled(kOnlineTransferCommandsWrite));
    ASSERT_TRUE(window.RunCommand(FrameCommand::FileNew));
    ProjectDocument* doc = window.Frame().GetProjectDoc();
    ASSERT_NE(doc, nullptr);
    AddTestProgram(*doc, ProgramKind::IL, "fill", {"LD X000", "OUT Y000", "MOV K10 D0"});
    AddTestProgram(*doc, ProgramKind::IL, "alarm", {"LD M0", "OUT T0 K100"});
    window.Frame().BuildProjectTree();
    // A new project lets the controller give its programs back.
    EXPECT_EQ(window.Frame().Records().projectPassword.readAllowed, 1);
    EXPECT_FALSE(Enabled(kOnlineTransferCommandsWrite)) << "not connected";
    EXPECT_FALSE(Enabled(kRead));
    Connect();
    EXPECT_TRUE(Enabled(kOnlineTransferCommandsWrite));
    EXPECT_TRUE(Enabled(kRead));

    std::vector<std::vector<std::string>> sent;
    std::vector<std::string> names;
    for (ProgramEntry& entry : doc->programs) {
        sent.push_back(CompiledTexts(entry));
        names.push_back(entry.name);
    }

    RunAndConfirm(kOnlineTransferCommandsWrite, QStringLiteral("169"));
    EXPECT_EQ(ui.shown.back(), ResourceString(kWriteSucceededText));
    EXPECT_FALSE(fake->ProgramMemory().empty());
    EXPECT_TRUE(window.Frame().Online().inStep.load());

    // Read back into the open project: the programs come back equal.
    ui.shown.clear();
    window.Frame().SetModified(false);
    RunAndConfirm(kRead, QStringLiteral("172"));
    for (const std::string& text : ui.shown)
        ADD_FAILURE() << QString::fromLocal8Bit(ToQString(text).toUtf8()).toStdString();
    ProjectDocument* back = window.Frame().GetProjectDoc();
    ASSERT_NE(back, nullptr);
    ASSERT_EQ(back->programs.size(), names.size());
    for (size_t i = 0; i < names.size(); ++i) {
        EXPECT_EQ(back->programs[i].name, names[i]) << i;
        EXPECT_EQ(CompiledTexts(back->programs[i]), sent[i]) << i;
    }
    EXPECT_FALSE(window.Frame().Online().inStep.load());
    EXPECT_TRUE(window.Frame().IsModified());
}

// Asked before a Read whether to save the changed project, Yes saves it
// and the read goes on: the read's own hold on the project, which refuses
// the user's Save meanwhile, does not refuse the save it asked for.
// Write to PLC with a chart that does not compile: the error list names it
// before any message, the write says that the controller was left as it
// was, the chart's windows stay inside the main window, and a second write
// does the same; the error check then still finds the chart's error. Every
// step that paints or changes the project runs on the window's thread.
TEST_F(OnlineTransferCommandsTest, WriteOfAChartThatDoesNotCompileListsItAndWritesNothing) {
    ArmedWindowThreadCheck check;
    ASSERT_TRUE(window.RunCommand(FrameCommand::FileNew));
    ProjectDocument* doc = window.Frame().GetProjectDoc();
    ASSERT_NE(doc, nullptr);
    AddChartWithoutConditions(*doc, "steps");
    window.Frame().BuildProjectTree();
    window.Frame().ActivateProgram(int32_t(doc->programs.size()) - 1);
    ASSERT_EQ(window.Frame().ViewKind(), ViewKind::SFC);
    Connect();

    std::vector<size_t> messagesAtTheList;
    QTimer lists;
    lists.setInterval(20);
    QObject::connect(&lists, &QTimer::timeout, [&] {
        auto* dialog = dynamic_cast<CErrorListDlg*>(QApplication::activeModalWidget());
        if (!dialog) return;
        messagesAtTheList.push_back(ui.shown.size());
        QTest::mouseClick(FindControl<QPushButton>(*dialog, kIdOk), Qt::LeftButton);
    });
    lists.start();
    for (int attempt = 1; attempt <= 2; ++attempt) {
        SCOPED_TRACE(attempt);
        ui.shown.clear();
        messagesAtTheList.clear();
        RunAndConfirm(kOnlineTransferCommandsWrite, QStringLiteral("169"));
        // The compile question, the list, then the refusal.
        ASSERT_EQ(ui.shown.size(), 2u);
        EXPECT_EQ(ui.shown[0], ResourceString(61487));
        EXPECT_EQ(messagesAtTheList, std::vector<size_t>{1});
        EXPECT_NE(ui.shown[1].find(ResourceString(kNothingChangedText)), std::string::npos) << ui.shown[1];
        EXPECT_TRUE(fake->ProgramMemory().empty());
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top != &window && top->isVisible() && !qobject_cast<QMenu*>(top))
                ADD_FAILURE() << "a window left the main window: " << top->metaObject()->className();
    }
    SaveScreenshot(window, "write_refused_chart");
    // The chart still fails its compile as it did before the writes.
    struct ListKeepingHost : ProjectCommandHost {
        void ShowErrorList(const std::vector<std::string>& texts) override { shown.push_back(texts); }
        std::vector<std::vector<std::string>> shown;
    } chartList;
    EXPECT_FALSE(CompileAllListingFailure(*doc, chartList));
    ASSERT_EQ(chartList.shown.size(), 1u);
    EXPECT_NE(chartList.shown[0].at(0).find("steps"), std::string::npos);
}

// The line breaks during a write: after "Communication error!" the status
// bar shows no connection, and the next Monitor says so at once instead of
// asking about the program over the dead line.
TEST_F(OnlineTransferCommandsTest, ALinkLostInAWriteIsShownAsLost) {
    ArmedWindowThreadCheck check;
    ASSERT_TRUE(window.RunCommand(FrameCommand::FileNew));
    ProjectDocument* doc = window.Frame().GetProjectDoc();
    ASSERT_NE(doc, nullptr);
    AddTestProgram(*doc, ProgramKind::IL, "fill", {"LD X000", "OUT Y000"});
    window.Frame().BuildProjectTree();
    Connect();
    window.SetStatusPaneText(kPaneConnection, "connected");
    // The status request, after the model, version and firmware reads.
    fake->FailFrame(fake->Frames().size() + 3, FakeController::Fault::Vanish);
    ui.shown.clear();
    RunAndConfirm(kOnlineTransferCommandsWrite, QStringLiteral("169"));
    ASSERT_TRUE(WaitFor([&] { return !window.Frame().Online().IsConnected(); }));
    ASSERT_FALSE(ui.shown.empty());
    EXPECT_EQ(ui.shown.back(), ResourceString(61489));
    EXPECT_EQ(window.StatusPaneText(kPaneConnection), ToQString(ResourceString(kMsgDisconnected)));
    EXPECT_EQ(window.StatusPaneText(kPaneModel), ToQString(ResourceString(kMsgNoController)));

    // Monitor waits for a connection: nothing asks about the program.
    EXPECT_FALSE(Enabled(kMonitorCommandId));
    EXPECT_FALSE(Enabled(kOnlineTransferCommandsWrite));
}

// After Read from PLC the tree's caret stands on the program shown, also
// once the tree has lost the focus.
TEST_F(OnlineTransferCommandsTest, ReadSelectsTheProgramShown) {
    ArmedWindowThreadCheck check;
    RegisterSfcEditor();
    struct StandInAgain {
        ~StandInAgain() { RegisterEditorView(ViewKind::SFC, {}); }
    } standIn;
    // The chart's SET S0 and its jump to S0 drive S0 twice: the write lists
    // the warning, and the user closes the list and goes on.
    QTimer lists;
    lists.setInterval(20);
    QObject::connect(&lists, &QTimer::timeout, [] {
        if (auto* dialog = dynamic_cast<CErrorListDlg*>(QApplication::activeModalWidget()))
            QTest::mouseClick(FindControl<QPushButton>(*dialog, kIdOk), Qt::LeftButton);
    });
    lists.start();
    ASSERT_TRUE(window.RunCommand(FrameCommand::FileNew));
    ProjectDocument* doc = window.Frame().GetProjectDoc();
    ASSERT_NE(doc, nullptr);
    AddTestProgram(*doc, ProgramKind::IL, "fill", {"LD X000", "OUT Y000"});
    AddTestProgram(*doc, ProgramKind::IL, "steps",
                   {"LD M8002", "SET S0", "STL S0", "OUT Y001", "LD X001", "SET S20", "STL S20", "OUT Y002",
                    "LD X002", "OUT S0", "RET"});
    const int32_t chart = int32_t(doc->programs.size()) - 1;
    doc->ActivateProgram(chart);
    ASSERT_EQ(doc->ConvertToSFC(), 1);
    window.Frame().BuildProjectTree();
    window.Frame().ActivateProgram(chart);
    Connect();
    RunAndConfirm(kOnlineTransferCommandsWrite, QStringLiteral("169"));
    // The user looks at another program before reading, from the tree.
    window.Frame().ActivateProgram(0);
    window.Frame().SetModified(false);
    QApplication::setActiveWindow(&window);
    window.ProjectTree()->setFocus(Qt::MouseFocusReason);
    RunAndConfirm(kRead, QStringLiteral("172"));
    ProjectDocument* back = window.Frame().GetProjectDoc();
    ASSERT_NE(back, nullptr);
    ASSERT_EQ(back->activeProgramIndex, chart);
    EXPECT_EQ(window.Frame().ViewKind(), ViewKind::SFC);
    EXPECT_EQ(window.TreeCaretData(), TreeData::FirstProgram + chart);
    // The tree gives the caret back to the program shown when it loses the
    // focus.
    window.Frame().RestoreTreeSelection();
    EXPECT_EQ(window.TreeCaretData(), TreeData::FirstProgram + chart);
    // Once the read lets go of the project, the chart shown takes its
    // commands back: Project > SFC chart check runs.
    EXPECT_TRUE(WaitFor([this] { return Enabled(kSfcChartCheckCommand); }));
    EXPECT_TRUE(window.RunCommand(kSfcChartCheckCommand));
    SaveScreenshot(window, "read_selects_shown_program");
}

// Project > Model changes a new project, whose model has parameters and file
// registers, to an MV300: the next Write to PLC offers what an MV300 has,
// without them.
TEST_F(OnlineTransferCommandsTest, WriteAfterAModelChangeOffersWhatTheNewModelHas) {
    ASSERT_TRUE(window.RunCommand(FrameCommand::FileNew));
    ProjectDocument* doc = window.Frame().GetProjectDoc();
    ASSERT_NE(doc, nullptr);
    AddTestProgram(*doc, ProgramKind::IL, "fill", {"LD X000", "OUT Y000"});
    window.Frame().BuildProjectTree();
    ASSERT_EQ(ModelModeOf(window.Frame().GetModelCode()), ModelMode::Base);
    // The model dialog reads its model lists from the program's folder.
    std::filesystem::copy(InstalledDataDir(), dir.Path(),
                          std::filesystem::copy_options::recursive |
                              std::filesystem::copy_options::skip_existing);

    // The series MV300 (the last), its first model, OK.
    bool chosen = false;
    QTimer chooser;
    chooser.setInterval(20);
    QObject::connect(&chooser, &QTimer::timeout, [&] {
        auto* dialog = dynamic_cast<CModelSelectDlg*>(QApplication::activeModalWidget());
        if (!dialog || chosen) return;
        chosen = true;
        auto* series = FindControl<QComboBox>(*dialog, 1224);
        series->setFocus(Qt::TabFocusReason);
        QTest::keyClick(series, Qt::Key_End);
        QTest::mouseClick(FindControl<QPushButton>(*dialog, kIdOk), Qt::LeftButton);
    });
    chooser.start();
    ASSERT_TRUE(window.RunCommand(FrameCommand::SelectModel));
    ASSERT_TRUE(chosen);
    ASSERT_EQ(ModelModeOf(window.Frame().GetModelCode()), ModelMode::MV300);

    Connect();
    std::vector<int32_t> offered;
    RunAndConfirm(kOnlineTransferCommandsWrite, QStringLiteral("169"), [&offered](QWidget& modal) {
        auto& dialog = static_cast<CWriteProgramDlg&>(modal);
        for (int32_t data :
             {int32_t(WriteItem::Programs), int32_t(WriteItem::Parameters), int32_t(WriteItem::Comments),
              int32_t(WriteItem::Documents), int32_t(WriteItem::ElementMemory)}) {
            QTreeWidgetItem* item = dialog.Item(data);
            if (item && !item->isHidden() && !item->isDisabled()) offered.push_back(data);
        }
    });
    EXPECT_EQ(offered,
              (std::vector<int32_t>{WriteItem::Programs, WriteItem::Comments, WriteItem::ElementMemory}));
}

// Comments that need a larger comment area than the project gives: the
// write enlarges it, and the project is changed (saved, or asked about).
TEST_F(OnlineTransferCommandsTest, AWriteThatGrowsTheCommentAreaChangesTheProject) {
    ASSERT_TRUE(window.RunCommand(FrameCommand::FileNew));
    ProjectDocument* doc = window.Frame().GetProjectDoc();
    ASSERT_NE(doc, nullptr);
    AddTestProgram(*doc, ProgramKind::IL, "fill", {"LD X000", "OUT Y000"});
    doc->commentCapacity = 0;
    for (int32_t n = 0; n < 30; ++n)
        doc->GetDeviceComments().SetComment("M" + std::to_string(n), "note " + std::to_string(n));
    window.Frame().BuildProjectTree();
    window.Frame().SetModified(false);
    Connect();
    RunAndConfirm(kOnlineTransferCommandsWrite, QStringLiteral("169"), [](QWidget& modal) {
        auto& dialog = static_cast<CWriteProgramDlg&>(modal);
        dialog.Tree()->SetCheck(dialog.Item(WriteItem::Comments), true);
    });
    EXPECT_GT(doc->commentCapacity, 0);
    EXPECT_TRUE(window.Frame().IsModified());
}

TEST_F(OnlineTransferCommandsTest, ReadSavesTheChangedProjectWhenTheUserSaysYes) {
    ASSERT_TRUE(window.RunCommand(FrameCommand::FileNew));
    ProjectDocument* doc = window.Frame().GetProjectDoc();
    ASSERT_NE(doc, nullptr);
    AddTestProgram(*doc, ProgramKind::IL, "fill", {"LD X000", "OUT Y000", "MOV K10 D0"});
    window.Frame().BuildProjectTree();
    Connect();
    RunAndConfirm(kOnlineTransferCommandsWrite, QStringLiteral("169"));
    const std::vector<std::string> sent = CompiledTexts(doc->programs.back());

    const std::string path = dir.Path() + "/before_read.zrc";
    ui.saveFiles.push_back(path);
    ui.answers.push_back(MsgBox::IdYes);
    ui.shown.clear();
    window.Frame().MarkProjectModified();
    const size_t framesBefore = fake->Frames().size();
    RunAndConfirm(kRead, QStringLiteral("172"));
    EXPECT_EQ(ui.shown, std::vector<std::string>{ResourceString(61481)}) << "the save question only";
    EXPECT_TRUE(ui.answers.empty());
    EXPECT_TRUE(std::filesystem::exists(path)) << "the project was not saved";
    // The read went on after the save: the program came back from the
    // controller, into a project without a file.
    EXPECT_EQ(window.Frame().ProjectPath(), "");
    EXPECT_GT(fake->Frames().size(), framesBefore + 2);
    ProjectDocument* back = window.Frame().GetProjectDoc();
    ASSERT_NE(back, nullptr);
    ASSERT_FALSE(back->programs.empty());
    EXPECT_EQ(CompiledTexts(back->programs.back()), sent);
}

TEST_F(OnlineTransferCommandsTest, CommandsWaitWhileMonitoringOrSimulating) {
    ASSERT_TRUE(window.RunCommand(FrameCommand::FileNew));
    Connect();
    OnlineState& online = window.Frame().Online();
    online.monitoring = true;
    EXPECT_FALSE(Enabled(kOnlineTransferCommandsWrite));
    EXPECT_FALSE(Enabled(kRead));
    online.monitoring = false;
    online.simulating = true;
    EXPECT_TRUE(Enabled(kOnlineTransferCommandsWrite)); // only a read is refused while simulating
    EXPECT_FALSE(Enabled(kRead));
    online.simulating = false;
    window.Frame().GetProjectDoc()->syncUpdate = 1;
    EXPECT_FALSE(Enabled(kOnlineTransferCommandsWrite));
    EXPECT_FALSE(Enabled(kRead));
    window.Frame().GetProjectDoc()->syncUpdate = 0;
    for (uint32_t id : {32962u, 32963u, 32964u})
        EXPECT_TRUE(Enabled(id)) << id;
    online.connected = false;
    for (uint32_t id : {32962u, 32963u, 32964u, kRead, kOnlineTransferCommandsWrite})
        EXPECT_FALSE(Enabled(id)) << id;
}

// The tables ticked in the write selection reach the controller; a read of
// the element memory replaces the frame's tables and the tree lists them.
TEST_F(OnlineTransferCommandsTest, ElementTablesTravelWithWriteAndRead) {
    ASSERT_TRUE(window.RunCommand(FrameCommand::FileNew));
    DeviceValueTable speeds{"speeds", ValueTableKind::D, 100, 103, 0, 1, {11, 22, 33, 44}};
    DeviceValueTable unticked{"spare", ValueTableKind::D, 200, 201, 0, 1, {7, 8}};
    window.Frame().Records().valueTables = {speeds, unticked};
    window.Frame().BuildProjectTree();
    Connect();

    RunAndConfirm(kOnlineTransferCommandsWrite, QStringLiteral("169"), [](QWidget& modal) {
        auto& dialog = static_cast<CWriteProgramDlg&>(modal);
        dialog.Tree()->SetCheck(dialog.Item(WriteItem::FirstTable), true);
    });
    EXPECT_EQ(ui.shown.back(), ResourceString(kWriteSucceededText));
    EXPECT_EQ(window.Online().TransferState().write.elementTables, std::vector<DeviceValueTable>{speeds});

    // Read the element memory alone into the open project: the controller
    // holds the ticked table only.
    window.Frame().Records().valueTables.clear();
    window.Frame().BuildProjectTree();
    ui.shown.clear();
    RunAndConfirm(kRead, QStringLiteral("172"), [](QWidget& modal) {
        auto& dialog = static_cast<CReadSelectDlg&>(modal);
        dialog.Tree()->SetCheck(dialog.Item(ReadItem::Programs), false);
        dialog.Tree()->SetCheck(dialog.Item(ReadItem::ElementMemory), true);
    });
    EXPECT_EQ(window.Online().TransferState().read, (ReadSelection{0, 0, 0, 0, 1}));
    const std::vector<DeviceValueTable>& back = window.Frame().Records().valueTables;
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0].name, "speeds");
    EXPECT_EQ(back[0].values, speeds.values);
    EXPECT_FALSE(window.ProjectTree()->findItems(QStringLiteral("speeds"), Qt::MatchRecursive).isEmpty());
}

// While an exchange holds the project on the worker, nothing makes, opens or
// closes a project, and the window does not close.
TEST_F(OnlineTransferCommandsTest, ProjectStaysWhileTheWorkerHoldsIt) {
    ASSERT_TRUE(window.RunCommand(FrameCommand::FileNew));
    const uint32_t held[] = {FrameCommand::FileNew, FrameCommand::FileOpen, FrameCommand::FileClose,
                             FrameCommand::RecentFirst};
    // The exchange lasts until the test lets it go (or gives up on it).
    std::promise<void> release;
    ASSERT_TRUE(window.Online().Runner().Start<int>(
        [released = release.get_future().share()] {
            released.wait_for(std::chrono::milliseconds(kWaitGuardMs));
            return 0;
        },
        [](int) {}));
    for (uint32_t id : held)
        EXPECT_FALSE(Enabled(id)) << id;
    EXPECT_FALSE(window.RunCommand(FrameCommand::FileClose));
    window.Frame().OnFileClose();
    EXPECT_NE(window.Frame().GetProjectDoc(), nullptr);
    EXPECT_TRUE(window.Frame().OpenProject(dir.Path() + "/none.qvp")) << "refused, not failed";
    EXPECT_NE(window.Frame().GetProjectDoc(), nullptr);
    window.close();
    EXPECT_FALSE(window.CloseAccepted());

    release.set_value();
    ASSERT_TRUE(WaitFor([this] { return !window.Online().Busy(); }));
    EXPECT_TRUE(Enabled(FrameCommand::FileClose));
    EXPECT_TRUE(Enabled(FrameCommand::FileNew));
}

// Synchronous update that finds the project different reads the project
// from the controller on its own worker (the read's dialog on the UI thread)
// and stays on when the read succeeds.
TEST_F(OnlineTransferCommandsTest, SyncUpdateReadsTheControllersProjectAfterAMismatch) {
    window.language = 1;
    ASSERT_TRUE(window.RunCommand(FrameCommand::FileNew));
    Connect();
    RunAndConfirm(kOnlineTransferCommandsWrite, QStringLiteral("169"));
    ASSERT_EQ(ui.shown.back(), ResourceString(kWriteSucceededText));
    ProjectDocument* doc = window.Frame().GetProjectDoc();
    AddTestProgram(*doc, ProgramKind::IL, "extra", {"LD X000", "OUT Y001"});
    window.Frame().BuildProjectTree();
    window.Frame().SetModified(false);
    ASSERT_TRUE(Enabled(kOnlineTransferCommandsSyncUpdate));

    ui.shown.clear();
    std::vector<QString> dialogs;
    QTimer driver;
    driver.setInterval(20);
    QObject::connect(&driver, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || (!dialogs.empty() &&
                       dialogs.back() == modal->objectName() + "@" + QString::number(quintptr(modal))))
            return;
        dialogs.push_back(modal->objectName() + "@" + QString::number(quintptr(modal)));
        QTest::mouseClick(FindControl<QPushButton>(*modal, kIdOk), Qt::LeftButton);
    });
    driver.start();
    ASSERT_TRUE(window.RunCommand(kOnlineTransferCommandsSyncUpdate));
    ASSERT_TRUE(WaitFor([this] { return !window.Online().Busy(); })) << "the command did not end";
    DeliverPostedEvents();

    EXPECT_NE(std::find(ui.shown.begin(), ui.shown.end(), ResourceString(61583)), ui.shown.end());
    ASSERT_EQ(dialogs.size(), 2u) << "the instruction table, then the read selection";
    EXPECT_TRUE(dialogs[1].startsWith(QStringLiteral("172@")));
    ProjectDocument* back = window.Frame().GetProjectDoc();
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->programs.size(), 1u) << "the controller's project replaced the project";
    EXPECT_EQ(back->syncUpdate, 1);
}

// Closing the window with a modem line up asks to hang up on the worker
// first; the close goes on after the answer.
TEST_F(OnlineTransferCommandsTest, ClosingWithAModemLineAsksToHangUpFirst) {
    window.Frame().Online().modemConnected = true;
    ui.answers = {MsgBox::IdNo};
    window.close();
    EXPECT_FALSE(window.CloseAccepted());
    EXPECT_TRUE(WaitFor([this] { return window.CloseAccepted(); }));
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0], ResourceString(62868));
}

// Every online command has its menu entry in the project menu, and the
// shell handles each.
TEST_F(OnlineTransferCommandsTest, EveryOnlineCommandIsInTheMenu) {
    std::map<uint32_t, std::string> texts;
    std::function<void(const std::vector<MenuEntry>&)> collect = [&](const std::vector<MenuEntry>& entries) {
        for (const MenuEntry& entry : entries) {
            if (entry.id != 0) texts[entry.id] = ToQString(entry.text).toStdString();
            collect(entry.children);
        }
    };
    collect(FrameMenu(129));
    const uint32_t online[] = {32763, 32807, 32760, 32762, 32761, 32758, 32755, 32756, 33006, 32738, 32962,
                               32963, 32964, 32737, 32734, 33020, 33021, 33026, 32904, 32990, 32905};
    const CommandMap* frameMap = window.Router().Target(CommandLevel::MainFrame);
    ASSERT_NE(frameMap, nullptr);
    for (uint32_t id : online) {
        EXPECT_TRUE(texts.count(id)) << id;
        EXPECT_NE(frameMap->FindHandler(id), nullptr) << id;
    }
    EXPECT_EQ(texts[32962], "设置...(&R)");
    EXPECT_EQ(texts[32963], "解密...(&D)");
    EXPECT_EQ(texts[32964], "删除...(&E)");
    EXPECT_EQ(texts[32738], "元件设置...(&T)");

    // The PLC menu of an open project, as the user sees it.
    ASSERT_TRUE(window.RunCommand(FrameCommand::FileNew));
    Connect();
    QMenu* plc = nullptr;
    for (QAction* action : window.menuBar()->actions())
        if (action->menu() && action->text() == QStringLiteral("PLC(&L)")) plc = action->menu();
    ASSERT_NE(plc, nullptr);
    plc->popup(window.mapToGlobal(QPoint(100, 30)));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(plc));
    EXPECT_FALSE(SaveScreenshot(*plc, QStringLiteral("frame_menu_plc")).isEmpty());
    plc->hide();
}

// The password wizard's controller branch runs the set command on the
// worker: its dialog 199 opens above the wizard, and the password reaches
// the controller.
TEST_F(OnlineTransferCommandsTest, PasswordWizardSetsTheControllersPassword) {
    ASSERT_TRUE(window.RunCommand(FrameCommand::FileNew));
    Connect();
    int step = 0;
    const QDeadlineTimer deadline(kWaitGuardMs);
    QTimer driver;
    driver.setInterval(20);
    QObject::connect(&driver, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal) return;
        if (deadline.hasExpired()) {
            static_cast<QDialog*>(modal)->reject();
            return;
        }
        const QString name = modal->objectName();
        if (step == 0 && dynamic_cast<CPasswordWizardDlg*>(modal)) {
            step = 1;
            QTest::mouseClick(FindControl<QRadioButton>(*modal, 1241), Qt::LeftButton, {}, QPoint(6, 6));
            QTest::mouseClick(FindControl<QPushButton>(*modal, 1102), Qt::LeftButton);
        } else if (step == 1 && name == QStringLiteral("199")) {
            step = 2;
            for (int id : {1171, 1172})
                FindControl<QLineEdit>(*modal, id)->setText(QStringLiteral("1a2b3c4d"));
            QTest::mouseClick(FindControl<QPushButton>(*modal, kIdOk), Qt::LeftButton);
        } else if (step == 2 && dynamic_cast<CPasswordWizardDlg*>(modal) && !window.Online().Busy()) {
            step = 3;
            QTest::mouseClick(FindControl<QPushButton>(*modal, kIdCancel), Qt::LeftButton);
        }
    });
    driver.start();
    ASSERT_TRUE(window.RunCommand(33036));
    EXPECT_EQ(step, 3);
    QApplication::processEvents();
    EXPECT_EQ(fake->Password(), "1A2B3C4D");
    EXPECT_TRUE(ui.shown.empty());
}

// Cancel in the progress window while a program block is on the line: the
// write stops before its next frame with the program write's failure text,
// and no success is shown.
TEST_F(OnlineTransferCommandsTest, CancelInTheProgressWindowStopsTheWrite) {
    ASSERT_TRUE(window.RunCommand(FrameCommand::FileNew));
    ProjectDocument* doc = window.Frame().GetProjectDoc();
    ASSERT_NE(doc, nullptr);
    AddTestProgram(*doc, ProgramKind::IL, "fill", {"LD X000", "OUT Y000"});
    window.Frame().BuildProjectTree();
    // The block's answer waits until the user has pressed Cancel while it is
    // on the line, within the link's time-out.
    Connect(kWaitGuardMs);
    fake->HoldReplies(0x65);
    CProgressDlg* progress = window.ProgressDialog();
    ASSERT_NE(progress, nullptr);
    bool cancelled = false;
    QTimer canceller;
    canceller.setInterval(10);
    QObject::connect(&canceller, &QTimer::timeout, [&] {
        if (cancelled || !progress->isVisible() || !progress->CancelButton()->isVisible()) return;
        if (!fake->WaitForHeldReply(0)) return;
        cancelled = true;
        QTest::mouseClick(progress->CancelButton(), Qt::LeftButton);
        fake->ReleaseReplies();
    });
    canceller.start();
    RunAndConfirm(kOnlineTransferCommandsWrite, QStringLiteral("169"));
    ASSERT_TRUE(cancelled);
    ASSERT_FALSE(ui.shown.empty());
    EXPECT_EQ(ui.shown.back(), ResourceString(61536));
    for (const std::string& text : ui.shown)
        EXPECT_NE(text, ResourceString(kWriteSucceededText));
    EXPECT_EQ(fake->Frames().back().Function(), 0x65) << "a frame went out after the cancel";
    EXPECT_FALSE(progress->isVisible());
    EXPECT_TRUE(progress->CancelButton()->isHidden());
}

// A Read holds the project on the online worker: meanwhile the commands that
// change or write it are refused (disabled and, reached directly, doing
// nothing), the autosave waits, and the read comes back whole.
TEST_F(OnlineTransferCommandsTest, ReadHoldsTheProjectUntilItEnds) {
    ASSERT_TRUE(window.RunCommand(FrameCommand::FileNew));
    ProjectDocument* doc = window.Frame().GetProjectDoc();
    ASSERT_NE(doc, nullptr);
    AddTestProgram(*doc, ProgramKind::IL, "fill", {"LD X000", "OUT Y000", "MOV K10 D0"});
    AddTestProgram(*doc, ProgramKind::IL, "alarm", {"LD M0", "OUT T0 K100"});
    window.Frame().BuildProjectTree();
    Connect();
    RunAndConfirm(kOnlineTransferCommandsWrite, QStringLiteral("169"));
    const size_t count = doc->programs.size();
    ASSERT_GE(count, 2u);
    window.SetTreeCaretData(TreeData::FirstProgram + 1);
    ASSERT_TRUE(Enabled(FrameCommand::DeleteProgram));
    ASSERT_TRUE(Enabled(FrameCommand::FileSave));

    const uint32_t refused[] = {FrameCommand::DeleteProgram, FrameCommand::InsertProgram,
                                FrameCommand::RenameProgram, FrameCommand::FileSave,
                                FrameCommand::FileSaveAs};
    bool checkedWhileHeld = false;
    RunAndConfirm(kRead, QStringLiteral("172"), [&](QWidget&) {
        ASSERT_TRUE(window.Online().Busy());
        checkedWhileHeld = true;
        for (uint32_t id : refused) {
            EXPECT_FALSE(window.Router().Query(id).enabled) << id;
            EXPECT_FALSE(window.RunCommand(id)) << id;
        }
        window.Frame().OnDeleteProgram();
        EXPECT_EQ(window.Frame().GetProjectDoc()->programs.size(), count);
        EXPECT_FALSE(window.Frame().SaveProject());
        window.Frame().Autosave().AutosaveStep();
        EXPECT_TRUE(window.Frame().Autosave().AutosaveWaiting());
        EXPECT_FALSE(window.findChild<QMdiArea*>(QStringLiteral("mdi"))->isEnabled());
    });
    EXPECT_TRUE(checkedWhileHeld);
    ProjectDocument* back = window.Frame().GetProjectDoc();
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->programs.size(), count);
    // Once the read has ended the waiting autosave is made and the editors
    // take input again.
    EXPECT_TRUE(WaitFor([&] { return !window.Frame().Autosave().AutosaveWaiting(); }));
    EXPECT_TRUE(window.findChild<QMdiArea*>(QStringLiteral("mdi"))->isEnabled());
    window.SetTreeCaretData(TreeData::FirstProgram + 1);
    EXPECT_TRUE(Enabled(FrameCommand::DeleteProgram));
    EXPECT_TRUE(Enabled(FrameCommand::FileSave));
}

// A project read from the controller while none was open has no file: its
// autosave copy goes to the trash when it is closed unsaved, and the
// autosave folder keeps nothing of it.
TEST_F(OnlineTransferCommandsTest, AReadProjectClosedUnsavedLeavesNothingInTheSaveFolder) {
    const std::string trash = dir.Path() + "/trash";
    ::setenv("QORVEN_TRASH_DIR", trash.c_str(), 1);
    window.OnStartupRecovery();
    ASSERT_TRUE(window.RunCommand(FrameCommand::FileNew));
    AddTestProgram(*window.Frame().GetProjectDoc(), ProgramKind::IL, "fill", {"LD X000", "OUT Y000"});
    window.Frame().BuildProjectTree();
    Connect();
    RunAndConfirm(kOnlineTransferCommandsWrite, QStringLiteral("169"));
    window.Frame().SetModified(false);
    ASSERT_TRUE(window.RunCommand(FrameCommand::FileClose));
    ASSERT_EQ(window.Frame().GetProjectDoc(), nullptr);

    RunAndConfirm(kRead, QStringLiteral("172"));
    ASSERT_NE(window.Frame().GetProjectDoc(), nullptr);
    ASSERT_EQ(window.Frame().ProjectPath(), "");
    ASSERT_TRUE(WaitFor([&] { return !window.Frame().Autosave().AutosaveWaiting(); }));
    window.Frame().Autosave().AutosaveStep();
    const std::string copy = window.Frame().Autosave().AutosaveName();
    ASSERT_TRUE(std::filesystem::exists(copy));

    ui.shown.clear();
    ui.answers = {MsgBox::IdNo};
    ASSERT_TRUE(window.RunCommand(FrameCommand::FileClose));
    EXPECT_EQ(ui.shown, std::vector<std::string>{ResourceString(61481)}) << "the save question only";
    EXPECT_EQ(window.Frame().GetProjectDoc(), nullptr);
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(window.Frame().Autosave().SaveFolder()))
        left.push_back(entry.path().filename().string());
    EXPECT_EQ(left, std::vector<std::string>{"save.sav"});
    EXPECT_TRUE(std::filesystem::exists(trash + "/files/" + std::filesystem::path(copy).filename().string()));
    ::unsetenv("QORVEN_TRASH_DIR");
}

} // namespace
} // namespace qv::test

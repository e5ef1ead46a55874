// The real main window simulating its project offscreen: the simulate
// command, forcing an input from the ladder editor, a timer driven by a
// scripted clock, the ladder and IL views showing simulated values, and the
// writes into the simulated image waiting for a scan on the link worker while
// the window stays live, and the input rules with their settings dialog and
// timers.
#include "MainWindowFixture.h"
#include "app/MainFrame.h"
#include "app/SimulationRun.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/MainFrameCustomMonitor.h"
#include "app/ui/MainFrameDeviceMonitor.h"
#include "app/ui/OnlineCommands.h"
#include "compile/CBooleanToLadder.h"
#include "controls/ui/CMonitorListCtrl.h"
#include "core/ladder/CLadderCell.h"
#include "core/ladder/CLadderProgram.h"
#include "core/ladder/CLadderRow.h"
#include "core/program/TextEntry.h"
#include "core/services/CVorbixLib.h"
#include "core/services/ResourceStrings.h"
#include "document/ProjectDocument.h"
#include "editors/il/ui/CBooleanView.h"
#include "editors/ladder/LadderOnlineHooks.h"
#include "editors/ladder/ui/CLadderView.h"
#include "editors/ui/EditorViewRegistry.h"
#include "monitor/ui/CCustomMonitorDlg.h"
#include "monitor/ui/CDeviceMonitorDlg.h"
#include "monitor/ui/CSetValueDlg.h"
#include "platform/qt/QtCommandActions.h"
#include "platform/qt/QtControls.h"
#include "platform/qt/QtResourceTexts.h"
#include "platform/qt/QtText.h"
#include "platform/qt/UserInput.h"
#include "simulator/CSimCpu.h"
#include "simulator/SimInputRuleCheck.h"
#include "simulator/SimRunState.h"
#include "simulator/ui/CSimRulePage.h"
#include "simulator/ui/CSimSettingsDlg.h"
#include "support/ui/EventLoopUiServices.h"
#include "support/ui/Screenshot.h"
#include "support/ui/WaitFor.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace qv::test {
namespace {

constexpr uint32_t kSimulateOnOff = 32977;
constexpr uint32_t kSimulationViewIL = 32827;
constexpr uint32_t kSimulationSettings = 32991;

// The clock the test sets by hand; held, a reader waits in it (a scan then
// keeps the image for as long as the test likes).
class ScriptedWindowSimClock : public SimClock {
public:
    uint32_t Milliseconds() override {
        std::unique_lock<std::mutex> lock(m_mutex);
        ++waiting;
        m_released.wait(lock, [this] { return !m_held; });
        --waiting;
        return ms.load();
    }
    void Hold(bool held) {
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_held = held;
        }
        m_released.notify_all();
    }
    std::atomic<uint32_t> ms{0};
    std::atomic<int32_t> waiting{0};

private:
    std::mutex m_mutex;
    std::condition_variable m_released;
    bool m_held = false;
};

// Worker results come back through the event loop, as in the program.
class SimulationWindow : public MainWindowTest<NewProjectFrame<1>, EventLoopUiServices> {
protected:
    void SetUp() override {
        // The real ladder and IL editors for the length of the test.
        RegisterLadderEditor();
        RegisterILEditor();
        MainWindowTest::SetUp();
        // Scans and clock ticks come only from the test.
        SimRunOptions manual;
        manual.scanPeriod = std::chrono::milliseconds(0);
        manual.clockPeriod = std::chrono::milliseconds(0);
        manual.writerTimeout = std::chrono::milliseconds(50);
        window.Frame().Simulation().UseClock(clock, manual);
    }

    void TearDown() override {
        // The run's threads end before the clock they read goes.
        clock.Hold(false);
        setValue.reset();
        WaitForWorker();
        window.Frame().Simulation().Shutdown();
        RegisterEditorView(ViewKind::Ladder, {});
        RegisterEditorView(ViewKind::IL, {});
    }

    ProjectDocument* Doc() { return window.Frame().GetProjectDoc(); }
    CLadderProgram* Ladder() { return Doc()->GetActiveLadderProgram(); }

    // X000 drives T0 K10, whose contact drives Y000.
    void TimerLadder() { LadderOf({"LD X000", "OUT T0 K10", "LD T0", "OUT Y000", "END"}); }

    // A new project whose ladder program the IL-to-ladder conversion builds.
    void LadderOf(const std::vector<std::string>& statements) {
        ASSERT_TRUE(window.RunCommand(FrameCommand::FileNew));
        std::vector<TextEntry> steps;
        for (const std::string& text : statements)
            steps.push_back({GetVorbixLib().GetStepCount(text), TextEntryKind::Statement, text, 0});
        CBooleanToLadder& builder = Doc()->GetLadderBuilder();
        builder.statements = &steps;
        builder.program = Ladder();
        ASSERT_EQ(builder.Convert(), 1);
        builder.statements = nullptr;
        builder.program = nullptr;
        window.ActiveView()->Refresh();
        QApplication::processEvents();
    }

    // Puts the ladder cursor on the cell with this text.
    void CursorOn(const std::string& text) {
        CLadderProgram& ladder = *Ladder();
        for (int32_t r = 0; r < int32_t(ladder.rows.size()); ++r) {
            const CLadderRow* row = ladder.GetRow(r);
            for (int32_t c = 0; row && c < row->CellCount(); ++c) {
                const CLadderCell* cell = row->GetCellAt(c);
                if (cell && cell->text.rfind(text, 0) == 0) {
                    ladder.cursorRow = r;
                    ladder.cursorColumn = c;
                    return;
                }
            }
        }
        ADD_FAILURE() << "no cell " << text;
    }

    // One scan at the clock reading, and the window's refresh after it.
    void ScanAt(uint32_t ms) {
        clock.ms = ms;
        SimRunController& run = window.Frame().Simulation().Controller();
        const QDeadlineTimer deadline(10000);
        // The scan of switching on counts first; a scan counts once it has
        // ended, so the tick after the count starts a new one.
        while (run.ScansDone() == 0 && !deadline.hasExpired())
            QTest::qWait(1);
        uint64_t before = 0;
        for (;;) {
            before = run.ScansDone();
            if (run.Tick() || deadline.hasExpired()) break;
            QTest::qWait(1);
        }
        while (run.ScansDone() == before && !deadline.hasExpired())
            QTest::qWait(1);
        // The scan's display image is published before the scan counts;
        // the window takes it once the scan's notice arrives.
        while (window.Frame().Simulation().TakenDisplay() != run.Display().get() && !deadline.hasExpired())
            QApplication::processEvents(QEventLoop::AllEvents, 1);
        ASSERT_FALSE(deadline.hasExpired());
    }

    // The next scan starts and stays at its first clock reading, holding
    // the image until the clock is released.
    void HoldNextScan() {
        SimRunController& run = window.Frame().Simulation().Controller();
        clock.Hold(true);
        ASSERT_TRUE(QTest::qWaitFor([&] { return run.Tick(); }, 10000));
        ASSERT_TRUE(QTest::qWaitFor([&] { return clock.waiting.load() > 0; }, 10000));
    }

    // Runs the event loop until the link worker's last result has come back.
    void WaitForWorker() {
        EXPECT_TRUE(QTest::qWaitFor([&] { return !window.Online().Busy(); }, 20000));
    }

    // Switches simulation on with the writers' wait for the image bounded
    // by writerTimeout.
    void SimulateWithWriterWait(std::chrono::milliseconds writerTimeout) {
        SimRunOptions manual;
        manual.scanPeriod = std::chrono::milliseconds(0);
        manual.clockPeriod = std::chrono::milliseconds(0);
        manual.writerTimeout = writerTimeout;
        window.Frame().Simulation().UseClock(clock, manual);
        TimerLadder();
        ASSERT_TRUE(window.RunCommand(kSimulateOnOff));
        ScanAt(now);
    }

    // A write the user makes into the simulated image: what sets it up with
    // the image free, the user's action, and whether it landed, read after
    // the next scan.
    struct UserWrite {
        const char* name;
        std::function<void()> prepare;
        std::function<void()> issue;
        std::function<bool()> landed;
    };
    std::vector<UserWrite> UserWrites() {
        return {
            {"forcing from the ladder view",
             [this] {
                 CursorOn("X000");
                 ViewWidget()->setFocus();
             },
             [this] { QTest::keyClick(ViewWidget(), Qt::Key_Return, Qt::ShiftModifier); },
             [this] { return Shown("X", 0) == 1; }},
            {"the set-value dialog's invert",
             [this] {
                 setValue = std::make_unique<CSetValueDlg>(window.DeviceMonitors(), &window);
                 setValue->m_strBitDevice = "M100";
                 setValue->show();
             },
             [this] {
                 QTest::mouseClick(FindControl<QPushButton>(*setValue, CSetValueDlg::kIdInvert),
                                   Qt::LeftButton);
             },
             [this] { return Shown("M", 100) == 1; }},
            {"the controller's Stop", [] {}, [this] { ASSERT_TRUE(window.RunCommand(kStopCommand)); },
             [this] { return window.Frame().Simulation().RunFlag() == 0; }},
            {"the controller's Run",
             [this] { ASSERT_EQ(window.Frame().Simulation().Controller().Stop(), SimWriteResult::Written); },
             [this] { ASSERT_TRUE(window.RunCommand(kRunCommand)); },
             [this] { return window.Frame().Simulation().RunFlag() == 1; }},
        };
    }

    // Runs answer on dialog 225 once it runs modally (polled from the event
    // loop, since the command that opens it waits in exec()).
    void WhenSettingsDialog(std::function<void(CSimSettingsDlg&)> answer) {
        QTimer::singleShot(0, &window, [this, answer = std::move(answer)]() mutable {
            if (auto* dialog = dynamic_cast<CSimSettingsDlg*>(QApplication::activeModalWidget())) {
                answer(*dialog);
                return;
            }
            WhenSettingsDialog(std::move(answer));
        });
    }
    // Adds a rule under the settings command by clicks and keys: the new
    // rule's defaults (Y000 = 1 -> X000 = 1) with the delay typed in, then OK.
    void AddRuleByKeys(const QString& delay) {
        bool seen = false;
        WhenSettingsDialog([&](CSimSettingsDlg& dialog) {
            seen = true;
            QTest::mouseClick(FindControl<QPushButton>(dialog, CSimSettingsDlg::kIdAdd), Qt::LeftButton);
            QLineEdit* edit = FindControl<QLineEdit>(dialog, CSimRulePage::kIdDelay);
            ASSERT_NE(edit, nullptr);
            edit->setFocus();
            edit->selectAll();
            QTest::keyClick(edit, Qt::Key_Delete);
            TypeText(edit, delay);
            QTest::mouseClick(FindControl<QPushButton>(dialog, kIdOk), Qt::LeftButton);
        });
        ASSERT_TRUE(window.RunCommand(kSimulationSettings));
        ASSERT_TRUE(seen);
    }

    int32_t Shown(const char* device, int32_t number) {
        const SimulationImageReader* image = window.Frame().Simulation().Image();
        int32_t value = -1;
        if (!image || !image->GetSimDeviceValue(device, number, value, 0)) ADD_FAILURE() << "no image";
        return value;
    }

    QWidget* ViewWidget() { return dynamic_cast<QWidget*>(window.ActiveView()); }

    static constexpr uint32_t kStopCommand = 32761;
    static constexpr uint32_t kRunCommand = 32762;
    ScriptedWindowSimClock clock;
    // The clock reading of the next scan.
    uint32_t now = 0;
    std::unique_ptr<CSetValueDlg> setValue;
};

TEST_F(SimulationWindow, ForcedInputLightsTheTimersOutputOnceTheClockPassesOneSecond) {
    TimerLadder();
    window.Actions().UpdateAll();
    QAction* simulate = window.Actions().Action(kSimulateOnOff);
    ASSERT_TRUE(simulate->isEnabled());
    ASSERT_TRUE(window.RunCommand(kSimulateOnOff));
    ASSERT_TRUE(window.Frame().IsSimulating());
    EXPECT_TRUE(simulate->isChecked());
    ScanAt(0);
    EXPECT_EQ(window.StatusPaneText(3), ToQString(window.Frame().SimulationRunPaneText()));
    EXPECT_FALSE(window.StatusPaneText(6).isEmpty());

    // Shift+Enter on the contact forces X000 in the simulated image.
    CursorOn("X000");
    QWidget* view = ViewWidget();
    ASSERT_NE(view, nullptr);
    view->setFocus();
    QTest::keyClick(view, Qt::Key_Return, Qt::ShiftModifier);
    WaitForWorker();
    ScanAt(100);
    EXPECT_EQ(Shown("X", 0), 1);
    EXPECT_EQ(Shown("Y", 0), 0);
    ScanAt(1000);
    EXPECT_EQ(Shown("Y", 0), 0) << "0.9 s after the timer started";
    ScanAt(1150);
    EXPECT_EQ(Shown("T", 0), 1);
    EXPECT_EQ(Shown("Y", 0), 1);
    view->repaint();
    SaveScreenshot(window, QStringLiteral("simulation_ladder"));

    // The IL view of the same program shows the simulated values too.
    ASSERT_TRUE(window.RunCommand(kSimulationViewIL));
    ScanAt(1300);
    SaveScreenshot(window, QStringLiteral("simulation_il"));

    // Switching off returns at once, unchecks the command and drops the
    // values.
    ASSERT_TRUE(window.RunCommand(kSimulateOnOff));
    EXPECT_FALSE(window.Frame().IsSimulating());
    EXPECT_FALSE(simulate->isChecked());
    EXPECT_EQ(window.Frame().Simulation().Image(), nullptr);
    EXPECT_EQ(window.StatusPaneText(3), ResourceText(61500)); // stopped, as before the run
}

// Compile (F4), Simulate and Save take the keyboard from the editor only
// while they run: afterwards the editor that had it still has it, so the
// arrows, Home and a typed instruction reach it without a click.
TEST_F(SimulationWindow, TheEditorKeepsTheKeyboardAfterCompileSimulateAndSave) {
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    TimerLadder();
    struct Command {
        const char* name;
        uint32_t id;
    };
    const Command commands[] = {
        {"compile", FrameCommand::Compile},
        {"simulate on", kSimulateOnOff},
        {"simulate off", kSimulateOnOff},
        {"save", FrameCommand::FileSave},
    };
    const std::pair<uint32_t, int32_t> views[] = {{FrameCommand::ViewLadder, ViewKind::Ladder},
                                                  {FrameCommand::ViewIL, ViewKind::IL}};
    for (const auto& [viewCommand, kind] : views) {
        window.RunCommand(viewCommand); // refused when the view shows already
        QApplication::processEvents();
        ASSERT_EQ(window.Frame().ViewKind(), kind);
        for (const Command& command : commands) {
            if (kind == ViewKind::IL && command.id == FrameCommand::Compile) continue; // not the IL view's
            SCOPED_TRACE(std::to_string(viewCommand) + " " + command.name);
            QWidget* view = ViewWidget();
            ASSERT_NE(view, nullptr);
            view->setFocus(Qt::MouseFocusReason);
            QWidget* had = QApplication::focusWidget();
            ASSERT_TRUE(had == view || view->isAncestorOf(had));
            ui.saveFiles = {dir.Path() + "/kept.qvp"};
            ASSERT_TRUE(window.RunCommand(command.id));
            if (window.Frame().IsSimulating()) ScanAt(now += 100);
            QApplication::processEvents();
            EXPECT_EQ(QApplication::focusWidget(), had);
        }
    }
}

// Simulate on and off, like Compile (F4), leave the ladder cursor on its
// cell and the view where it was, although the compile before the run
// rebuilds every ladder program from its statements.
TEST_F(SimulationWindow, SimulateOnAndOffKeepTheLadderCursorAndScrollPosition) {
    std::vector<std::string> statements;
    for (int32_t i = 0; i < 40; ++i) {
        statements.push_back("LD M" + std::to_string(i));
        statements.push_back("OUT M" + std::to_string(100 + i));
    }
    statements.push_back("END");
    LadderOf(statements);
    auto* view = dynamic_cast<CLadderView*>(window.ActiveView());
    ASSERT_NE(view, nullptr);
    CursorOn("M35");
    view->Refresh();
    QApplication::processEvents();
    const CLadderProgram& ladder = *Ladder();
    const int32_t row = ladder.cursorRow;
    const int32_t column = ladder.cursorColumn;
    const int32_t scroll = view->verticalScrollBar()->value();
    ASSERT_GT(row, 0);
    ASSERT_GT(scroll, 0) << "the program is taller than the view";

    const char* steps[] = {"simulate on", "simulate off"};
    for (const char* step : steps) {
        SCOPED_TRACE(step);
        ASSERT_TRUE(window.RunCommand(kSimulateOnOff));
        if (window.Frame().IsSimulating()) ScanAt(now += 100);
        QApplication::processEvents();
        ASSERT_EQ(Ladder(), &ladder);
        EXPECT_EQ(ladder.cursorRow, row);
        EXPECT_EQ(ladder.cursorColumn, column);
        const CLadderRow* at = ladder.GetRow(ladder.cursorRow);
        const CLadderCell* cell = at ? at->GetCellAt(ladder.cursorColumn) : nullptr;
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->text, "M35");
        EXPECT_EQ(view->verticalScrollBar()->value(), scroll);
    }
    EXPECT_FALSE(window.Frame().IsSimulating());
}

// A device without coil is no bit to force: it is left alone, without a
// message and without a job for the worker.
TEST_F(SimulationWindow, ForcingADeviceWithoutCoilLeavesItAlone) {
    TimerLadder();
    ASSERT_TRUE(window.RunCommand(kSimulateOnOff));
    ScanAt(0);
    ui.shown.clear();
    EXPECT_FALSE(window.ForceSimulatedBit("D0"));
    EXPECT_FALSE(window.Online().Busy());
    EXPECT_TRUE(ui.shown.empty());
    ScanAt(100);
    EXPECT_EQ(window.Frame().Simulation().TakenDisplay()->image.d[0], 0);
}

// However the simulation ends, the panes of its controller state show
// their bare labels again, as before it started, and the run/stop pane
// its stopped state.
TEST_F(SimulationWindow, TheStatePanesShowTheirLabelsOnceTheSimulationEnds) {
    struct End {
        const char* name;
        std::function<void()> run;
    };
    const End ends[] = {
        {"simulate command", [&] { ASSERT_TRUE(window.RunCommand(kSimulateOnOff)); }},
        {"File Close",
         [&] {
             window.Frame().SetModified(false);
             ASSERT_TRUE(window.RunCommand(FrameCommand::FileClose));
         }},
    };
    for (const End& end : ends) {
        SCOPED_TRACE(end.name);
        window.Frame().SetModified(false); // a new project replaces the last without asking
        TimerLadder();
        ASSERT_EQ(window.StatusPaneText(3), ResourceText(61500));
        ASSERT_TRUE(window.RunCommand(kSimulateOnOff));
        ScanAt(0);
        ASSERT_EQ(window.StatusPaneText(3), ResourceText(62716));
        ASSERT_EQ(window.StatusPaneText(6), ToQString(window.Frame().SimulationStatusPaneText()));
        ASSERT_NE(window.StatusPaneText(6), ResourceText(62823));
        end.run();
        EXPECT_FALSE(window.Frame().IsSimulating());
        EXPECT_EQ(window.StatusPaneText(3), ResourceText(61500));
        EXPECT_EQ(window.StatusPaneText(6), ResourceText(62823));
        EXPECT_EQ(window.StatusPaneText(8), ResourceText(63034));
    }
}

// While a scan holds the image, every write waits for it on the link worker:
// the command returns at once, the window's event loop runs while the worker
// waits, and the write lands once the scan has let the image go.
TEST_F(SimulationWindow, WritesWaitForTheScanOnTheWorkerAndLandAfterIt) {
    // The writers' wait outlasts anything this test does.
    SimulateWithWriterWait(std::chrono::seconds(60));
    SimRunController& run = window.Frame().Simulation().Controller();
    for (const UserWrite& write : UserWrites()) {
        SCOPED_TRACE(write.name);
        write.prepare();
        HoldNextScan();
        ui.shown.clear();
        write.issue();
        EXPECT_TRUE(QTest::qWaitFor([&] { return run.ImageWaiters() == 1; }, 20000));
        EXPECT_TRUE(window.Online().Busy());
        EXPECT_TRUE(ui.shown.empty());
        clock.Hold(false);
        WaitForWorker();
        ScanAt(now += 100);
        EXPECT_TRUE(write.landed());
        EXPECT_TRUE(ui.shown.empty());
    }
}

// A scan that keeps the image past the writer's wait: the write gives up on
// the worker, writes nothing, and the window says so while the scan still
// runs.
TEST_F(SimulationWindow, AWriteThatFindsTheImageBusyForItsWholeWaitWritesNothingAndSaysSo) {
    SimulateWithWriterWait(std::chrono::milliseconds(50));
    for (const UserWrite& write : UserWrites()) {
        SCOPED_TRACE(write.name);
        write.prepare();
        HoldNextScan();
        ui.shown.clear();
        write.issue();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !ui.shown.empty(); }, 20000));
        EXPECT_EQ(ui.shown, std::vector<std::string>{ResourceString(kSimImageBusyText)});
        EXPECT_FALSE(ui.shown.front().empty());
        EXPECT_EQ(clock.waiting.load(), 1) << "the scan still holds the image";
        clock.Hold(false);
        WaitForWorker();
        ScanAt(now += 100);
        EXPECT_FALSE(write.landed());
    }
}

// The set-value dialog's write, queued while the link worker is busy, keeps
// the simulator it was given: the frame ends the run meanwhile (as the main
// window does when it goes), and the write still runs on it, which goes
// with the write.
TEST_F(SimulationWindow, AQueuedSetValueWriteKeepsTheRunTheFrameEnded) {
    SimulateWithWriterWait(std::chrono::seconds(60));
    UserWrite invert = UserWrites()[1];
    invert.prepare();
    std::mutex mutex;
    std::condition_variable changed;
    bool release = false;
    ASSERT_TRUE(window.Online().Runner().Start<int>(
        [&] {
            std::unique_lock<std::mutex> lock(mutex);
            changed.wait(lock, [&] { return release; });
            return 0;
        },
        [](int) {}, false));
    invert.issue();
    const std::weak_ptr<SimRunController> ended = window.Frame().Simulation().SharedController();
    window.Frame().Simulation().Shutdown();
    EXPECT_FALSE(ended.expired());
    {
        const std::lock_guard<std::mutex> lock(mutex);
        release = true;
    }
    changed.notify_all();
    EXPECT_TRUE(QTest::qWaitFor([&] { return ended.expired(); }, 20000));
    WaitForWorker();
    EXPECT_TRUE(ui.shown.empty());
}

// The controller's Run and Stop commands act on the simulated controller
// (through the online worker) while simulating.
TEST_F(SimulationWindow, RunAndStopActOnTheSimulatedController) {
    TimerLadder();
    ASSERT_TRUE(window.RunCommand(kSimulateOnOff));
    ScanAt(0);
    struct Step {
        uint32_t command;
        int32_t runFlag;
        int32_t paneText;
    };
    for (const Step& step : {Step{32761, 0, 61500}, Step{32762, 1, 62716}}) {
        SCOPED_TRACE(step.command);
        ASSERT_TRUE(window.RunCommand(step.command));
        const QDeadlineTimer deadline(10000);
        while (window.Online().Busy() && !deadline.hasExpired())
            QApplication::processEvents(QEventLoop::AllEvents, 5);
        EXPECT_EQ(window.Frame().Simulation().RunFlag(), step.runFlag);
        EXPECT_EQ(window.StatusPaneText(3), ToQString(ResourceString(step.paneText)));
        ScanAt(100);
        EXPECT_EQ(Shown("M", 8000), step.runFlag);
    }
    ASSERT_TRUE(window.RunCommand(kSimulateOnOff));
}

// The input rule Y000 = 1 -> X000 = 1 after 500 ms, entered in the settings
// dialog: when Y000 comes on in a scan the rule's timer starts; once it has
// elapsed X000 is written, once, and again only after Y000 has gone off and
// on. A timer running when the simulation is switched off still writes.
TEST_F(SimulationWindow, InputRuleWritesItsActionOnceAfterItsDelayPerChange) {
    LadderOf({"LD X001", "OUT Y000", "END"});
    window.Actions().UpdateAll();
    EXPECT_TRUE(window.Actions().Action(kSimulationSettings)->isEnabled());
    AddRuleByKeys(QStringLiteral("500"));
    ASSERT_EQ(window.Frame().Records().simulationRules.size(), 1u);
    ASSERT_TRUE(window.RunCommand(kSimulateOnOff));
    window.Actions().UpdateAll();
    EXPECT_FALSE(window.Actions().Action(kSimulationSettings)->isEnabled());
    ScanAt(0);
    SimRunController& run = window.Frame().Simulation().Controller();
    uint32_t ms = 0;
    // Y000 follows X001; returns when the scan's firings have arrived.
    auto scanWithY = [&](int32_t y) {
        ASSERT_EQ(run.WriteOperand("X1", y, 0), SimWriteResult::Written);
        ScanAt(ms += 100);
        ASSERT_EQ(Shown("Y", 0), y);
    };
    // The timer elapses and the action is done on the online worker.
    auto waitForAction = [&] {
        ASSERT_TRUE(WaitFor([&] { return !window.SimRuleTimerActive(0) && !window.Online().Busy(); }));
    };

    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        QElapsedTimer since;
        since.start();
        scanWithY(1);
        EXPECT_TRUE(window.SimRuleTimerActive(0));
        EXPECT_EQ(Shown("X", 0), 0);
        waitForAction();
        EXPECT_GE(since.elapsed(), 500);
        ScanAt(ms += 100);
        EXPECT_EQ(Shown("X", 0), 1);
        // Taken back by hand: while Y000 stays on nothing writes it again.
        ASSERT_EQ(run.WriteOperand("X0", 0, 0), SimWriteResult::Written);
        for (int k = 0; k < 3; ++k) {
            scanWithY(1);
            EXPECT_FALSE(window.SimRuleTimerActive(0));
            EXPECT_EQ(Shown("X", 0), 0);
        }
        scanWithY(0);
        EXPECT_FALSE(window.SimRuleTimerActive(0));
    }

    scanWithY(1);
    ASSERT_TRUE(window.SimRuleTimerActive(0));
    ASSERT_TRUE(window.RunCommand(kSimulateOnOff));
    ASSERT_FALSE(window.Frame().IsSimulating());
    waitForAction();
    int32_t x0 = -1;
    EXPECT_TRUE(run.EditImage([&](SimRunState& state) { CSimCpu(state).ReadOperand("X0", x0, 0); }));
    EXPECT_EQ(x0, 1);
}

// The settings command opens dialog 225 on the project's rules; OK with a
// rule added hands it to the project, which saves it with its file and has
// it back when opened again. Cancel changes nothing.
TEST_F(SimulationWindow, SimulationSettingsCommandEditsTheProjectsRulesAndTheFileKeepsThem) {
    LadderOf({"LD X001", "OUT Y000", "END"});
    window.Frame().SetModified(false);
    AddRuleByKeys(QStringLiteral("750"));
    SimulationInputRule expected = NewSimInputRule();
    expected.delay = 750;
    ASSERT_EQ(window.Frame().Records().simulationRules, std::vector<SimulationInputRule>{expected});
    EXPECT_TRUE(window.Frame().IsModified());

    bool seen = false;
    WhenSettingsDialog([&](CSimSettingsDlg& dialog) {
        seen = true;
        QTest::mouseClick(FindControl<QPushButton>(dialog, CSimSettingsDlg::kIdAdd), Qt::LeftButton);
        QTest::mouseClick(FindControl<QPushButton>(dialog, kIdCancel), Qt::LeftButton);
    });
    ui.answers = {MsgBox::IdNo}; // the added rule dropped
    ASSERT_TRUE(window.RunCommand(kSimulationSettings));
    ASSERT_TRUE(seen);
    EXPECT_EQ(window.Frame().Records().simulationRules.size(), 1u);

    const std::string path = dir.File("rules.zrc");
    ui.saveFiles = {path};
    ASSERT_TRUE(window.Frame().SaveProject());
    ASSERT_TRUE(window.RunCommand(FrameCommand::FileNew));
    EXPECT_TRUE(window.Frame().Records().simulationRules.empty());
    ASSERT_TRUE(window.Frame().OpenProject(path));
    EXPECT_EQ(window.Frame().Records().simulationRules, std::vector<SimulationInputRule>{expected});
}

// Programs the check finds logic errors in are not simulated: message 62801.
// The errors that keep the simulation off are listed in the Error List.
TEST_F(SimulationWindow, LogicErrorsKeepTheSimulationOff) {
    LadderOf({"LD X000", "MC N0 M0", "OUT Y000", "END"});
    const QStringList dialogs = DialogsShownBy([&] { ASSERT_TRUE(window.RunCommand(kSimulateOnOff)); });
    EXPECT_EQ(dialogs, QStringList{DialogText(151, 0)}) << "the Error List";
    EXPECT_FALSE(window.Frame().IsSimulating());
    ASSERT_FALSE(ui.shown.empty());
    EXPECT_EQ(ui.shown.back(), ResourceString(62801));
    window.Actions().UpdateAll();
    EXPECT_FALSE(window.Actions().Action(kSimulateOnOff)->isChecked());
}

// Simulation waits until the shown program may be seen: its password given.
TEST_F(SimulationWindow, AProgramLockedByItsPasswordIsNotSimulated) {
    LadderOf({"LD X000", "OUT Y000", "END"});
    window.Frame().SetProgramEditable(false);
    window.Actions().UpdateAll();
    EXPECT_FALSE(window.Actions().Action(kSimulateOnOff)->isEnabled());
    window.Frame().SetProgramEditable(true);
    window.Actions().UpdateAll();
    EXPECT_TRUE(window.Actions().Action(kSimulateOnOff)->isEnabled());
}

// While simulating, the set-value dialog writes into the simulated image
// (D100 = 100000 as 32 bits) and a device monitor shows it without a
// controller; a write while the image stays busy writes nothing.
TEST_F(SimulationWindow, SetValueAndDeviceMonitorWorkOnTheSimulatedImage) {
    TimerLadder();
    ASSERT_TRUE(window.RunCommand(kSimulateOnOff));
    ScanAt(0);
    {
        CSetValueDlg dialog(window.DeviceMonitors(), &window);
        dialog.m_strWordDevice = "D100";
        dialog.m_strBitDevice = "M100";
        dialog.m_nValueType = 1;
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        FindControl<QLineEdit>(dialog, CSetValueDlg::kIdValue32)->setText(QStringLiteral("100000"));
        FindControl<QPushButton>(dialog, 1)->click();
        window.Online().Runner().Wait();
        QApplication::processEvents();
        ScanAt(100);
        int32_t value = 0;
        ASSERT_TRUE(window.Frame().Simulation().Image()->GetSimDeviceValue("D", 100, value, 32));
        EXPECT_EQ(value, 100000);

        // The scan holds the image past the writer's time-out: the invert
        // writes nothing.
        SimRunController& run = window.Frame().Simulation().Controller();
        clock.Hold(true);
        ASSERT_TRUE(run.Tick());
        const QDeadlineTimer deadline(10000);
        while (clock.waiting.load() == 0 && !deadline.hasExpired())
            QTest::qWait(1);
        FindControl<QPushButton>(dialog, CSetValueDlg::kIdInvert)->click();
        window.Online().Runner().Wait();
        clock.Hold(false);
        ScanAt(200);
        EXPECT_EQ(Shown("M", 100), 0);
        FindControl<QPushButton>(dialog, CSetValueDlg::kIdInvert)->click();
        window.Online().Runner().Wait();
        ScanAt(300);
        EXPECT_EQ(Shown("M", 100), 1);
        dialog.close();
    }

    CDeviceMonitorDlg* monitor = window.DeviceMonitors().OpenDeviceMonitor();
    FindControl<QLineEdit>(*monitor, CDeviceMonitorDlg::kIdDevice)->setText(QStringLiteral("D100"));
    monitor->OnStart();
    ASSERT_TRUE(monitor->Running());
    monitor->Poll();
    EXPECT_EQ(monitor->List()->GetItemText(100, 3), "-31072");
    FindControl<QComboBox>(*monitor, CDeviceMonitorDlg::kIdFormat)->setCurrentIndex(1);
    EXPECT_EQ(monitor->List()->GetItemText(100, 3), "100000");
    monitor->close();
    QApplication::processEvents();
    EXPECT_EQ(window.Frame().monitorWindows, 0);
}

TEST_F(SimulationWindow, CustomMonitorShowsTheSimulatedImageWithoutTheLine) {
    TimerLadder();
    window.Frame().Records().monitorLists = {
        CustomMonitorList{{{"X000", 0, 0}, {"Y000", 0, 0}, {"T0", 1, 1}, {"D0", 1, 2}, {"V16", 1, 1}}}};
    ASSERT_TRUE(window.RunCommand(kSimulateOnOff));
    ScanAt(0);
    ASSERT_TRUE(window.RunCommand(kCustomMonitorCommand));
    CCustomMonitorDlg* monitor = window.CustomMonitors().OpenMonitors().back();
    // No password and no line while simulating.
    QTest::mouseClick(FindControl<QPushButton>(*monitor, CCustomMonitorDlg::kIdStart), Qt::LeftButton);
    EXPECT_TRUE(monitor->Monitoring());
    // The forcing waits for the image on the link worker.
    ASSERT_TRUE(window.ForceSimulatedBit("X000"));
    WaitForWorker();
    ScanAt(100);
    ScanAt(1200);
    monitor->Refresh();
    EXPECT_FALSE(window.Online().Busy());
    const int32_t timer = window.Frame().Simulation().Controller().Display()->image.tValue[0];
    std::vector<std::string> texts;
    for (int32_t row = 0; row < 5; ++row)
        texts.push_back(monitor->List()->GetItemText(row, 3));
    EXPECT_EQ(texts, (std::vector<std::string>{"1", "1", std::to_string(timer), "0", ""}));
    monitor->close();
}

} // namespace
} // namespace qv::test

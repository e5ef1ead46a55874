// The real main window simulating its project offscreen: the simulate
// command, forcing an input from the ladder editor, a timer driven by a
// scripted clock, the ladder and IL views showing simulated values, and the
// input rules with their settings dialog and timers.
#include "MainWindowFixture.h"
#include "app/MainFrame.h"
#include "app/SimulationRun.h"
#include "app/ui/CMainFrame.h"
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
#include "simulator/ui/CSimSettingsDlg.h"
#include "support/ui/Screenshot.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>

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

class SimulationWindow : public MainWindowTest<NewProjectFrame<1>> {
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
        // The scan of switching on counts first; after it a scan that still
        // holds the tick has already counted.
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

    int32_t Shown(const char* device, int32_t number) {
        const SimulationImageReader* image = window.Frame().Simulation().Image();
        int32_t value = -1;
        if (!image || !image->GetSimDeviceValue(device, number, value, 0)) ADD_FAILURE() << "no image";
        return value;
    }

    QWidget* ViewWidget() { return dynamic_cast<QWidget*>(window.ActiveView()); }

    ScriptedWindowSimClock clock;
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
    EXPECT_TRUE(window.StatusPaneText(3).isEmpty());
}

// However the simulation ends, the panes of its controller state show
// their bare labels again, as before it started.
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
        ASSERT_TRUE(window.RunCommand(kSimulateOnOff));
        ScanAt(0);
        ASSERT_EQ(window.StatusPaneText(6), ToQString(window.Frame().SimulationStatusPaneText()));
        ASSERT_NE(window.StatusPaneText(6), ResourceText(62823));
        end.run();
        EXPECT_FALSE(window.Frame().IsSimulating());
        EXPECT_TRUE(window.StatusPaneText(3).isEmpty());
        EXPECT_EQ(window.StatusPaneText(6), ResourceText(62823));
        EXPECT_EQ(window.StatusPaneText(8), ResourceText(63034));
    }
}

// A scan that keeps the image past the writer's wait: forcing writes
// nothing and says so.
TEST_F(SimulationWindow, ForcingWhileTheImageStaysBusyWritesNothingAndSaysSo) {
    TimerLadder();
    ASSERT_TRUE(window.RunCommand(kSimulateOnOff));
    ScanAt(0);
    SimRunController& run = window.Frame().Simulation().Controller();
    clock.Hold(true);
    ASSERT_TRUE(run.Tick());
    const QDeadlineTimer deadline(10000);
    while (clock.waiting.load() == 0 && !deadline.hasExpired())
        QTest::qWait(1);
    ui.shown.clear();
    EXPECT_FALSE(window.ForceSimulatedBit("X000"));
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown.front(), ResourceString(64400));
    EXPECT_FALSE(ui.shown.front().empty());
    clock.Hold(false);
    ScanAt(100);
    EXPECT_EQ(Shown("X", 0), 0);
    EXPECT_TRUE(window.ForceSimulatedBit("X000"));
    ScanAt(200);
    EXPECT_EQ(Shown("X", 0), 1);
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

// The input rule Y000 = 1 -> X000 = 1 after 500 ms: when Y000 comes on in a
// scan the rule's timer starts; once it has elapsed X000 is written, once,
// and again only after Y000 has gone off and on. A timer running when the
// simulation is switched off still writes.
TEST_F(SimulationWindow, InputRuleWritesItsActionOnceAfterItsDelayPerChange) {
    LadderOf({"LD X001", "OUT Y000", "END"});
    SimulationInputRule rule;
    rule.element1 = "Y000";
    rule.value1 = 1;
    rule.element2 = "Y001";
    rule.value2 = 1;
    rule.delay = 500;
    rule.actionElement = "X000";
    rule.actionValue = 1;
    window.Frame().Records().simulationRules = {rule};
    window.Actions().UpdateAll();
    EXPECT_TRUE(window.Actions().Action(kSimulationSettings)->isEnabled());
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
        const QDeadlineTimer deadline(10000);
        while ((window.SimRuleTimerActive(0) || window.Online().Busy()) && !deadline.hasExpired())
            QApplication::processEvents(QEventLoop::AllEvents, 5);
        ASSERT_FALSE(deadline.hasExpired());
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
// rule added hands it to the project.
TEST_F(SimulationWindow, SimulationSettingsCommandEditsTheProjectsRules) {
    LadderOf({"LD X001", "OUT Y000", "END"});
    window.Frame().SetModified(false);
    test::WhenModal<QDialog>([](QDialog* dialog) {
        ASSERT_EQ(dialog->objectName(), QStringLiteral("225"));
        QTest::mouseClick(FindControl<QPushButton>(*dialog, CSimSettingsDlg::kIdAdd), Qt::LeftButton);
        QTest::mouseClick(FindControl<QPushButton>(*dialog, kIdOk), Qt::LeftButton);
    });
    ASSERT_TRUE(window.RunCommand(kSimulationSettings));
    ASSERT_EQ(window.Frame().Records().simulationRules.size(), 1u);
    EXPECT_EQ(window.Frame().Records().simulationRules[0], NewSimInputRule());
    EXPECT_TRUE(window.Frame().IsModified());
}

// Programs the check finds logic errors in are not simulated: message 62801.
TEST_F(SimulationWindow, LogicErrorsKeepTheSimulationOff) {
    LadderOf({"LD X000", "MC N0 M0", "OUT Y000", "END"});
    ASSERT_TRUE(window.RunCommand(kSimulateOnOff));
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

} // namespace
} // namespace qv::test

// F3 on a real SFC frame in the main window against the fake controller over
// a pseudo-terminal: the host's controller checks, the engine's list of the
// ladder pane's devices and the chart's step relays, its refresh on a cursor
// move, and F3 again stopping it.
#include "SfcMainFrame.h"
#include "app/MainFrame.h"
#include "app/MonitorSession.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/OnlineCommands.h"
#include "compile/InstallCompileHooks.h"
#include "core/il/CBooleanProgram.h"
#include "core/services/PzSettings.h"
#include "core/services/ResourceStrings.h"
#include "core/sfc/CSFCChart.h"
#include "core/sfc/CSFCProgram.h"
#include "document/ProjectDocument.h"
#include "editors/il/ui/CBooleanView.h"
#include "editors/ladder/ui/CLadderView.h"
#include "editors/sfc/SfcZoom.h"
#include "editors/sfc/ui/CQNPlcView.h"
#include "editors/sfc/ui/CSFCFrame.h"
#include "monitor/CMonitorEngine.h"
#include "monitor/MonitorWatchSet.h"
#include "platform/UiThreadCall.h"
#include "support/FakeController.h"
#include "support/FakeModelAddresses.h"
#include "support/IlCorpus.h"
#include "support/LadderRowText.h"
#include "support/ModelCodes.h"
#include "support/ResourceLibrary.h"
#include "support/ScriptedUiServices.h"
#include "support/TempDir.h"
#include "support/TestTransport.h"
#include "support/sfc/SfcChartText.h"
#include "support/sfc/SfcTestPrograms.h"
#include "support/ui/PaintCounter.h"
#include "support/ui/Screenshot.h"
#include "support/ui/WaitFor.h"

#include <QApplication>
#include <QComboBox>
#include <QScrollBar>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>

namespace qv::test {
namespace {

constexpr uint32_t kSfcMonitorCommand = 32808;
constexpr uint32_t kSfcSimulateCommand = 32977;
constexpr uint32_t kSfcStepTool = 32832;
constexpr uint32_t kSfcTransitionTool = 32839;
constexpr uint32_t kSfcInsertRow = 32797;
constexpr uint32_t kSfcDeleteRow = 32769;

class QueuedSfcMonitorUi : public ScriptedUiServices {
public:
    void PostToUiThread(std::function<void()> fn) override {
        QMetaObject::invokeMethod(qApp, std::move(fn), Qt::QueuedConnection);
    }
};

class SfcMonitor : public ::testing::Test {
protected:
    void SetUp() override {
        UseResourceLibrary();
        InstallCompileHooks();
        RegisterLadderEditor();
        RegisterILEditor();
        RegisterSfcEditor();
        SetSfcZoomFactor(1.0f);
        MarkUiThread();
        window.resize(1200, 760);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        ASSERT_TRUE(window.RunCommand(FrameCommand::FileNew));
        ASSERT_TRUE(window.RunCommand(FrameCommand::InsertProgram));
        DeliverPostedEvents();
        frame = window.findChild<CSFCFrame*>();
        ASSERT_NE(frame, nullptr);
        ProjectDocument* doc = window.Frame().GetProjectDoc();
        CSFCChart& chart = *dynamic_cast<CSFCProgram*>(doc->activeSfc)->GetChart();
        ASSERT_TRUE(ChartFromText(chart, "1: I0\n2: T0\n3: |\n4: S10\n5: T1\n6: |\n7: S2\n9: IL\n"));
        chart.GetElement(9, 1)->GetILBlock()->Rows() = IlRows({"LD X005", "OUT Y006"});
        chart.SetConverter(&doc->GetLadderBuilder());
        BuildRows(*chart.GetLadderBlockAt(2, 1), {". X:X1 - - (:Y2 .", ". . . . . ."});
        BuildRows(*chart.GetLadderBlockAt(5, 1), {". X:X3 - - (:Y4 .", ". . . . . ."});
        frame->OnProgramActivated();
        frame->ChartView().Editor().SetCursorCell(2, 1);
        QApplication::processEvents();

        ASSERT_TRUE(peer.Open(Transport::Pty));
        fake = std::make_unique<FakeController>(peer.Channel());
        fake->SetModelCode(0x0302);
        GiveFakeModelAddresses(*fake, MonitorModelOfFamily(0));
        fake->Start();
        OnlineState& online = window.Frame().Online();
        online.SetModelFamily(0);
        online.station = 1;
        online.inStep = true;
        ASSERT_EQ(online.EnsureLink()->InitComm(peer.PortName(), 115200, 8, 0, 1.0f, 1000, 2048, 2048), 1);
        online.connected = true;
    }
    void TearDown() override {
        window.Frame().Online().monitoring = false;
        WaitFor([this] { return !window.Online().Busy(); });
        window.Online().Runner().Wait();
        QApplication::processEvents();
        if (fake) fake->Stop();
        window.Frame().Online().DropLink();
        window.Frame().Simulation().Shutdown();
    }
    // A click in the middle of a chart cell.
    void ClickCell(int32_t row, int32_t column) {
        CQNPlcView& chart = frame->ChartView();
        const Rect cell = chart.Layout().CellRect(row, column);
        QTest::mouseClick(chart.viewport(), Qt::LeftButton, {},
                          QPoint((cell.left + cell.right) / 2 - chart.horizontalScrollBar()->value(),
                                 (cell.top + cell.bottom) / 2 - chart.verticalScrollBar()->value()));
    }
    std::pair<int32_t, int32_t> Cursor() {
        const SfcChartEditor& editor = frame->ChartView().Editor();
        return {editor.cursorRow, editor.cursorColumn};
    }
    // The ladder program the block pane shows; null when it shows none.
    CLadderProgram* ShownBlock() {
        auto* ladder = dynamic_cast<CLadderView*>(frame->BlockView());
        return ladder ? ladder->GetCurrentProgram() : nullptr;
    }
    // Neither the tool keys, Delete, nor the tool and row commands change the
    // chart; the cursor stays.
    void ExpectChartEditingRefused() {
        CQNPlcView& chart = frame->ChartView();
        // The chart's commands, as when it has the focus in an active window.
        chart.MakeCommandTarget();
        // An element dialog would be a tool at work.
        std::vector<int32_t> dialogs;
        chart.onOpenElementDialog = [&dialogs](int32_t tool) { dialogs.push_back(tool); };
        const std::string before = ChartToText(*chart.GetChart());
        const std::pair<int32_t, int32_t> at = Cursor();
        for (const int key : {int(Qt::Key_F5), int(Qt::Key_F6), int(Qt::Key_F7), int(Qt::Key_Delete)})
            QTest::keyClick(&chart, Qt::Key(key));
        for (const uint32_t command : {kSfcStepTool, kSfcTransitionTool, kSfcInsertRow, kSfcDeleteRow}) {
            EXPECT_FALSE(window.Router().Query(command).enabled) << command;
            window.RunCommand(command);
        }
        chart.onOpenElementDialog = nullptr;
        EXPECT_EQ(ChartToText(*chart.GetChart()), before);
        EXPECT_EQ(Cursor(), at);
        EXPECT_TRUE(dialogs.empty());
        EXPECT_TRUE(queued.shown.empty());
    }
    // A chart that compiles, shown: the simulator runs it without a
    // controller. Step S10 sits at row 4, its block watches M8000 and Y001.
    void ShowChartThatCompiles() {
        CSFCChart& model = *frame->ChartView().GetChart();
        model.DeleteAllRows();
        ASSERT_TRUE(ChartFromText(model, "1: I0\n2: T0\n3: |\n4: S10\n5: T1\n6: |\n7: J0\n"));
        ASSERT_TRUE(FillLadderBlock(*model.GetLadderBlockAt(2, 1), {"LD X001", "TRAN"}));
        ASSERT_TRUE(FillLadderBlock(*model.GetLadderBlockAt(4, 1), {"LD M8000", "OUT Y001"}));
        ASSERT_TRUE(FillLadderBlock(*model.GetLadderBlockAt(5, 1), {"LD X002", "TRAN"}));
        frame->OnProgramActivated();
    }
    std::vector<int32_t> Watched(WatchArea area) {
        CMonitorEngine* engine = window.Monitor().Engine();
        return engine ? engine->Snapshot().Area(area) : std::vector<int32_t>{};
    }

    QueuedSfcMonitorUi queued;
    TempDir dir;
    SfcMainFrame window{dir.Path()};
    CSFCFrame* frame = nullptr;
    TransportPeer peer;
    std::unique_ptr<FakeController> fake;
    // The scan notices a test holds back (SetSimulationScanHandler): posted
    // on the scan thread while shown, taken on the window's.
    std::mutex scanGate;
    bool scansShown = true;
    int scansPosted = 0;
    std::atomic<int> scansTaken = 0;
};

TEST_F(SfcMonitor, F3WatchesTheBlockAndTheStepRelaysFollowsTheCursorAndStops) {
    window.RunCommand(kSfcMonitorCommand);
    ASSERT_TRUE(WaitFor([this] { return window.Monitor().CyclesStarted() >= 2; }));
    EXPECT_TRUE(window.Frame().IsMonitoring());
    // The model read comes first.
    EXPECT_EQ(fake->Frames()[0].bytes,
              (std::vector<uint8_t>{0x01, 0x03, 0x62, 0x79, 0x00, 0x01, 0x4A, 0x6B}));
    EXPECT_EQ(Watched(WatchArea::S), (std::vector<int32_t>{0, 2, 10}));
    EXPECT_EQ(Watched(WatchArea::X), (std::vector<int32_t>{1}));
    EXPECT_EQ(Watched(WatchArea::Y), (std::vector<int32_t>{2}));
    // A cursor move hands the engine the next block's devices.
    frame->ChartView().Editor().SetCursorCell(5, 1);
    QApplication::processEvents();
    frame->RefreshMonitorValues();
    EXPECT_EQ(Watched(WatchArea::X), (std::vector<int32_t>{3}));
    EXPECT_EQ(Watched(WatchArea::S), (std::vector<int32_t>{0, 2, 10}));
    // The step relays come back lit: the chart reads them from its values.
    ASSERT_TRUE(WaitFor([this] { return frame->ChartView().GetMonitoredValue("S0") >= 0; }));
    ASSERT_TRUE(WaitFor([this] { return !window.Online().Busy(); }));
    window.RunCommand(kSfcMonitorCommand);
    EXPECT_FALSE(window.Frame().IsMonitoring());
    ASSERT_TRUE(WaitFor([this] { return window.Monitor().Engine() == nullptr; }));
}

// While the controller is monitored, a click and the arrow keys move the
// chart's cursor; each move shows the element's block and the engine watches
// that block's devices with the step relays. The chart itself cannot be
// changed meanwhile.
TEST_F(SfcMonitor, TheCursorMovesWhileMonitoredAndTheEngineWatchesEachBlockItReaches) {
    CQNPlcView& chart = frame->ChartView();
    ASSERT_NO_FATAL_FAILURE(ShowChartThatCompiles());
    CSFCChart& model = *chart.GetChart();
    chart.Editor().SetCursorCell(2, 1);
    window.RunCommand(kSfcMonitorCommand);
    ASSERT_TRUE(WaitFor([this] { return window.Monitor().CyclesStarted() >= 2; }));
    ASSERT_TRUE(WaitFor([this] { return !window.Online().Busy(); }));
    EXPECT_EQ(Watched(WatchArea::X), (std::vector<int32_t>{1}));
    chart.setFocus();
    ClickCell(5, 1);
    EXPECT_EQ(Cursor(), (std::pair<int32_t, int32_t>{5, 1}));
    EXPECT_EQ(ShownBlock(), model.GetLadderBlockAt(5, 1));
    EXPECT_TRUE(WaitFor([this] { return Watched(WatchArea::X) == std::vector<int32_t>{2}; }));
    EXPECT_EQ(Watched(WatchArea::S), (std::vector<int32_t>{0, 10}));
    // Up through S10 and the line that has no block, back to T0.
    QTest::keyClick(&chart, Qt::Key_Up);
    EXPECT_EQ(ShownBlock(), model.GetLadderBlockAt(4, 1));
    EXPECT_TRUE(WaitFor([this] { return Watched(WatchArea::Y) == std::vector<int32_t>{1}; }));
    QTest::keyClick(&chart, Qt::Key_Up);
    QTest::keyClick(&chart, Qt::Key_Up);
    EXPECT_EQ(Cursor(), (std::pair<int32_t, int32_t>{2, 1}));
    EXPECT_EQ(ShownBlock(), model.GetLadderBlockAt(2, 1));
    EXPECT_TRUE(WaitFor([this] { return Watched(WatchArea::X) == std::vector<int32_t>{1}; }));
    ExpectChartEditingRefused();
    ASSERT_TRUE(WaitFor([this] { return !window.Online().Busy(); }));
    window.RunCommand(kSfcMonitorCommand);
    EXPECT_FALSE(window.Frame().IsMonitoring());
}

// While the simulator runs, the cursor moves by click and arrow keys and the
// block pane follows it, so that each step's block can be watched; the
// chart itself cannot be changed. An active step's box is filled green: it
// stays apart from the cursor's blue frame, also under it.
TEST_F(SfcMonitor, TheCursorMovesWhileSimulatingAndTheActiveStepStaysApartFromIt) {
    CQNPlcView& chart = frame->ChartView();
    ASSERT_NO_FATAL_FAILURE(ShowChartThatCompiles());
    CSFCChart& model = *chart.GetChart();
    window.Frame().Online().connected = false;
    ASSERT_TRUE(window.RunCommand(kSfcSimulateCommand));
    ASSERT_TRUE(window.Frame().IsSimulating());
    ASSERT_TRUE(window.ForceSimulatedBit("S10"));
    int32_t value = -1;
    ASSERT_TRUE(WaitFor([&] { return chart.GetSimulatedValue("S10", value, 1) && value == 1; }));
    chart.setFocus();

    ClickCell(4, 1);
    EXPECT_EQ(Cursor(), (std::pair<int32_t, int32_t>{4, 1}));
    EXPECT_EQ(ShownBlock(), model.GetLadderBlockAt(4, 1));
    QApplication::processEvents();
    SaveScreenshot(chart, "sfc_chart_simulated_cursor_on_active_step");
    // Inside S10's box, within the cursor's frame: the simulated step's green.
    const Rect cell = chart.Layout().CellRect(4, 1);
    const QPoint inBox(cell.left + 8 - chart.horizontalScrollBar()->value(),
                       cell.top + 8 - chart.verticalScrollBar()->value());
    EXPECT_EQ(chart.viewport()->grab().toImage().pixelColor(inBox), QColor(0, 170, 0));

    QTest::keyClick(&chart, Qt::Key_Down);
    EXPECT_EQ(Cursor(), (std::pair<int32_t, int32_t>{5, 1}));
    EXPECT_EQ(ShownBlock(), model.GetLadderBlockAt(5, 1));
    ExpectChartEditingRefused();
    ASSERT_TRUE(window.RunCommand(kSfcSimulateCommand));
    EXPECT_FALSE(window.Frame().IsSimulating());
}

// The ladder pane's own toggle restarts monitoring through the chart's
// frame, with the step relays in the engine's list.
TEST_F(SfcMonitor, TheLadderPanesToggleGoesThroughTheFrame) {
    auto* ladder = dynamic_cast<CLadderView*>(frame->BlockView());
    ASSERT_NE(ladder, nullptr);
    ladder->OnMonitorToggle();
    ASSERT_TRUE(WaitFor([this] { return window.Monitor().CyclesStarted() >= 1; }));
    EXPECT_TRUE(window.Frame().IsMonitoring());
    EXPECT_EQ(Watched(WatchArea::S), (std::vector<int32_t>{0, 2, 10}));
    ASSERT_TRUE(WaitFor([this] { return !window.Online().Busy(); }));
    ladder->OnMonitorToggle();
    EXPECT_FALSE(window.Frame().IsMonitoring());
}

// Monitoring started and stopped from the chart while an IL block is in the
// right pane: its value rows come and go with it.
TEST_F(SfcMonitor, AnIlBlockPaneShowsItsValueRowsWhileTheChartIsMonitored) {
    frame->ChartView().Editor().SetCursorCell(9, 1);
    QApplication::processEvents();
    auto* il = dynamic_cast<CBooleanView*>(frame->BlockView());
    ASSERT_NE(il, nullptr);
    const int32_t items = il->Editor().ItemCount();
    window.RunCommand(kSfcMonitorCommand);
    ASSERT_TRUE(WaitFor([this] { return window.Monitor().CyclesStarted() >= 1; }));
    // One value row under each statement for its device.
    EXPECT_EQ(il->Editor().ItemCount(), items + 2);
    EXPECT_EQ(Watched(WatchArea::X), (std::vector<int32_t>{5}));
    ASSERT_TRUE(WaitFor([this] { return !window.Online().Busy(); }));
    window.RunCommand(kSfcMonitorCommand);
    EXPECT_FALSE(window.Frame().IsMonitoring());
    EXPECT_EQ(il->Editor().ItemCount(), items);
}

// The frame's zoom box and the chart's zoom commands show the same factor:
// a choice in the box redraws the chart at once, a zoom command moves the
// box, and the settings keep the factor.
TEST_F(SfcMonitor, TheZoomBoxAndTheChartsZoomCommandsAgree) {
    QComboBox* box = window.SfcZoomCombo();
    ASSERT_NE(box, nullptr);
    CQNPlcView& chart = frame->ChartView();
    const int before = chart.verticalScrollBar()->maximum();
    box->setCurrentIndex(10);
    EXPECT_FLOAT_EQ(SfcZoomFactor(), 1.5f);
    EXPECT_GT(chart.verticalScrollBar()->maximum(), before);
    chart.OnZoomOut();
    EXPECT_EQ(box->currentIndex(), 9);
    chart.OnZoomIn();
    chart.OnZoomIn();
    EXPECT_EQ(box->currentIndex(), 11);
    EXPECT_NEAR(Pz().sfcZoom, 1.6f, 1e-5f);
}

// While the simulator runs, a step whose relay is set in its image is drawn
// active: the chart reads the image the frame publishes after each scan.
TEST_F(SfcMonitor, TheSimulatorsStepRelaysLightTheirSteps) {
    CQNPlcView& chart = frame->ChartView();
    ASSERT_NO_FATAL_FAILURE(ShowChartThatCompiles());
    window.Frame().Online().connected = false;
    ASSERT_TRUE(window.RunCommand(kSfcSimulateCommand));
    ASSERT_TRUE(window.Frame().IsSimulating());
    int32_t value = -1;
    ASSERT_TRUE(WaitFor([&] { return chart.GetSimulatedValue("S10", value, 1); }));
    EXPECT_EQ(value, 0);
    ASSERT_TRUE(window.ForceSimulatedBit("S10"));
    EXPECT_TRUE(WaitFor([&] { return chart.GetSimulatedValue("S10", value, 1) && value == 1; }));
    EXPECT_FALSE(chart.GetSimulatedValue("S", value, 1));
    EXPECT_FALSE(chart.GetSimulatedValue("SX1", value, 1));
    ASSERT_TRUE(window.RunCommand(kSfcSimulateCommand));
    EXPECT_FALSE(window.Frame().IsSimulating());
    EXPECT_FALSE(chart.GetSimulatedValue("S10", value, 1));
}

// Switching the simulator off repaints the chart at once: its active steps
// lose their frames without a click. The scans' notices are held back
// before the switch, so that no repaint of theirs can stand in for it.
TEST_F(SfcMonitor, SwitchingTheSimulatorOffRepaintsTheChartsSteps) {
    CQNPlcView& chart = frame->ChartView();
    ASSERT_NO_FATAL_FAILURE(ShowChartThatCompiles());
    window.Frame().Online().connected = false;
    window.Frame().SetSimulationScanHandler([this] {
        std::lock_guard<std::mutex> lock(scanGate);
        if (!scansShown) return;
        ++scansPosted;
        QMetaObject::invokeMethod(
            &window,
            [this] {
                window.Frame().OnSimulatedScan();
                ++scansTaken;
            },
            Qt::QueuedConnection);
    });
    const QImage before = chart.viewport()->grab().toImage();
    ASSERT_TRUE(window.RunCommand(kSfcSimulateCommand));
    ASSERT_TRUE(window.ForceSimulatedBit("S10"));
    int32_t value = -1;
    ASSERT_TRUE(WaitFor([&] { return chart.GetSimulatedValue("S10", value, 1) && value == 1; }));
    const QImage lit = chart.viewport()->grab().toImage();
    EXPECT_NE(lit, before) << "the active steps are framed";
    SaveScreenshot(chart, "sfc_chart_simulated_steps");
    {
        std::lock_guard<std::mutex> lock(scanGate);
        scansShown = false;
    }
    ASSERT_TRUE(WaitFor([&] { return scansTaken == scansPosted; }));
    QApplication::processEvents();
    PaintCounter paints(chart.viewport());
    ASSERT_TRUE(window.RunCommand(kSfcSimulateCommand));
    ASSERT_FALSE(window.Frame().IsSimulating());
    ASSERT_TRUE(QTest::qWaitFor([&] { return paints.Count() > 0; }, 10000));
    EXPECT_EQ(chart.viewport()->grab().toImage(), before) << "no step keeps its frame";
    SaveScreenshot(chart, "sfc_chart_after_simulation");
}

TEST_F(SfcMonitor, AControllerOfAnotherFamilyIsRefused) {
    fake->SetModelCode(uint16_t(kMv300Code));
    window.RunCommand(kSfcMonitorCommand);
    ASSERT_TRUE(WaitFor([this] { return !queued.shown.empty(); }));
    EXPECT_EQ(queued.shown[0], ResourceString(62733));
    EXPECT_FALSE(window.Frame().IsMonitoring());
}

} // namespace
} // namespace qv::test

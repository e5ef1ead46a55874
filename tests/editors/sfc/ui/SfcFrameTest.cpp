// The SFC frame offscreen over a fake host: the right pane follows the chart
// cursor with the real ladder and IL views, halves on resize, the compile of
// the block pane, a refused leave, and no close while monitoring.
#include "compile/InstallCompileHooks.h"
#include "core/il/CBooleanProgram.h"
#include "core/ladder/CLadderProgram.h"
#include "document/FindAllSearch.h"
#include "document/ProgramEntry.h"
#include "document/ProjectDocument.h"
#include "document/ReplaceTarget.h"
#include "editors/il/ui/CBooleanView.h"
#include "editors/ladder/ui/CLadderView.h"
#include "editors/sfc/CSFCChart.h"
#include "editors/sfc/CSFCElement.h"
#include "editors/sfc/CSFCProgram.h"
#include "editors/sfc/SfcZoom.h"
#include "editors/sfc/ui/CQNPlcView.h"
#include "editors/sfc/ui/CSFCBlackView.h"
#include "editors/sfc/ui/CSFCFrame.h"
#include "editors/ui/EditorViewRegistry.h"
#include "platform/qt/QtResourceTexts.h"
#include "platform/qt/QtText.h"
#include "support/FakeEditorHost.h"
#include "support/IlCorpus.h"
#include "support/LadderRowText.h"
#include "support/ResourceLibrary.h"
#include "support/ScriptedUiServices.h"
#include "support/sfc/SfcChartText.h"
#include "support/ui/Screenshot.h"

#include <QApplication>
#include <QSplitter>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <memory>

namespace qv::test {
namespace {

class SfcFrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        UseResourceLibrary();
        InstallCompileHooks();
        RegisterLadderEditor();
        RegisterILEditor();
        RegisterSfcEditor();
        SetSfcZoomFactor(1.0f);
        host.doc = std::make_unique<ProjectDocument>();
        host.doc->mainProgramKind = ProgramKind::SFC;
        ASSERT_EQ(host.doc->OnNewDocument(), 1);
        host.doc->SetActiveProgramIndex(0);
        host.doc->ActivateProgram(0);
        host.currentProgram = 0;
        CSFCChart& chart = *dynamic_cast<CSFCProgram*>(host.doc->activeSfc)->GetChart();
        ASSERT_TRUE(ChartFromText(chart, "1: I0\n2: T0\n3: |\n4: S10\n5: T1\n6: |\n7: IL\n"));
        chart.SetConverter(&host.doc->GetLadderBuilder());
        BuildRows(*chart.GetLadderBlockAt(1, 1), {". X:X0 - - (:Y0 .", ". . . . . ."});
        const EditorViewMaker* maker = FindEditorViewMaker(ViewKind::SFC);
        ASSERT_NE(maker, nullptr);
        frame.reset(dynamic_cast<CSFCFrame*>((*maker)(host, nullptr)));
        ASSERT_NE(frame, nullptr);
        frame->resize(1000, 500);
        frame->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
    }
    int32_t BlockKind() const {
        const auto* view = dynamic_cast<const EditorView*>(frame->BlockView());
        return view ? view->Kind() : -2;
    }

    ScriptedUiServices ui;
    FakeEditorHost host;
    std::unique_ptr<CSFCFrame> frame;
};

TEST_F(SfcFrameTest, RightPaneFollowsTheCursorWithTheRealBlockViews) {
    CQNPlcView& chart = frame->ChartView();
    chart.Editor().SetCursorCell(1, 1);
    EXPECT_EQ(BlockKind(), ViewKind::Ladder);
    EXPECT_TRUE(frame->CanCompile());
    QWidget* ladderView = frame->BlockView();
    chart.Editor().SetCursorCell(2, 1);
    EXPECT_EQ(frame->BlockView(), ladderView); // the same view takes the next block
    chart.Editor().SetCursorCell(3, 1);
    EXPECT_NE(dynamic_cast<CSFCBlackView*>(frame->BlockView()), nullptr);
    EXPECT_FALSE(frame->CanCompile());
    chart.Editor().SetCursorCell(7, 1);
    EXPECT_EQ(BlockKind(), ViewKind::IL);
    EXPECT_FALSE(frame->CanCompile());
    chart.Editor().SetCursorCell(1, 1);
    EXPECT_EQ(BlockKind(), ViewKind::Ladder);
    QApplication::processEvents();
    EXPECT_FALSE(SaveScreenshot(*frame, "sfc_frame_ladder_pane").isEmpty());
    // The document stays with every switch.
    EXPECT_NE(host.doc, nullptr);
}

// TRAN is a statement of a transition's block only: the block pane's view
// asks the chart what stands under its cursor.
TEST_F(SfcFrameTest, TheBlockPaneKnowsWhenTheChartCursorIsOnATransition) {
    CQNPlcView& chart = frame->ChartView();
    const struct {
        int32_t row;
        bool transition;
    } cases[] = {{2, true}, {1, false}, {4, false}, {5, true}, {3, false}};
    for (const auto& c : cases) {
        chart.Editor().SetCursorCell(c.row, 1);
        EXPECT_EQ(frame->BlockPaneHost().ChartTransitionSelected(), c.transition) << c.row;
    }
}

TEST_F(SfcFrameTest, FindGoesToTheChartAndReplaceToThePaneThatHadTheFocus) {
    CSFCChart& chart = *frame->ChartView().GetChart();
    BuildRows(*chart.GetLadderBlockAt(4, 1), {". X:X005 - - (:Y005 .", ". . . . . ."});
    frame->ChartView().Editor().SetCursorCell(1, 1);
    // The block pane has the focus: the find still goes to the chart.
    frame->OnActivatePane(2);
    frame->SendFind({1, "X5"});
    EXPECT_EQ(frame->ChartView().Editor().cursorRow, 4);
    ASSERT_EQ(BlockKind(), ViewKind::Ladder);
    // The block pane's ladder view replaces in its block, without the
    // chart view's finish message.
    frame->OnActivatePane(2);
    frame->SendReplace({1, "X5", "X6"}, ReplaceParam::InProgram);
    EXPECT_EQ(chart.GetLadderBlockAt(4, 1)->rows[0]->cells[1]->text, "X006");
    EXPECT_TRUE(ui.shown.empty());
    // The chart has the focus: the chart view replaces in the program and
    // says so.
    frame->OnActivatePane(1);
    frame->SendReplace({1, "Y5", "Y6"}, ReplaceParam::InProgram);
    EXPECT_EQ(ui.shown, std::vector<std::string>{ToCodePage(ResourceText(63035))});
}

TEST_F(SfcFrameTest, AnIlPaneShowsAHitInAnotherIlProgramAfterItsFindReturns) {
    auto il = std::make_unique<CBooleanProgram>();
    il->Rows() = IlRows({"LD X017", "OUT Y017"});
    host.doc->programs.push_back({ProgramKind::IL, std::move(il), "il", 1});
    frame->ChartView().Editor().SetCursorCell(7, 1);
    ASSERT_EQ(BlockKind(), ViewKind::IL);
    auto* pane = dynamic_cast<CBooleanView*>(frame->BlockView());
    ASSERT_NE(pane, nullptr);
    // Showing the other program replaces the frame that holds the pane.
    pane->SendFind({1, "X17"});
    EXPECT_TRUE(host.findHits.empty());
    QApplication::processEvents();
    ASSERT_EQ(host.findHits.size(), 1u);
    EXPECT_EQ(host.findHits[0].program, 1);
    EXPECT_EQ(host.findHits[0].kind, ProgramKind::IL);
}

TEST_F(SfcFrameTest, ResizingGivesEqualHalves) {
    frame->Splitter().setSizes({200, 800});
    frame->resize(900, 500);
    QApplication::processEvents();
    const QList<int> sizes = frame->Splitter().sizes();
    ASSERT_EQ(sizes.size(), 2);
    EXPECT_LE(std::abs(sizes[0] - sizes[1]), frame->Splitter().handleWidth() + 1);
}

TEST_F(SfcFrameTest, ARefusedLeaveActivatesTheBlockPaneAndTheCompileReportsIt) {
    CQNPlcView& chart = frame->ChartView();
    chart.Editor().SetCursorCell(4, 1);
    CLadderProgram& block = *chart.GetChart()->GetLadderBlockAt(4, 1);
    BuildRows(block, {". X:X0 - - - .", ". . . . . ."});
    block.networkRanges.push_back({0, 0});
    chart.setFocus();
    QTest::keyClick(&chart, Qt::Key_Down);
    EXPECT_EQ(chart.Editor().cursorRow, 4);
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(chart.GetChart()->GetElement(4, 1)->questionMark, 1);
    frame->OnCompile();
    EXPECT_EQ(ui.shown.size(), 2u);
}

TEST_F(SfcFrameTest, CloseIsRefusedWhileMonitoring) {
    host.online.monitoring = true;
    EXPECT_FALSE(frame->close());
    EXPECT_EQ(ui.shown.size(), 1u);
    host.online.monitoring = false;
    EXPECT_TRUE(frame->close());
}

TEST_F(SfcFrameTest, CommandsReachTheChartAndTheFrameThroughTheRouter) {
    CQNPlcView& chart = frame->ChartView();
    // The element dialog answers at once with its kind.
    chart.onOpenElementDialog = [&chart](int32_t tool) { chart.Editor().ApplyElementDialog(tool, "", ""); };
    chart.Editor().SetCursorCell(1, 1);
    EXPECT_TRUE(host.router.Query(32744).enabled);
    // A block view in the right pane takes the view level while it has the
    // focus; the chart takes it back with the focus.
    chart.Editor().SetCursorCell(13, 1);
    chart.Editor().UpdateToolFlags();
    chart.MakeCommandTarget();
    EXPECT_FALSE(host.router.Query(32839).enabled); // no transition in a step row
    EXPECT_TRUE(host.router.Query(32832).enabled);
    EXPECT_FALSE(host.router.Query(57643).enabled); // nothing to undo yet
    // Eighteen edits leave seventeen undos.
    for (int32_t edit = 0; edit < 18; ++edit) {
        chart.Editor().SetCursorCell(10 + 3 * edit, 1);
        chart.Editor().UpdateToolFlags();
        chart.MakeCommandTarget();
        ASSERT_TRUE(host.router.Execute(32838)) << edit; // the vertical line tool
    }
    int32_t undos = 0;
    while (host.router.Execute(57643))
        ++undos;
    EXPECT_EQ(undos, 17);
    EXPECT_TRUE(host.router.Query(32796).enabled);
    // The chart check moves to the error and shows its place.
    chart.Editor().SetCursorCell(1, 1);
    chart.MakeCommandTarget();
    ASSERT_TRUE(host.router.Execute(32816));
    ASSERT_FALSE(ui.shown.empty());
    EXPECT_NE(ui.shown.back().find(ToCodePage(ResourceText(61635))), std::string::npos);
}

// A step-list address puts the chart cursor on the element whose statements
// hold it, with its block in the right pane; a chart that did not compile
// puts it on the error cell.
TEST_F(SfcFrameTest, ErrorsPutTheChartCursorOnTheirElement) {
    CQNPlcView& chart = frame->ChartView();
    CSFCChart& master = *chart.GetChart();
    master.GetElement(1, 1)->firstStatementIndex = 0;
    master.GetElement(1, 1)->lastStatementIndex = 1;
    master.GetElement(5, 1)->firstStatementIndex = 5;
    master.GetElement(5, 1)->lastStatementIndex = 6;
    frame->GotoError(6);
    EXPECT_EQ(chart.Editor().cursorRow, 5);
    EXPECT_EQ(chart.Editor().cursorColumn, 1);
    EXPECT_EQ(BlockKind(), ViewKind::Ladder);
    frame->GotoError(1);
    EXPECT_EQ(chart.Editor().cursorRow, 1);
    master.errorSlot = SfcErrorSlot{4, 4, 1};
    frame->ShowCompileError();
    EXPECT_EQ(chart.Editor().cursorRow, 4);
    EXPECT_EQ(chart.Editor().cursorColumn, 1);
    EXPECT_TRUE(ui.shown.empty());
}

// Visiting the blocks shows the block of every other step, transition and
// node in turn and ends on the cursor element again.
TEST_F(SfcFrameTest, VisitingTheBlocksShowsEachAndReturnsToTheCursor) {
    CQNPlcView& chart = frame->ChartView();
    chart.Editor().SetCursorCell(4, 1);
    std::vector<int32_t> shown;
    auto show = chart.onShowBlock;
    chart.onShowBlock = [&](int32_t pane, const SFCBlockNotice& notice) {
        shown.push_back(chart.Editor().cursorRow);
        show(pane, notice);
    };
    chart.VisitBlocks();
    chart.onShowBlock = show;
    EXPECT_EQ(shown, (std::vector<int32_t>{1, 2, 5, 7, 4}));
    EXPECT_EQ(chart.Editor().cursorRow, 4);
    EXPECT_EQ(chart.Editor().cursorElement, chart.GetChart()->GetElement(4, 1));
    EXPECT_EQ(BlockKind(), ViewKind::Ladder);
}

} // namespace
} // namespace qv::test

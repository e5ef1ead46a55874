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
#include "platform/qt/UserInput.h"
#include "print/PrintState.h"
#include "print/ui/PrintJobRunner.h"
#include "support/FakeEditorHost.h"
#include "support/IlCorpus.h"
#include "support/LadderRowText.h"
#include "support/ResourceLibrary.h"
#include "support/ScriptedUiServices.h"
#include "support/sfc/SfcChartText.h"
#include "support/ui/PaintCounter.h"
#include "support/ui/PrintedPages.h"
#include "support/ui/Screenshot.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QSplitter>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <map>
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

// Enter in a transition's ladder block places TRAN and shows it at once.
TEST_F(SfcFrameTest, EnterInATransitionsBlockPlacesTranOnTheScreen) {
    CQNPlcView& chart = frame->ChartView();
    BuildRows(*chart.GetChart()->GetLadderBlockAt(2, 1), {". X:X1 . . . .", ". . . . . ."});
    chart.Editor().SetCursorCell(2, 1);
    auto* block = dynamic_cast<CLadderView*>(frame->BlockView());
    ASSERT_NE(block, nullptr);
    CLadderProgram& program = *host.doc->GetActiveLadderProgram();
    program.cursorRow = 0;
    program.cursorColumn = 2;
    block->setFocus();
    QApplication::processEvents();
    PaintCounter paints(block->viewport());
    const int32_t marksBefore = host.modifiedMarks;
    QTest::keyClick(block, Qt::Key_Return);
    EXPECT_EQ(DescribeRow(*program.GetRow(0)), ". X:X1 . - - S:TRAN");
    EXPECT_GT(host.modifiedMarks, marksBefore);
    ASSERT_TRUE(QTest::qWaitFor([&] { return paints.Count() > 0; }, 10000));
    SaveScreenshot(*frame, "sfc_frame_transition_tran");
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

// The current printer writes PDF files of A4 sheets into a folder of the
// test's own.
class SfcFramePrintTest : public SfcFrameTest {
protected:
    void SetUp() override {
        SfcFrameTest::SetUp();
        CSFCChart& chart = *frame->ChartView().GetChart();
        // The block of T0 (2, 1) stays empty.
        for (int32_t row : {4, 5})
            BuildRows(*chart.GetLadderBlockAt(row, 1), {". X:X1 - - (:Y1 .", ". . . . . ."});
    }
    QString PrintToPdf(const std::string& name) {
        const QString path = dir.filePath(QString::fromStdString(name));
        QPrinter& printer = CurrentPrinter();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setOutputFileName(path);
        return path;
    }
    // The frame's print of the program in one print run, as the print-all
    // command runs it.
    int PrintProgram(const std::string& name) {
        const QString pdf = PrintToPdf(name);
        {
            const PrintRunSession run;
            frame->PrintNow();
        }
        return PrintedPdfPageCount(pdf);
    }

    QTemporaryDir dir;
};

// The print of the program: the chart without its question, then, unless a
// list is printed, the block of every step, transition and node, each
// printed once as it shows (an empty one passed by without a message); the
// cursor and the question come back.
TEST_F(SfcFramePrintTest, PrintingTheProgramPrintsTheChartThenEveryBlock) {
    CQNPlcView& chart = frame->ChartView();
    chart.Editor().SetCursorCell(4, 1);
    host.print.m_bPrintAll = 1;
    // The pages of each part alone: the chart, a ladder block, the IL block.
    const QString alone = PrintToPdf("alone.pdf");
    chart.SetPrintConfirm(0);
    chart.OnPrintChart();
    const int chartPages = PrintedPdfPageCount(alone);
    chart.Editor().SetCursorCell(7, 1);
    auto* il = dynamic_cast<PrintableView*>(frame->BlockView());
    ASSERT_NE(il, nullptr);
    PrintToPdf("il.pdf");
    il->PrintNow();
    const int ilPages = PrintedPdfPageCount(dir.filePath("il.pdf"));
    chart.Editor().SetCursorCell(4, 1);
    auto* ladder = dynamic_cast<CLadderView*>(frame->BlockView());
    ASSERT_NE(ladder, nullptr);
    PrintToPdf("ladder.pdf");
    ladder->OnPrintTitled(1, "10");
    const int ladderPages = PrintedPdfPageCount(dir.filePath("ladder.pdf"));
    ASSERT_GT(chartPages, 0);
    ASSERT_GT(ilPages, 0);
    ASSERT_GT(ladderPages, 0);

    struct Case {
        const char* what;
        int32_t commentList;
        int expected;
    };
    const Case cases[] = {
        // The ladder blocks of I0, S10 and T1 and the IL block; the empty
        // block of T0 prints nothing and asks nothing.
        {"program", 0, chartPages + 3 * ladderPages + ilPages},
        {"comment list", 1, -2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        host.print.m_bPrintComments = c.commentList;
        chart.SetPrintConfirm(1);
        ui.shown.clear();
        QWidget* blockView = frame->BlockView();
        const int pages = PrintProgram(std::string(c.what) + ".pdf");
        if (c.expected > 0) {
            EXPECT_EQ(pages, c.expected);
        } else {
            // The list alone: the chart's job prints it, no block shows.
            EXPECT_GT(pages, 0);
            EXPECT_EQ(frame->BlockView(), blockView);
        }
        EXPECT_TRUE(ui.shown.empty());
        EXPECT_EQ(chart.PrintConfirm(), 1);
        EXPECT_EQ(chart.Editor().cursorRow, 4);
        EXPECT_EQ(BlockKind(), ViewKind::Ladder);
        EXPECT_EQ(host.print.m_bPrintCancelled, 0);
    }
    host.print.m_bPrintComments = 0;
    host.print.m_bPrintAll = 0;
}

// A cancelled printer dialog ends the program's print with the chart: no
// block is shown or printed.
TEST_F(SfcFramePrintTest, ACancelledPrinterDialogPrintsNoBlock) {
    CQNPlcView& chart = frame->ChartView();
    chart.Editor().SetCursorCell(3, 1);
    host.print.m_bPrintAll = 1;
    host.print.m_bFirstPrintJob = 1;
    std::vector<int32_t> shown;
    auto show = chart.onShowBlock;
    chart.onShowBlock = [&](int32_t pane, const SFCBlockNotice& notice) {
        shown.push_back(chart.Editor().cursorRow);
        show(pane, notice);
    };
    WhenModal<QPrintDialog>([](QPrintDialog* dialog) { dialog->reject(); });
    EXPECT_EQ(PrintProgram("cancelled.pdf"), -1);
    chart.onShowBlock = show;
    EXPECT_EQ(host.print.m_bPrintCancelled, 1);
    EXPECT_TRUE(shown.empty());
    host.print.m_bPrintAll = 0;
}

// A ladder block printed with its owner shows the owner's symbol above its
// rows; the same block printed without one does not. The pages are drawn
// while the printer dialog of the job is open, then the dialog is cancelled.
TEST_F(SfcFramePrintTest, ATitledLadderBlockShowsItsOwnerAboveTheRows) {
    frame->ChartView().Editor().SetCursorCell(4, 1);
    auto* ladder = dynamic_cast<CLadderView*>(frame->BlockView());
    ASSERT_NE(ladder, nullptr);
    std::map<bool, QImage> pageOf;
    for (const bool titled : {false, true}) {
        SCOPED_TRACE(titled);
        host.print.m_bFirstPrintJob = 1;
        std::vector<QImage> pages;
        QPointer<QTimer> watch = WhenModal<QPrintDialog>([&](QPrintDialog* dialog) {
            pages = PrintJobPageImages(*ladder);
            dialog->reject();
        });
        if (titled)
            ladder->OnPrintTitled(1, "10");
        else
            ladder->PrintNow();
        delete watch.data();
        ASSERT_EQ(pages.size(), 1u);
        pageOf[titled] = pages[0];
    }
    // The symbol stands in the top-left fifth of the page, above the rows.
    const QImage& titled = pageOf[true];
    const QRect corner(0, 0, titled.width() / 5, titled.height() / 8);
    EXPECT_GT(DarkPixelCount(titled, corner), DarkPixelCount(pageOf[false], corner));
    EXPECT_EQ(DarkPixelCount(titled, corner.translated(titled.width() / 2, 0)),
              DarkPixelCount(pageOf[false], corner.translated(titled.width() / 2, 0)));
    QLabel sheet;
    sheet.setPixmap(QPixmap::fromImage(titled));
    sheet.resize(titled.size());
    EXPECT_FALSE(SaveScreenshot(sheet, "sfc_ladder_block_titled_page").isEmpty());
}

// The frame's print preview shows the chart, or the block pane's program
// while the block pane has the focus.
TEST_F(SfcFramePrintTest, ThePreviewShowsThePaneThatHasTheFocus) {
    CQNPlcView& chart = frame->ChartView();
    ASSERT_TRUE(ChartFromText(*chart.GetChart(), "1: I0\n2: T0\n3: |\n4: S10\n90: E0\n"));
    BuildRows(*chart.GetChart()->GetLadderBlockAt(4, 1), {". X:X1 - - (:Y1 .", ". . . . . ."});
    frame->OnProgramActivated();
    chart.Editor().SetCursorCell(4, 1);
    QWidget* block = frame->BlockView();
    struct Case {
        const char* what;
        QWidget* focus;
        bool chartPages;
    };
    const Case cases[] = {{"chart", &chart, true}, {"ladder block", block, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.focus->setFocus();
        QApplication::processEvents();
        int pages = 0;
        QPointer<QTimer> watch = WhenModal<QPrintPreviewDialog>([&pages](QPrintPreviewDialog* preview) {
            pages = preview->findChild<QPrintPreviewWidget*>()->pageCount();
            preview->reject();
        });
        frame->PrintPreview();
        delete watch.data();
        if (c.chartPages) {
            EXPECT_GT(pages, 1);
            EXPECT_EQ(pages, chart.PrintJob().Layout().pageCount);
        } else {
            EXPECT_EQ(pages, 1);
        }
    }
    EXPECT_TRUE(ui.shown.empty());
}

} // namespace
} // namespace qv::test

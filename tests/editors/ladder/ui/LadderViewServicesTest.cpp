// What the ladder view does for the main frame and the editing parts beyond
// the edits themselves: find requests, the help key, printing, the hot-key
// command, a fresh undo history for another program, and the selection
// colour of a selected comment row.
#include "app/ui/CHotKeyDlg.h"
#include "core/il/CBooleanProgram.h"
#include "core/services/ResourceStrings.h"
#include "document/FindRequest.h"
#include "editors/ladder/ui/LadderViewFixture.h"
#include "print/PrintState.h"
#include "print/ui/PrintJobRunner.h"
#include "support/LadderRowText.h"
#include "support/ui/Screenshot.h"

#include <QFileInfo>
#include <QImage>
#include <QPrinter>

namespace qv::test {
namespace {

// Each test gets its own main window and new project from the fixture, puts rows into a program,
// drives the view by method, command or key, and checks what came of it: cursor, messages, printed
// file or pixels. Message boxes go through the fixture's ui member, which takes queued replies
// from ui.answers and collects the texts in ui.shown. Fill and Program() work on the document's
// active program, so a test with two programs must activate the right one first. These lines give
// one rung per row: X000 and Y000 in row 0, X001 and Y001 in row 1.
const std::vector<std::string> kLadderViewServicesTwoRungs = {"LD X000", "OUT Y000", "LD X001", "OUT Y001", "END"};

TEST_F(LadderViewWindow, AFindRequestMovesTheCursorToTheHit) {
    CLadderProgram& program = Fill(kLadderViewServicesTwoRungs);
    program.cursorRow = 0;
    program.cursorColumn = -1;
    // The cursor starts in the label column of row 0. X001 stands only in the second rung, so the
    // hit must move it to row 1, column 0, where the contact is.
    view->SendFind(FindRequest{FindDirection::FromStart, "X001"});
    EXPECT_EQ(program.cursorRow, 1) << DescribeRow(*program.GetRow(1));
    EXPECT_EQ(program.cursorColumn, 0);
}

TEST_F(LadderViewWindow, AFindHitInAnotherLadderProgramMakesItCurrentInThisView) {
    ASSERT_TRUE(window.RunCommand(FrameCommand::InsertProgram));
    // Activation comes before each Fill, since Fill writes into whichever program is active.
    // Program 0 is filled last and stays current for the search.
    window.Frame().ActivateProgram(1);
    Fill({"LD X000", "OUT Y000", "LD X007", "OUT Y007", "END"});
    window.Frame().ActivateProgram(0);
    Fill(kLadderViewServicesTwoRungs);
    Program().cursorRow = 0;
    Program().cursorColumn = -1;
    view->SendFind(FindRequest{FindDirection::Down, "X007"});
    EXPECT_EQ(window.Frame().CurrentProgram(), 1);
    EXPECT_EQ(window.findChild<CLadderView*>(), view);
    // Program() asks the document again, so from here on it means program 1, and the cursor checks
    // below read the program that holds X007.
    EXPECT_EQ(view->GetCurrentProgram(), &Program());
    EXPECT_EQ(Program().cursorRow, 1);
    EXPECT_EQ(Program().cursorColumn, 0);
}

TEST_F(LadderViewWindow, AFindHitInAnILProgramShowsItsEditorAfterTheFindReturned) {
    // Must be set before the insert command, because the frame's dialog override copies it into
    // the new program's language.
    window.insertLanguage = 2; // IL
    ASSERT_TRUE(window.RunCommand(FrameCommand::InsertProgram));
    ProjectDocument& doc = *window.Frame().GetProjectDoc();
    ASSERT_EQ(doc.programs.size(), 2u);
    ASSERT_EQ(doc.programs[1].kind, ProgramKind::IL);
    // The cast relies on the kind asserted just above. The rows are written directly because Fill
    // handles only ladder programs.
    static_cast<CBooleanProgram&>(*doc.programs[1].program).Rows() = IlRows({"LD X000", "OUT Y006", "END"});
    window.Frame().ActivateProgram(0);
    // The pointer from SetUp may no longer be the shown view after the insert and the switch back,
    // and Fill calls Refresh through it.
    view = window.findChild<CLadderView*>();
    ASSERT_NE(view, nullptr);
    Fill(kLadderViewServicesTwoRungs);
    Program().cursorRow = 0;
    Program().cursorColumn = -1;
    // The IL editor replaces this view: that happens once the find is over.
    view->SendFind(FindRequest{FindDirection::Down, "Y006"});
    // Still program 0 right after the call: the switch is deferred, so the view is not replaced
    // while its own SendFind is running. After the wait the view pointer must not be used.
    EXPECT_EQ(window.Frame().CurrentProgram(), 0);
    EXPECT_TRUE(WaitFor([this] { return window.Frame().CurrentProgram() == 1; }));
    EXPECT_EQ(window.ActiveView()->Kind(), ViewKind::IL);
}

TEST_F(LadderViewWindow, TheHelpKeyWithoutAManualSaysSo) {
    CLadderProgram& program = Fill(kLadderViewServicesTwoRungs);
    // A line: no instruction, so the whole manual.
    program.cursorRow = 0;
    program.cursorColumn = 1;
    ASSERT_EQ(program.GetRow(0)->GetCellAt(1)->kind, CellHorizontalLine) << DescribeRow(*program.GetRow(0));
    view->setFocus();
    QTest::keyClick(view, Qt::Key_F1);
    // Asserted, not expected, because back() on an empty vector is undefined.
    ASSERT_FALSE(ui.shown.empty());
    EXPECT_EQ(ui.shown.back(), ResourceString(62717));
}

TEST_F(LadderViewWindow, PrintAsksFirstAndPrintsTheProgramOnYes) {
    Fill(kLadderViewServicesTwoRungs);
    const QString pdf = QString::fromStdString(dir.Path() + "/ladder.pdf");
    QPrinter& printer = CurrentPrinter();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    window.Frame().GetPrintState().m_bFirstPrintJob = 0;
    // With No, exactly one question is shown and no file may appear, which also proves that the
    // file found after Yes comes from the second run.
    ui.answers = {MsgBox::IdNo};
    EXPECT_TRUE(window.RunCommand(CLadderView::kPrintCommand));
    EXPECT_EQ(ui.shown.size(), 1u);
    EXPECT_FALSE(QFileInfo::exists(pdf));

    const std::vector<std::string> rows = DescribeRows(Program());
    ui.answers = {MsgBox::IdYes};
    EXPECT_TRUE(window.RunCommand(CLadderView::kPrintCommand));
    EXPECT_TRUE(QFileInfo(pdf).size() > 0);
    // The job worked on copies: the program and the screen are as before.
    EXPECT_EQ(DescribeRows(Program()), rows);
    EXPECT_FALSE(view->PrintJobRunning());
    EXPECT_EQ(window.Frame().GetPrintState().m_bPrinting, 0);

    // Without the question (the frame's print-all).
    QFile::remove(pdf);
    // Clearing the earlier questions makes the empty check below meaningful, just as removing the
    // old PDF keeps it from passing for a new one.
    ui.shown.clear();
    view->SetPrintConfirm(0);
    EXPECT_TRUE(window.RunCommand(CLadderView::kPrintCommand));
    EXPECT_TRUE(ui.shown.empty());
    EXPECT_TRUE(QFileInfo(pdf).size() > 0);
    view->SetPrintConfirm(1);
}

TEST_F(LadderViewWindow, TheHotKeyCommandRunsOnTheViewsTables) {
    bool seen = false;
    // Armed before the command, which may block in the dialog's own event loop; the timer polls
    // every 20 ms and closes the dialog from inside it.
    WhenModal<CHotKeyDlg>([](CHotKeyDlg& dialog) { dialog.reject(); }, &seen);
    EXPECT_TRUE(window.RunCommand(33016));
    EXPECT_TRUE(seen);
}

TEST_F(LadderViewWindow, AnotherProgramStartsAFreshUndoHistory) {
    Fill(kLadderViewServicesTwoRungs);
    // Two snapshots make sure there is more than one state to lose; a single remaining state later
    // means there is nothing to go back to.
    view->TakeUndoSnapshot();
    view->TakeUndoSnapshot();
    ASSERT_GT(view->UndoHistory().UndoStateCount(), 1u);
    ASSERT_TRUE(window.RunCommand(FrameCommand::InsertProgram));
    window.Frame().ActivateProgram(1);
    ASSERT_EQ(window.findChild<CLadderView*>(), view);
    EXPECT_EQ(view->UndoHistory().UndoStateCount(), 1u);
    EXPECT_FALSE(view->UndoHistory().CanUndo());
}

TEST_F(LadderViewWindow, ASelectedCommentRowIsPaintedInTheSelectionColour) {
    CLadderProgram& program = Program();
    BuildRows(program, {"*first rung", ". X:X000 - - - - - - - - (:Y000", ". S:END"});
    program.commentDisplayFlags[1] = program.commentDisplayFlags[2] = 1;
    view->Refresh();
    view->viewport()->repaint();
    const CLadderRow& comment = *program.GetRow(0);
    // At -1 the sample point below would fall at y = 2, on pixels that need not belong to this
    // row.
    ASSERT_NE(comment.yPosition, -1);
    // Four cell widths in and three pixels below the row's top, the point hits background and not
    // text, so the colour can be compared exactly. With cells of 73 pixels, x is 292.
    const QPoint inside(view->Painter().Geometry().cellWidth * 4, comment.yPosition + 3);
    const QColor plain = view->viewport()->grab().toImage().pixelColor(inside);
    program.GetRow(0)->selected = 1;
    view->viewport()->repaint();
    const QColor selected = view->viewport()->grab().toImage().pixelColor(inside);
    EXPECT_NE(plain, selected);
    EXPECT_EQ(selected, QColor(200, 227, 255));
    SaveScreenshot(window, QStringLiteral("ladder_view_selected_comment"));
}

} // namespace
} // namespace qv::test

// F4 on the ladder view in the real main window, as a new user meets it: a
// failed compile puts the cursor on the faulty cell, a successful one leaves
// the cursor and the comment display as they were, and the project's error
// list jumps to the cell of a statement.
#include "compile/ui/CErrorListDlg.h"
#include "controls/ui/ReportListView.h"
#include "core/services/CResTextService.h"
#include "editors/ladder/ui/LadderViewFixture.h"
#include "support/LadderRowText.h"

#include <QApplication>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace qv::test {
namespace {

constexpr uint32_t kCompileCommand = 32744;
constexpr uint32_t kShowCommentsCommand = 32845;
constexpr uint32_t kProjectErrorCheck = 32903;
constexpr int32_t kRailFedOutputError = 21;

class LadderCompileCommand : public LadderViewWindow {
protected:
    void SetUp() override {
        LadderViewWindow::SetUp();
        // The frame's hot keys (F4) work in the active window.
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        view->setFocus();
        QApplication::processEvents();
    }

    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        // The window's hot keys need it active again after a dialog.
        if (!window.isActiveWindow()) {
            window.activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        }
        view->setFocus();
        QTest::keyClick(view, key, modifiers);
        QApplication::processEvents();
    }

    // F4, then the paint that shows the result.
    void CompileWithF4() {
        Key(Qt::Key_F4);
        view->viewport()->repaint();
        QApplication::processEvents();
    }

    std::string Row(int32_t row) {
        const CLadderRow* r = Program().GetRow(row);
        return r ? DescribeRow(*r) : std::string("(no row)");
    }

    // The cursor's column of the output (the last cell) of a row.
    int32_t OutputColumn(int32_t row) { return Program().GetRowCellCount(row) - 2; }
};

const std::vector<std::string> kCompiledRungs = {"LD X000", "OUT Y000", "LD X001", "OUT Y001", "END"};

// A coil entered at the left rail hangs on the rail: F4 reports it and the
// cursor stands on the coil, in the row's output column, not past the row.
TEST_F(LadderCompileCommand, ACoilOnTheRailPutsTheCursorOnTheCoil) {
    AnswerEntry(QStringLiteral("Y000"));
    Key(Qt::Key_F11, Qt::ControlModifier);
    ASSERT_EQ(Row(0).substr(0, 4), ". - ");
    ASSERT_EQ(Row(0).substr(Row(0).size() - 6), "(:Y000");
    // The cursor leaves the coil before the compile.
    Program().cursorColumn = 0;

    CompileWithF4();
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0], CResTextService::Instance()->FindLadErrorStr(kRailFedOutputError));
    EXPECT_EQ(Program().cursorRow, 0);
    EXPECT_EQ(Program().cursorColumn, OutputColumn(0));
}

// A selection would keep the error mark from the cursor: the compile clears
// it, and the cursor goes to the contact that leads nowhere.
TEST_F(LadderCompileCommand, AFailedCompileMarksItsCellAlsoAfterASelection) {
    BuildRows(Program(), {". X:X0 . . . . . . . . (:Y0", ". . . . . . . . . . ."});
    Program().networkRanges = {{0, 0}};
    Program().cursorRow = 1;
    Program().cursorColumn = 0;
    view->Refresh();
    Key(Qt::Key_A, Qt::ControlModifier);
    ASSERT_FALSE(view->Selection().Empty());

    CompileWithF4();
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_TRUE(view->Selection().Empty());
    EXPECT_EQ(Program().cursorRow, 0);
    EXPECT_EQ(Program().cursorColumn, 0);
}

// A successful F4 leaves the cursor where the user had it; a cursor past the
// rows the compile left goes to the last row.
TEST_F(LadderCompileCommand, ASuccessfulCompileKeepsTheCursor) {
    Fill(kCompiledRungs);
    Program().cursorRow = 1;
    Program().cursorColumn = 0;
    Key(Qt::Key_Right);
    ASSERT_EQ(Program().cursorColumn, 1);

    CompileWithF4();
    EXPECT_TRUE(ui.shown.empty()) << (ui.shown.empty() ? "" : ui.shown.front());
    EXPECT_EQ(Program().cursorRow, 1);
    EXPECT_EQ(Program().cursorColumn, 1);

    const int32_t last = Program().rowCount - 1;
    Program().cursorRow = last + 5;
    CompileWithF4();
    EXPECT_EQ(Program().cursorRow, last);
}

// F4 leaves the device comments shown while the menu's tick says so.
TEST_F(LadderCompileCommand, ACompileKeepsTheCommentsShown) {
    Fill(kCompiledRungs);
    ASSERT_TRUE(window.RunCommand(kShowCommentsCommand));
    ASSERT_TRUE(window.Router().Query(kShowCommentsCommand).checked);
    view->viewport()->repaint();
    const int32_t spanShown = view->Painter().Geometry().rowSpan;
    ASSERT_EQ(spanShown, 2);

    CompileWithF4();
    EXPECT_TRUE(window.Router().Query(kShowCommentsCommand).checked);
    EXPECT_EQ(Program().commentDisplayFlags[0], 1);
    EXPECT_EQ(view->Painter().Geometry().rowSpan, spanShown);
}

// A click on an entry of the project's error list puts the cursor on the
// cell of the statement that entry names.
TEST_F(LadderCompileCommand, TheProjectErrorListJumpsToTheCellOfTheStatement) {
    // The second OUT Y000 (statement 3) is a double coil.
    Fill({"LD X000", "OUT Y000", "LD X001", "OUT Y000", "END"});
    Program().cursorRow = 0;
    Program().cursorColumn = 0;
    bool shown = false;
    int32_t rowAfterClick = -1;
    int32_t columnAfterClick = -9;
    WhenModal<CErrorListDlg>(
        [&](CErrorListDlg& dialog) {
            auto* list = FindControl<ReportListView>(dialog, CErrorListDlg::kIdList);
            ASSERT_NE(list, nullptr);
            ASSERT_GE(list->Content().ItemCount(), 1);
            const Rect first = list->Geometry().RowBounds(0);
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                              QPoint(20, (first.top + first.bottom) / 2));
            QApplication::processEvents();
            rowAfterClick = Program().cursorRow;
            columnAfterClick = Program().cursorColumn;
            dialog.reject();
        },
        &shown);
    ASSERT_TRUE(window.RunCommand(kProjectErrorCheck));
    ASSERT_TRUE(shown);
    EXPECT_EQ(rowAfterClick, 1);
    EXPECT_EQ(columnAfterClick, OutputColumn(1));
}

} // namespace
} // namespace qv::test

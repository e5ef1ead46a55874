// The ladder view in the real main window: a new ladder project shows it,
// it paints the document's active program, goes to a step through its
// dialog, jumps to an error and takes the keys the menus must not have.
#include "document/MessageText.h"
#include "editors/ladder/LadderGoto.h"
#include "editors/ladder/LadderZoom.h"
#include "editors/ladder/ui/CLocateDlg.h"
#include "editors/ladder/ui/LadderViewFixture.h"
#include "platform/qt/QtControls.h"
#include "support/ui/Screenshot.h"

#include <QApplication>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace qv::test {
namespace {

const std::vector<std::string> kProgram = {
    "LD X000",  "OR Y000",  "ANI X001",    "OUT Y000",        //
    "LD X002",  "AND X003", "LD M0",       "ANI X004", "ORB", //
    "OUT Y001", "LD X005",  "MOV K100 D0", "LD M8000", "OUT T0 K50", "END",
};

TEST_F(LadderViewWindow, ANewLadderProjectShowsTheDocumentsProgram) {
    EXPECT_EQ(window.ActiveView(), static_cast<EditorView*>(view));
    EXPECT_EQ(view->Kind(), ViewKind::Ladder);
    ASSERT_NE(view->GetCurrentProgram(), nullptr);
    EXPECT_EQ(view->GetCurrentProgram(), window.Frame().GetProjectDoc()->GetActiveLadderProgram());
    SaveScreenshot(window, QStringLiteral("ladder_view_new_project"));

    CLadderProgram& program = Fill(kProgram);
    view->viewport()->repaint();
    EXPECT_EQ(view->GetProgram(), &program);
    EXPECT_EQ(view->Painter().FirstPaintedRow(), 0);
    EXPECT_GT(view->Painter().LastPaintedRow(), 3);
    SaveScreenshot(window, QStringLiteral("ladder_view_program"));
}

TEST_F(LadderViewWindow, ZoomCommandsStepTheSharedZoomWithinItsLimits) {
    Fill(kProgram);
    SetLadderZoomFactor(1.0f);
    EXPECT_TRUE(window.RunCommand(CLadderView::kZoomInCommand));
    EXPECT_FLOAT_EQ(LadderZoomFactor(), 1.1f);
    view->viewport()->repaint();
    EXPECT_EQ(view->Painter().Geometry().cellWidth, 80); // 1.1 x 73, to the nearest
    for (int i = 0; i < 20; ++i)
        window.RunCommand(CLadderView::kZoomInCommand);
    EXPECT_FLOAT_EQ(LadderZoomFactor(), 2.0f);
    for (int i = 0; i < 30; ++i)
        window.RunCommand(CLadderView::kZoomOutCommand);
    EXPECT_FLOAT_EQ(LadderZoomFactor(), 0.5f);
    view->viewport()->repaint();
    EXPECT_EQ(view->Painter().Geometry().cellWidth, 37);
    SaveScreenshot(window, QStringLiteral("ladder_view_zoom_50"));
    SetLadderZoomFactor(1.0f);
}

TEST_F(LadderViewWindow, GoToAsksForAStepAndShowsItsNetwork) {
    CLadderProgram& program = Fill(kProgram);
    ASSERT_NE(FormatMessageText(kNoSuchStepText, "99999").find("99999"), std::string::npos);
    // The field opens on a selected 0, so what is typed replaces it.
    struct Case {
        const char* typed;
        int32_t row; // the cursor's row after it
        bool told;   // a message says the program has no such step
    } cases[] = {
        {"6", 2, false},    // step 6 lies in the second network, from row 2
        {"99999", 2, true}, // past the program: the cursor stays
        {"0", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        ui.shown.clear();
        bool seen = false;
        WhenModal<CLocateDlg>(
            [&c](CLocateDlg& dialog) {
                auto* edit = FindControl<QLineEdit>(dialog, CLocateDlg::kIdStep);
                ASSERT_NE(edit, nullptr);
                EXPECT_EQ(edit->text(), QStringLiteral("0"));
                EXPECT_EQ(edit->selectedText(), QStringLiteral("0"));
                EXPECT_TRUE(edit->hasFocus());
                QTest::keyClicks(edit, QString::fromLatin1(c.typed));
                EXPECT_EQ(edit->text(), QString::fromLatin1(c.typed));
                SaveScreenshot(dialog, QStringLiteral("ladder_goto_dialog"));
                QTest::mouseClick(FindControl<QPushButton>(dialog, kIdOk), Qt::LeftButton);
            },
            &seen);
        // The main window's go to command reaches the view.
        EXPECT_TRUE(window.RunCommand(CLadderView::kGotoCommand));
        EXPECT_TRUE(seen);
        EXPECT_EQ(program.cursorRow, c.row);
        EXPECT_EQ(program.cursorColumn, -1);
        EXPECT_EQ(ui.shown, c.told ? std::vector<std::string>{FormatMessageText(kNoSuchStepText, c.typed)}
                                   : std::vector<std::string>{});
    }
}

TEST_F(LadderViewWindow, JumpToErrorPutsTheCursorOnTheStatementsCell) {
    CLadderProgram& program = Fill(kProgram);
    view->GotoError(9); // OUT Y001
    EXPECT_EQ(program.cursorRow, 2);
    EXPECT_EQ(program.cursorColumn, program.GetMaxUsedColumns());
    view->GotoError(99); // past the end: the cursor stays
    EXPECT_EQ(program.cursorRow, 2);
    SaveScreenshot(window, QStringLiteral("ladder_view_error_cursor"));
}

TEST_F(LadderViewWindow, KeysTheMenusMustNotTakeReachTheKeyHandler) {
    // Each key is made the horizontal-line key: reaching the key handler
    // as the plain function key draws a line at the cursor.
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        HotKeyEntry entry;
    } cases[] = {
        {Qt::Key_F4, Qt::ControlModifier, {0, 1, HotKeyCode::F1 + 3}},
        {Qt::Key_F6, Qt::ControlModifier, {0, 1, HotKeyCode::F1 + 5}},
        {Qt::Key_F5, Qt::ShiftModifier, {1, 0, HotKeyCode::F1 + 4}},
        {Qt::Key_F5, Qt::ControlModifier, {0, 1, HotKeyCode::F1 + 4}},
    };
    for (const Case& c : cases) {
        CLadderProgram& program = Fill({"LD X000", "OUT Y000", "END"});
        program.cursorRow = 0;
        program.cursorColumn = 1;
        HotKeyTable table = view->CurrentHotKeys();
        table[HotKeyAction::HorizontalLine] = c.entry;
        view->SetHotKeys(table);
        view->setFocus();
        QTest::keyClick(view, c.key, c.modifiers);
        const CLadderCell* cell = program.GetRow(0)->GetCellAt(1);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->kind, CellHorizontalLine) << c.key;
    }
    // Ctrl+F4 left the ladder window open.
    EXPECT_EQ(window.findChild<CLadderView*>(), view);
}

TEST_F(LadderViewWindow, MonitorValuesAreCopiedAndTheVisibleDevicesCollected) {
    Fill(kProgram);
    MonitorValueRecord record;
    record.name[0] = 'D';
    record.name[1] = '0';
    record.value = 100;
    std::vector<MonitorValueRecord> sent{record};
    view->OnMonitorValues(sent);
    sent.clear();
    ASSERT_EQ(view->MonitorValues().Latest().size(), 1u);
    EXPECT_EQ(view->MonitorValues().Latest()[0].value, 100);

    std::vector<std::string> watched;
    view->SetWatchListSink([&watched](std::vector<std::string> texts) { watched = std::move(texts); });
    view->viewport()->repaint();
    view->RefreshMonitorValues();
    EXPECT_NE(std::find(watched.begin(), watched.end(), "MOV K100 D0"), watched.end());
    std::vector<std::string> collected;
    view->CollectVisibleDevices(
        [&collected](const std::string& text, LadderCellKind) { collected.push_back(text); });
    EXPECT_NE(std::find(collected.begin(), collected.end(), "LD X000"), collected.end());
}

} // namespace
} // namespace qv::test

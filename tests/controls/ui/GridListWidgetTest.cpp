/*
 * Tests a grid list together with its cell editor and an owner that opens editors from its press
 * handler. A left press reaches the owner first, and the list then sets or clears its row range,
 * which dragging extends and Ctrl+C and Ctrl+V use. An editor without a filter stores its text at
 * each keystroke, while a filtered one waits until Enter, a move to another cell or the loss of
 * focus. Tests that are about the range or the drawing turn the owner's editors off, so that a
 * press does nothing else.
 */
#include "ListTestWindow.h"
#include "controls/ListCtrlHitTestCell.h"
#include "controls/ui/CGridCellEdit.h"
#include "controls/ui/CGridListCtrl.h"
#include "platform/TextCodec.h"
#include "platform/qt/QtText.h"

#include <QHeaderView>
#include <QScrollBar>

namespace qv {
namespace {

using test::ListTestWindow;
using test::RecordingListOwner;

// The owning dialog: a press on a cell opens an editor there, as the
// dialogs do from their own press handler.
class GridDialog : public RecordingListOwner {
public:
    // Logs the press through the base class first, then looks up the cell under the point. A
    // negative row means that no cell was hit. The list may still refuse to open an editor, as it
    // does in columns 0 and 1.
    void OnListLButtonDown(unsigned flags, Point p) override {
        RecordingListOwner::OnListLButtonDown(flags, p);
        int32_t column = 0;
        const int32_t row = ListCtrlHitTestCell(list->Geometry(), p, column);
        if (row >= 0 && openEditors) editor = list->EditSubItem(row, column);
    }
    CGridListCtrl* list = nullptr;
    CGridCellEdit* editor = nullptr;
    bool openEditors = true;
};

class GridListWidget : public ::testing::Test {
protected:
    // The window gets the dialog's address as its owner, and the dialog gets the list in return.
    // That pointer must be set before the first press, because the press handler uses it without a
    // check.
    GridListWidget() : w(&dialog) {
        dialog.list = w.list;
        w.Columns({40, 60, 90, 90, 60});
        w.Rows(30);
    }
    // Null when no editor is open. Keys can move the editor to another cell, so tests ask again
    // instead of keeping an old pointer.
    CGridCellEdit* Editor() const { return dynamic_cast<CGridCellEdit*>(w.list->OpenEditor()); }
    // Opens the editor on a cell as the dialog does.
    CGridCellEdit* OpenAt(int32_t row, int32_t column) {
        w.list->EditSubItem(row, column);
        CGridCellEdit* e = Editor();
        EXPECT_NE(e, nullptr);
        return e;
    }
    void Settle() { QApplication::processEvents(); }

    // Declared before the window, so it is built first and destroyed last: the list can reach its
    // owner for as long as it exists.
    GridDialog dialog;
    ListTestWindow<CGridListCtrl> w;
};

TEST_F(GridListWidget, PressSetsTheRangeOnlyInItsColumns) {
    struct Case {
        int32_t mode;
        int32_t column;
        int32_t range;
    };
    // The columns that set the range depend on the display mode. In mode 0 a press in column 1 or
    // 3 sets it to the pressed row 4, and one in column 0 or 2 clears it to -1. In mode 5 column 1
    // still sets it, but column 3 clears it.
    const Case cases[] = {{0, 2, -1}, {0, 1, 4}, {0, 3, 4}, {0, 0, -1}, {5, 1, 4}, {5, 3, -1}, {3, 4, -1}};
    dialog.openEditors = false;
    for (const Case& c : cases) {
        w.list->Grid().displayMode = c.mode;
        // 9 is neither the pressed row nor -1, so a press that left the range alone would be
        // noticed.
        w.list->Grid().rangeStart = w.list->Grid().rangeEnd = 9;
        w.Click(w.CellCentre(4, c.column));
        EXPECT_EQ(w.list->Grid().rangeStart, c.range) << c.mode << " " << c.column;
        EXPECT_EQ(w.list->Grid().rangeEnd, c.range) << c.mode << " " << c.column;
    }
}

TEST_F(GridListWidget, EveryLeftPressReachesTheOwnerFirst) {
    dialog.openEditors = false;
    const QPoint p = w.CellCentre(2, 1);
    w.Click(p, Qt::ShiftModifier);
    ASSERT_EQ(dialog.Starting("lbuttondown").size(), 1u);
    // The owner gets flags 5 for a left press with Shift, and the position is in viewport pixels.
    EXPECT_EQ(dialog.calls[0], "lbuttondown 5 " + std::to_string(p.x()) + "," + std::to_string(p.y()));
    // The list's own press handling does not run: no row is selected.
    EXPECT_EQ(w.list->Content().SelectedCount(), 0);
}

TEST_F(GridListWidget, PressOnTheLineBetweenColumnsOneAndTwoHitsColumnOne) {
    dialog.openEditors = false;
    const int32_t line = w.list->Geometry().ColumnLeft(2);
    const int32_t y = w.CellCentre(3, 1).y();
    // The first pixel of column 2 still counts as column 1, so the range is set to row 3. One
    // pixel further right is column 2, which clears it.
    w.Click(QPoint(line, y));
    EXPECT_EQ(w.list->Grid().rangeStart, 3);
    w.Click(QPoint(line + 1, y));
    EXPECT_EQ(w.list->Grid().rangeStart, -1);
}

TEST_F(GridListWidget, DraggingInColumnOneSpansTheRangeAndCtrlCopiesColumnTwo) {
    dialog.openEditors = false;
    QTest::mousePress(w.list->viewport(), Qt::LeftButton, {}, w.CellCentre(1, 1));
    // The drag began in column 1, so it goes on extending the range although the mouse is now over
    // column 2; only the row matters.
    QTest::mouseMove(w.list->viewport(), w.CellCentre(2, 2));
    QTest::mouseMove(w.list->viewport(), w.CellCentre(3, 2));
    QTest::mouseRelease(w.list->viewport(), Qt::LeftButton, {}, w.CellCentre(3, 2));
    EXPECT_EQ(w.list->Grid().rangeStart, 1);
    EXPECT_EQ(w.list->Grid().rangeEnd, 3);
    // The copy takes the texts of column 2 for rows 1 to 3, not those of the column in which the
    // range was drawn.
    QTest::keyClick(w.list, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(w.list->Grid().clipboard, (std::vector<std::string>{"r1c2", "r2c2", "r3c2"}));

    // Pasting at row 28 writes rows 28 and 29 and stops at the last row.
    w.list->EnsureVisible(28);
    // The row had to be scrolled into view before it could be clicked. The click shrinks the range
    // to row 28 alone, so the number of rows written comes from the clipboard and not from the
    // range.
    w.Click(w.CellCentre(28, 1));
    QTest::keyClick(w.list, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(w.list->GetItemText(27, 2), "r27c2");
    EXPECT_EQ(w.list->GetItemText(28, 2), "r1c2");
    EXPECT_EQ(w.list->GetItemText(29, 2), "r2c2");
}

TEST_F(GridListWidget, CtrlVWithoutClipboardOrRangeChangesNothing) {
    dialog.openEditors = false;
    w.Click(w.CellCentre(2, 1));
    QTest::keyClick(w.list, Qt::Key_V, Qt::ControlModifier); // empty clipboard
    EXPECT_EQ(w.list->GetItemText(2, 2), "r2c2");
    // With a text to paste, only the missing range can stop the key now.
    w.list->Grid().clipboard = {"x"};
    w.list->Grid().rangeStart = w.list->Grid().rangeEnd = -1;
    w.list->setFocus();
    QTest::keyClick(w.list, Qt::Key_V, Qt::ControlModifier); // no range
    for (int32_t r = 0; r < 30; ++r)
        EXPECT_EQ(w.list->GetItemText(r, 2), "r" + std::to_string(r) + "c2");
}

TEST_F(GridListWidget, PressOnACellOpensTheOwnersEditorOverIt) {
    w.Click(w.CellCentre(5, 4));
    CGridCellEdit* e = Editor();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->Row(), 5);
    EXPECT_EQ(e->Column(), 4);
    EXPECT_EQ(w.Focus(), e);
    // A press on column 3 sets the range and the list takes the focus from
    // the editor the owner has just opened there.
    w.Click(w.CellCentre(6, 3));
    // Closing the editor may leave work in the event queue, which is run before the check.
    QApplication::processEvents();
    EXPECT_EQ(w.list->OpenEditor(), nullptr);
    EXPECT_EQ(w.list->Grid().rangeStart, 6);
}

TEST_F(GridListWidget, EditorOpensOverTheCellWithItsTextSelected) {
    CGridCellEdit* e = OpenAt(5, 3);
    EXPECT_EQ(e->objectName(), QStringLiteral("1001"));
    EXPECT_EQ(e->text(), QStringLiteral("r5c3"));
    EXPECT_EQ(e->selectedText(), QStringLiteral("r5c3"));
    EXPECT_EQ(w.Focus(), e);
    const Rect cell = w.list->Geometry().CellRect(5, 3);
    EXPECT_EQ(e->geometry(), QRect(cell.left, cell.top, cell.Width(), cell.Height()));
    w.SaveScreenshot("grid_list_editor");
}

TEST_F(GridListWidget, ColumnsZeroAndOneAndNarrowColumnsAreNotEdited) {
    EXPECT_EQ(w.list->EditSubItem(3, 0), nullptr);
    EXPECT_EQ(w.list->EditSubItem(3, 1), nullptr);
    // The grid has columns 0 to 4 and rows 0 to 29, so column 5 here and row 30 below are the
    // first ones past the end.
    EXPECT_EQ(w.list->EditSubItem(3, 5), nullptr);
    EXPECT_EQ(w.list->EditSubItem(30, 2), nullptr);
    // A column 4 pixels wide is too narrow for an editor, and one of 5 is just wide enough.
    w.list->horizontalHeader()->resizeSection(4, 4);
    EXPECT_EQ(w.list->EditSubItem(3, 4), nullptr);
    w.list->horizontalHeader()->resizeSection(4, 5);
    EXPECT_NE(w.list->EditSubItem(3, 4), nullptr);
}

TEST_F(GridListWidget, EditorForARowOutOfViewScrollsItIn) {
    ASSERT_NE(w.list->EditSubItem(29, 2), nullptr);
    // Read after the editor has opened, because opening it scrolls the list and changes the top
    // row.
    const ListGeometry g = w.list->Geometry();
    EXPECT_LE(g.topIndex, 29);
    EXPECT_LT(g.RowBounds(29).top, g.client.cy);
}

TEST_F(GridListWidget, ClearingACellAndLeavingItTellsTheOwner) {
    CGridCellEdit* e = OpenAt(6, 2);
    // The text is selected when the editor opens, so one Backspace empties the cell.
    QTest::keyClick(e, Qt::Key_Backspace);
    w.other->setFocus();
    Settle();
    EXPECT_EQ(w.list->GetItemText(6, 2), "");
    // Every store that leaves the cell empty tells: the keystroke and the close.
    const auto emptied = dialog.Starting("emptied");
    ASSERT_FALSE(emptied.empty());
    for (const std::string& call : emptied)
        EXPECT_EQ(call, "emptied 6 2");
    EXPECT_EQ(w.list->OpenEditor(), nullptr);
}

// The editor shows a cell's characters and gives back what the user left:
// a byte of no character (kept as its escape) and a control byte stay as
// they were around a character typed.
TEST_F(GridListWidget, AnEditKeepsTheCharactersItDidNotTouch) {
    const std::string text = DecodeText("\xA4\xA4\xFF", CodePage::Big5_950) + "\x01" + "马达";
    w.list->SetItemText(4, 2, text);
    CGridCellEdit* e = OpenAt(4, 2);
    EXPECT_EQ(e->text(), QStringOfText(text));
    // Moves the cursor to the end and drops the selection; otherwise the 2 would replace the whole
    // text instead of being added to it.
    e->end(false);
    QTest::keyClicks(e, "2");
    w.other->setFocus();
    Settle();
    EXPECT_EQ(w.list->GetItemText(4, 2), text + "2");
}

TEST_F(GridListWidget, EscWithAFilterLeavesTheCellAsItWas) {
    // Numeric columns give the editor in column 2 filter 1, and it keeps 77 to itself until it
    // ends. Esc can therefore drop the text without having to restore the cell.
    w.list->Grid().numericColumns = 1;
    CGridCellEdit* e = OpenAt(4, 2);
    EXPECT_EQ(e->Filter(), 1);
    QTest::keyClicks(e, "77");
    EXPECT_EQ(w.list->GetItemText(4, 2), "r4c2"); // a filtered editor stores only at the end
    QTest::keyClick(e, Qt::Key_Escape);
    Settle();
    EXPECT_EQ(w.list->GetItemText(4, 2), "r4c2");
    EXPECT_EQ(w.Focus(), w.list);
    EXPECT_EQ(w.list->OpenEditor(), nullptr);
}

TEST_F(GridListWidget, EscWithoutAFilterKeepsWhatEveryKeystrokeStored) {
    CGridCellEdit* e = OpenAt(4, 2);
    // The cell already holds ab when Esc arrives, since both keystrokes were stored as they came,
    // and Esc does not bring the old text back.
    QTest::keyClicks(e, "ab");
    EXPECT_EQ(w.list->GetItemText(4, 2), "ab");
    QTest::keyClick(e, Qt::Key_Escape);
    Settle();
    EXPECT_EQ(w.list->GetItemText(4, 2), "ab");
}

TEST_F(GridListWidget, UnfilteredEditorWidensToItsText) {
    CGridCellEdit* e = OpenAt(1, 2);
    const int before = e->width();
    QTest::keyClicks(e, "a much longer text than the cell");
    EXPECT_GT(e->width(), before);
    // The editor may grow past its cell but not past the right edge of the viewport.
    EXPECT_LE(e->x() + e->width(), w.list->viewport()->width());
}

TEST_F(GridListWidget, NumericColumnsFilterTheirCharacters) {
    struct Case {
        int32_t column;
        const char* keys;
        const char* stored;
    };
    // Column 2 takes digits only, so 1a-2 loses both the a and the minus and becomes 12. Column 3
    // also takes a leading minus: -12 stays whole, while 1-2 becomes 12.
    const Case cases[] = {
        {2, "1a-2", "12"}, {3, "-12", "-12"}, {3, "1-2", "12"}, // a minus only as the first character
        {3, "--1", "-1"},                                       // and only once
        {4, "x-1", "x-1"},                                      // column 4 is not filtered
    };
    w.list->Grid().numericColumns = 1;
    for (const Case& c : cases) {
        CGridCellEdit* e = OpenAt(2, c.column);
        // Removes the text left in the cell, so that a minus typed next is the first character.
        QTest::keyClick(e, Qt::Key_Backspace);
        QTest::keyClicks(e, c.keys);
        QTest::keyClick(e, Qt::Key_Return);
        EXPECT_EQ(w.list->GetItemText(2, c.column), c.stored) << c.column << " " << c.keys;
        // Enter stored the text but did not close the editor, so the focus is moved away before
        // the next case opens its own.
        w.other->setFocus();
        Settle();
    }
}

TEST_F(GridListWidget, EnterStoresAndKeepsTheEditorOpen) {
    w.list->Grid().numericColumns = 1;
    CGridCellEdit* e = OpenAt(3, 2);
    QTest::keyClicks(e, "42");
    QTest::keyClick(e, Qt::Key_Return);
    EXPECT_EQ(w.list->GetItemText(3, 2), "42");
    EXPECT_EQ(w.list->OpenEditor(), e);
    EXPECT_EQ(w.Focus(), e);
}

TEST_F(GridListWidget, KeysMoveTheEditor) {
    struct Case {
        int32_t row, column;
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        int32_t arrows;
        int32_t toRow, toColumn;
    };
    // Depends on the window's height. The case starting at row 1 expects row 1 + page, which
    // exists only while the page has at most 28 rows.
    const int32_t page = w.list->Geometry().CountPerPage();
    // A key whose target does not exist or cannot be edited leaves the editor where it is, as with
    // Down in row 29 or Backtab in column 2. Page moves are cut to the first or last row instead:
    // PageDown from row 28 ends at 29.
    const Case cases[] = {
        {5, 2, Qt::Key_Down, {}, 1, 6, 2},
        {5, 3, Qt::Key_Up, {}, 1, 4, 3},
        {0, 2, Qt::Key_Up, {}, 1, 0, 2},
        {29, 2, Qt::Key_Down, {}, 1, 29, 2}, // the last row keeps the editor
        {5, 2, Qt::Key_Down, {}, 0, 5, 2},   // arrow navigation off
        {5, 2, Qt::Key_Home, Qt::ControlModifier, 1, 0, 2},
        {5, 2, Qt::Key_End, Qt::ControlModifier, 1, 29, 2},
        {1, 2, Qt::Key_PageUp, {}, 1, 0, 2},
        {1, 2, Qt::Key_PageDown, {}, 1, 1 + page, 2},
        {28, 2, Qt::Key_PageDown, {}, 1, 29, 2},
        {5, 2, Qt::Key_Tab, {}, 1, 5, 2}, // Tab from column 2 stays
        {5, 3, Qt::Key_Tab, {}, 1, 5, 3}, // on to column 0 of the next row: not editable
        {5, 3, Qt::Key_Backtab, Qt::ShiftModifier, 1, 5, 2},
        {5, 2, Qt::Key_Backtab, Qt::ShiftModifier, 1, 5, 2},
        {5, 2, Qt::Key_Home, {}, 1, 5, 2}, // Home without Ctrl edits the text
    };
    for (const Case& c : cases) {
        // Set again for each case, because one of them turns arrow navigation off.
        w.list->Grid().arrowNavigation = c.arrows;
        CGridCellEdit* e = w.list->EditSubItem(c.row, c.column);
        ASSERT_NE(e, nullptr);
        QTest::keyClick(e, c.key, c.mods);
        Settle();
        CGridCellEdit* now = Editor();
        // A key that cannot move the editor must not close it either, so there is one open after
        // every case.
        ASSERT_NE(now, nullptr) << c.row << " " << c.key;
        EXPECT_EQ(now->Row(), c.toRow) << c.row << " " << c.key;
        EXPECT_EQ(now->Column(), c.toColumn) << c.row << " " << c.key;
        EXPECT_EQ(w.Focus(), now);
    }
}

TEST_F(GridListWidget, MovingStoresTheOldEditorsText) {
    // The filter keeps the keystroke from being stored at once, so the 9 found in row 3 can only
    // have been written by the move.
    w.list->Grid().numericColumns = 1;
    CGridCellEdit* e = OpenAt(3, 2);
    QTest::keyClicks(e, "9");
    QTest::keyClick(e, Qt::Key_Down);
    Settle();
    EXPECT_EQ(w.list->GetItemText(3, 2), "9");
    ASSERT_NE(Editor(), nullptr);
    EXPECT_EQ(Editor()->Row(), 4);
}

TEST_F(GridListWidget, CtrlKeysAndPastesInTheEditorReachTheOwner) {
    CGridCellEdit* e = OpenAt(3, 4);
    QTest::keyClick(e, Qt::Key_C, Qt::ControlModifier);
    QTest::keyClick(e, Qt::Key_V, Qt::ControlModifier);
    // Ctrl+V is reported twice in different ways, as a key of the editor and as a paste, while
    // Ctrl+C gives only the key.
    EXPECT_EQ(dialog.Starting("editor"), (std::vector<std::string>{"editorkey C", "editorkey V"}));
    EXPECT_EQ(dialog.Starting("paste").size(), 1u);
}

TEST_F(GridListWidget, TabInTheListStaysInTheList) {
    w.list->setFocus();
    // Qt would normally pass the focus to the next widget on Tab, so the list has to keep the key
    // for itself.
    QTest::keyClick(w.list, Qt::Key_Tab);
    EXPECT_EQ(w.Focus(), w.list);
}

TEST_F(GridListWidget, WheelAndHorizontalScrollTakeTheFocusAndCloseTheEditor) {
    CGridCellEdit* e = OpenAt(3, 4);
    QTest::keyClicks(e, "zz");
    // Scrolling moves the cells away from under the editor, so the list takes the focus, and that
    // closes it. Column 4 has no filter, so the typed text is already in its cell.
    w.list->horizontalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    Settle();
    EXPECT_EQ(w.Focus(), w.list);
    EXPECT_EQ(w.list->OpenEditor(), nullptr);
    EXPECT_EQ(w.list->GetItemText(3, 4), "zz");
}

TEST_F(GridListWidget, EditLimitCountsTheBytesOfTheWrittenText) {
    CGridCellEdit* e = OpenAt(3, 2);
    e->SetLimitText(5);
    QTest::keyClick(e, Qt::Key_Backspace);
    // QTest::keyClicks turns each character into Latin-1, so the Chinese text needs its own
    // helper.
    test::TypeText(e, QString::fromUtf8("中文字"));
    // With 4 bytes in use the a fills the limit of 5, and the b is refused.
    QTest::keyClicks(e, QStringLiteral("ab"));
    // Two double-byte characters take 4 bytes; the third would make 6.
    EXPECT_EQ(e->text(), QString::fromUtf8("中文a"));
    EXPECT_EQ(w.list->GetItemText(3, 2), "中文a");
}

TEST_F(GridListWidget, DisplayModesDrawTheirCells) {
    dialog.openEditors = false;
    // Columns 5 and 6 have no width and take no room in the view; they are there so that the next
    // two get the numbers 7 and 8.
    w.list->InsertColumn(5, "C5", 0);
    w.list->InsertColumn(6, "C6", 0);
    w.list->InsertColumn(7, "C7", 50);
    w.list->InsertColumn(8, "C8", 50);
    for (int32_t r = 0; r < 6; ++r) {
        w.list->SetItemText(r, 7, "v7");
        w.list->SetItemText(r, 8, "v8");
    }
    w.list->Grid().displayMode = 3;
    // In mode 3 a drag down column 3 sets the range to rows 2 to 5. Row 3 therefore has to show
    // the range colour, and row 7 must not.
    QTest::mousePress(w.list->viewport(), Qt::LeftButton, {}, w.CellCentre(2, 3));
    QTest::mouseMove(w.list->viewport(), w.CellCentre(5, 3));
    QTest::mouseRelease(w.list->viewport(), Qt::LeftButton, {}, w.CellCentre(5, 3));
    w.SaveScreenshot("grid_list_mode3");
    const QImage shot = w.list->viewport()->grab().toImage();
    // Half the column's width less 3 pixels, counted from the centre, lands just inside the right
    // edge, clear of the text. For a width of 90 that is 42 pixels to the right.
    const QPoint inRange = w.CellCentre(3, 2) + QPoint(w.list->Geometry().ColumnWidth(2) / 2 - 3, 0);
    EXPECT_EQ(shot.pixelColor(inRange), QColor(200, 255, 255));
    const QPoint outside = w.CellCentre(7, 2) + QPoint(w.list->Geometry().ColumnWidth(2) / 2 - 3, 0);
    EXPECT_NE(shot.pixelColor(outside), QColor(200, 255, 255));

    w.list->Grid().displayMode = 2;
    w.SaveScreenshot("grid_list_mode2");
    w.list->Grid().displayMode = 1;
    // Scrolls to the far right, so that the last columns, which hold v7 and v8, are in the
    // picture.
    w.list->horizontalScrollBar()->setValue(w.list->horizontalScrollBar()->maximum());
    w.SaveScreenshot("grid_list_mode1");
}

} // namespace
} // namespace qv

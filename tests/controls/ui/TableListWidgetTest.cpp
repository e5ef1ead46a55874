/*
 * Tests the table list and its cell editor together with an owner that starts selections, as the
 * value table dialog does. A press goes through the list to TableDialog, which sets the anchor in
 * the list's TableListLogic; later moves and scroll steps extend the selection from there. Typed
 * text is stored in the cell while the editor is open, and closing the editor trims and checks it,
 * while Esc puts the old text back. The checks depend on settings in Table(), so tests set those
 * before the editor closes.
 */
#include "ListTestWindow.h"
#include "controls/ListCtrlHitTestCell.h"
#include "controls/ui/CTableCellEdit.h"
#include "controls/ui/CTableListCtrl.h"

#include <QHeaderView>

namespace qv {
namespace {

using test::ListTestWindow;
using test::RecordingListOwner;

// The value table dialog's press handling: it notes the pressed cell and
// starts the selection there.
class TableDialog : public RecordingListOwner {
public:
    // Records the press first, then hit-tests it; the column comes back through the reference
    // argument. A press that hits no row gives a negative row, which is stored in pressedRow, but
    // the anchor and the selection stay as they were. The drag tests rely on the anchor and the
    // one-row selection set here.
    void OnListLButtonDown(unsigned flags, Point p) override {
        RecordingListOwner::OnListLButtonDown(flags, p);
        TableListLogic& t = list->Table();
        int32_t column = 0;
        const int32_t row = ListCtrlHitTestCell(list->Geometry(), p, column);
        t.pressedRow = row;
        t.pressedColumn = column;
        if (row >= 0) {
            t.anchorRow = row;
            t.selection = {row};
        }
    }
    // Used without a null check on each press, so the fixture sets it before any test can click.
    CTableListCtrl* list = nullptr;
};

class TableListWidget : public ::testing::Test {
protected:
    // The dialog replaces the window's own recorder as owner, so tests read dialog and not
    // w.owner. Rows are numbered from 1 in column 0, named "D0" to "D39" in column 1, and hold "0"
    // in column 2.
    TableListWidget() : w(&dialog) {
        dialog.list = w.list;
        w.list->SetOwnersOwner(&ownersOwner);
        w.Columns({40, 80, 110, 60});
        for (int32_t r = 0; r < 40; ++r) {
            w.list->InsertItem(r, std::to_string(r + 1));
            w.list->SetItemText(r, 1, "D" + std::to_string(r));
            w.list->SetItemText(r, 2, "0");
        }
        // The list is laid out for twenty rows.
        const int32_t h = w.list->Geometry().rowHeight;
        // Header, twenty rows and the frame at top and bottom: rows 0 to 19 are then exactly the
        // visible ones. The auto-scroll zone at row 19 and the page steps of 20 in the tests
        // depend on this height.
        w.list->setFixedHeight(w.list->horizontalHeader()->height() + 20 * h + 2 * w.list->frameWidth());
        w.window->resize(420, w.list->height() + 60);
        QApplication::processEvents();
    }
    CTableCellEdit* Editor() const { return dynamic_cast<CTableCellEdit*>(w.list->OpenEditor()); }
    QWidget* Viewport() const { return w.list->viewport(); }
    // Types a value into a cell's editor and leaves it.
    void EnterValue(int32_t row, int32_t column, const char* text) {
        CTableCellEdit* e = w.list->EditSubItem(row, column);
        ASSERT_NE(e, nullptr);
        // The editor opens with its text selected, so one Backspace clears it all. With an empty
        // text no further keys follow, and this key alone empties the cell.
        QTest::keyClick(e, Qt::Key_Backspace);
        QTest::keyClicks(e, text);
        // Losing the focus is what closes the editor and runs the check.
        w.other->setFocus();
        QApplication::processEvents();
    }

    TableDialog dialog;
    RecordingListOwner ownersOwner;
    ListTestWindow<CTableListCtrl> w;
};

TEST_F(TableListWidget, DraggingUpInTheNameColumnSelectsFromTheAnchor) {
    QTest::mousePress(Viewport(), Qt::LeftButton, {}, w.CellCentre(5, 1));
    for (int32_t row = 4; row >= 2; --row)
        QTest::mouseMove(Viewport(), w.CellCentre(row, 1));
    QTest::mouseRelease(Viewport(), Qt::LeftButton, {}, w.CellCentre(2, 1));
    // The order counts: the anchor row comes first and the row under the pointer last.
    EXPECT_EQ(w.list->Table().selection, (std::vector<int32_t>{5, 4, 3, 2}));
    EXPECT_EQ(w.list->Table().hoveredRow, 2);
    EXPECT_EQ(w.Focus(), w.list);
    const QImage shot = Viewport()->grab().toImage();
    // Column 2 is 110 wide, so 40 right of the centre is 15 pixels inside its right edge, away
    // from the short text.
    EXPECT_EQ(shot.pixelColor(w.CellCentre(3, 2) + QPoint(40, 0)), QColor(150, 150, 255));
    EXPECT_NE(shot.pixelColor(w.CellCentre(6, 2) + QPoint(40, 0)), QColor(150, 150, 255));
    w.SaveScreenshot("table_list");
}

TEST_F(TableListWidget, DraggingOutsideTheNameColumnOrWithAModifierSelectsNothing) {
    QTest::mousePress(Viewport(), Qt::LeftButton, {}, w.CellCentre(5, 2));
    QTest::mouseMove(Viewport(), w.CellCentre(8, 2));
    QTest::mouseRelease(Viewport(), Qt::LeftButton, {}, w.CellCentre(8, 2));
    // The press itself selected row 5 through the dialog; the drag must add nothing to it.
    EXPECT_EQ(w.list->Table().selection, (std::vector<int32_t>{5}));

    QTest::mousePress(Viewport(), Qt::LeftButton, Qt::ShiftModifier, w.CellCentre(5, 1));
    // QTest::mouseMove takes no modifiers, so the move with Shift held is sent as a plain mouse
    // event.
    QTest::mouseEvent(QTest::MouseMove, Viewport(), Qt::NoButton, Qt::ShiftModifier, w.CellCentre(8, 1));
    EXPECT_EQ(w.list->Table().selection, (std::vector<int32_t>{5}));
    QTest::mouseRelease(Viewport(), Qt::LeftButton, Qt::ShiftModifier, w.CellCentre(8, 1));
}

TEST_F(TableListWidget, HoldingThePointerInTheBottomZoneExtendsTheSelectionToTheLastRow) {
    QTest::mousePress(Viewport(), Qt::LeftButton, {}, w.CellCentre(10, 1));
    QTest::mouseMove(Viewport(), w.CellCentre(15, 1));
    const ListGeometry g = w.list->Geometry();
    // Ten pixels above the bottom of row 19, the last visible row, which is inside the zone that
    // starts scrolling down.
    const QPoint zone(w.CellCentre(0, 1).x(), g.RowBounds(19).bottom - 10);
    QTest::mouseMove(Viewport(), zone);
    EXPECT_EQ(w.list->Table().scrollDown, 1);
    const size_t start = w.list->Table().selection.size();
    EXPECT_EQ(w.list->Table().selection.back(), 19);
    w.list->AutoScrollSelection();
    EXPECT_EQ(w.list->TopIndex(), 1);
    EXPECT_EQ(w.list->Table().selection.size(), start + 1);
    EXPECT_EQ(w.list->Table().selection.back(), 20);
    // The selection ends at row 20 now, so 19 steps reach row 39 and the other 21 must change
    // nothing. Rows 10 to 39 make 30 entries, so a row added twice would break the size.
    for (int i = 0; i < 40; ++i)
        w.list->AutoScrollSelection();
    EXPECT_EQ(w.list->Table().selection.back(), 39);
    EXPECT_EQ(w.list->Table().selection.size(), 30u);
    // Releasing the button stops the scrolling.
    QTest::mouseRelease(Viewport(), Qt::LeftButton, {}, zone);
    EXPECT_EQ(w.list->Table().scrollDown, 0);
}

// No valueRefused callback is set here, so a refused value is replaced by "0" and the editor
// closes.
TEST_F(TableListWidget, ClosingAValueCellChecksIt) {
    struct Case {
        int32_t width, format, kind;
        const char* typed;
        const char* stored;
    };
    const Case cases[] = {
        {1, 1, 0, "4294967295", "4294967295"},
        {1, 1, 0, "4294967296", "0"},
        {0, 0, 0, "123456789", "0"}, // nine hexadecimal digits
        {0, 0, 0, "FFFF", "FFFF"},
        {0, 0, 0, "10000", "0"},
        {-1, 1, 4, "1", "1"},
        {-1, 1, 4, "2", "0"},
        {0, 1, 0, "  12 ", "12"},
        {0, 1, 0, "", "0"},
    };
    // The cell is not reset between cases. After 4294967295 is kept, 4294967296 gives "0", which
    // shows that the refused text is replaced and the earlier value is not restored. In the same
    // way "10000" follows an accepted "FFFF".
    for (const Case& c : cases) {
        w.list->Table().dataWidth = c.width;
        w.list->Table().valueFormat = c.format;
        w.list->Table().deviceKind = c.kind;
        EnterValue(3, 2, c.typed);
        EXPECT_EQ(w.list->GetItemText(3, 2), c.stored) << c.typed;
    }
}

TEST_F(TableListWidget, NamesAreNotCheckedAsValues) {
    w.list->Table().valueFormat = 1;
    // As a value this text would be refused under the format set above; in the name column it only
    // loses its outer spaces.
    EnterValue(4, 1, " M100 ");
    EXPECT_EQ(w.list->GetItemText(4, 1), "M100");
}

TEST_F(TableListWidget, EscPutsTheCellAndTheRowNumberBack) {
    w.list->InsertItem(40, "");
    w.list->SetItemText(40, 1, "");
    CTableCellEdit* e = w.list->EditSubItem(40, 1);
    ASSERT_NE(e, nullptr);
    QTest::keyClicks(e, "D7");
    // Every keystroke is stored, and the row got its number.
    EXPECT_EQ(w.list->GetItemText(40, 1), "D7");
    // The number is the row index plus one: row 40 becomes "41". Esc has to undo this cell too,
    // although the edit was in column 1.
    EXPECT_EQ(w.list->GetItemText(40, 0), "41");
    EXPECT_EQ(w.list->Table().editorText, "D7");
    QTest::keyClick(e, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(w.list->GetItemText(40, 1), "");
    EXPECT_EQ(w.list->GetItemText(40, 0), "");
    EXPECT_EQ(w.list->OpenEditor(), nullptr);

    // A value is put back without the value check.
    w.list->Table().valueFormat = 1;
    // "x" would not pass the value check, so finding it again after Esc shows that the check was
    // skipped.
    w.list->SetItemText(3, 2, "x");
    e = w.list->EditSubItem(3, 2);
    QTest::keyClicks(e, "77");
    QTest::keyClick(e, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(w.list->GetItemText(3, 2), "x");
}

TEST_F(TableListWidget, ValueColumnNeedsAName) {
    w.list->SetItemText(6, 1, "");
    // Without a name in column 1 the value cell does not open. Column 0 does not open either,
    // while the name cell itself does.
    EXPECT_EQ(w.list->EditSubItem(6, 2), nullptr);
    EXPECT_EQ(w.list->EditSubItem(6, 0), nullptr);
    EXPECT_NE(w.list->EditSubItem(6, 1), nullptr);
}

TEST_F(TableListWidget, EditorKeysMoveIt) {
    struct Case {
        int32_t row, column;
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        int32_t toRow, toColumn;
    };
    // Moves stop at the edges. A page is the twenty visible rows: 25 goes up to 5, but 2 stops at
    // 0 and 35 stops at 39. Qt reports Shift+Tab as Key_Backtab, hence the Shift modifier with
    // that key.
    const Case cases[] = {
        {5, 2, Qt::Key_Up, {}, 4, 2},
        {0, 2, Qt::Key_Up, {}, 0, 2},
        {5, 2, Qt::Key_Down, {}, 6, 2},
        {39, 2, Qt::Key_Down, {}, 39, 2},
        {5, 1, Qt::Key_Tab, {}, 5, 2},
        {5, 2, Qt::Key_Tab, {}, 5, 2},
        {5, 2, Qt::Key_Backtab, Qt::ShiftModifier, 5, 1},
        {5, 1, Qt::Key_Backtab, Qt::ShiftModifier, 5, 1},
        {5, 2, Qt::Key_Return, {}, 6, 2},
        {5, 1, Qt::Key_Return, {}, 6, 1},
        {25, 2, Qt::Key_PageUp, {}, 5, 2},
        {2, 2, Qt::Key_PageUp, {}, 0, 2},
        {35, 2, Qt::Key_PageDown, {}, 39, 2},
    };
    for (const Case& c : cases) {
        CTableCellEdit* e = w.list->EditSubItem(c.row, c.column);
        ASSERT_NE(e, nullptr);
        QTest::keyClick(e, c.key, c.mods);
        QApplication::processEvents();
        // The key may have replaced the editor, so it is fetched again and e is not used after
        // this point.
        CTableCellEdit* now = Editor();
        ASSERT_NE(now, nullptr) << c.row << " " << c.key;
        EXPECT_EQ(now->Row(), c.toRow) << c.row << " " << c.key;
        EXPECT_EQ(now->Column(), c.toColumn) << c.row << " " << c.key;
    }
}

TEST_F(TableListWidget, EnterOnTheLastRowEndsTheEdit) {
    CTableCellEdit* e = w.list->EditSubItem(39, 2);
    ASSERT_NE(e, nullptr);
    QTest::keyClicks(e, "5");
    // Enter has no next row to go to here and closes the editor, whereas Down on the same row
    // leaves it open.
    QTest::keyClick(e, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(w.list->OpenEditor(), nullptr);
    EXPECT_EQ(w.Focus(), w.list);
    EXPECT_EQ(w.list->GetItemText(39, 2), "5");
}

// With an owner that says why, a value the check refuses keeps the editor
// open through Enter, moves and the focus going elsewhere; each time the
// owner is told and the editor takes the focus back. Esc still leaves.
TEST_F(TableListWidget, ARefusedValueKeepsTheEditorUntilEsc) {
    w.list->Table().valueFormat = 1;
    std::vector<int32_t> refused;
    // The callback refers to a local vector while the list belongs to the fixture and lives
    // longer, so the edit has to be over before the test body ends.
    w.list->Table().valueRefused = [&](int32_t row) { refused.push_back(row); };
    CTableCellEdit* e = w.list->EditSubItem(3, 2);
    ASSERT_NE(e, nullptr);
    QTest::keyClicks(e, "x");
    QTest::keyClick(e, Qt::Key_Return);
    QTest::keyClick(e, Qt::Key_Down);
    w.other->setFocus();
    QApplication::processEvents();
    // One entry each for Enter, Down and the loss of focus.
    EXPECT_EQ(refused, (std::vector<int32_t>{3, 3, 3}));
    EXPECT_EQ(w.list->OpenEditor(), e);
    EXPECT_EQ(w.Focus(), e);
    EXPECT_EQ(w.list->GetItemText(3, 2), "x");
    // A move the list cannot make is no refusal.
    QTest::keyClick(e, Qt::Key_Tab);
    EXPECT_EQ(refused.size(), 3u);
    QTest::keyClick(e, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(w.list->OpenEditor(), nullptr);
    // "0" is the text from before the edit; the refused "x" had already been stored by the
    // keystroke.
    EXPECT_EQ(w.list->GetItemText(3, 2), "0");
    EXPECT_EQ(refused.size(), 3u);
}

TEST_F(TableListWidget, PressesAndKeysGoToBothOwnersButTabAndDoubleClicksAreSwallowed) {
    QTest::mouseClick(Viewport(), Qt::LeftButton, {}, w.CellCentre(2, 2));
    EXPECT_EQ(ownersOwner.Starting("lbuttondown").size(), 1u);
    EXPECT_EQ(dialog.Starting("lbuttondown").size(), 1u);
    QTest::keyClick(w.list, Qt::Key_A);
    QTest::keyClick(w.list, Qt::Key_Tab);
    EXPECT_EQ(ownersOwner.Starting("keydown"), (std::vector<std::string>{"keydown 65"}));
    EXPECT_EQ(dialog.Starting("keydown"), (std::vector<std::string>{"keydown 65"}));
    EXPECT_EQ(w.Focus(), w.list);

    const auto before = w.list->Content().NextSelected();
    QTest::mouseDClick(Viewport(), Qt::LeftButton, {}, w.CellCentre(2, 2));
    // Here neither the owner nor the selection sees the double click, unlike in CPaintListCtrl,
    // which passes it to its owner.
    EXPECT_TRUE(dialog.Starting("lbuttondblclk").empty());
    EXPECT_EQ(w.list->Content().NextSelected(), before);
}

TEST_F(TableListWidget, EmptiedCellIsReported) {
    EnterValue(7, 1, "");
    EXPECT_EQ(dialog.Starting("emptied").back(), "emptied 7 1");
}

} // namespace
} // namespace qv

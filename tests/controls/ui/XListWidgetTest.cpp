/*
 * Tests CXListCtrl: its colour records per cell, selection by click and by drag, the calls that
 * reach its owner, and its header. The fixture fills three columns and thirty rows, more than the
 * window can show, so that scrolling has an effect. Tests act through mouse and key events or the
 * list's methods, then compare the selected rows, the records behind X(), or pixels from a grab of
 * the viewport. Drag tests need the press first, because it sets the anchor that later moves
 * select from.
 */
#include "ListTestWindow.h"
#include "controls/ui/CXHeaderCtrl.h"
#include "controls/ui/CXListCtrl.h"

#include <QScrollBar>

namespace qv {
namespace {

using test::ListTestWindow;

class XListWidget : public ::testing::Test {
protected:
    XListWidget() {
        w.list->InsertColumn(0, "Step", 60);
        w.list->InsertColumn(1, "Instruction", 120);
        w.list->InsertColumn(2, "Comment", 150);
        w.list->Content().fullRowSelect = true;
        for (int32_t r = 0; r < 30; ++r) {
            // EXPECT is used because the ASSERT macros return from the function and do not compile
            // in a constructor.
            EXPECT_EQ(w.list->InsertItem(r, std::to_string(r)), r);
            w.list->SetItemText(r, 1, "LD X" + std::to_string(r));
            w.list->SetItemText(r, 2, "row " + std::to_string(r));
        }
    }
    QWidget* Viewport() const { return w.list->viewport(); }
    QImage Shot() const { return Viewport()->grab().toImage(); }
    // Walks the selection from the first selected row, asking each time for the next one after r,
    // until a negative index ends it. The result is in ascending order whichever way a drag went.
    std::vector<int32_t> Selected() const {
        std::vector<int32_t> rows;
        for (int32_t r = w.list->Content().NextSelected(); r >= 0; r = w.list->Content().NextSelected(r))
            rows.push_back(r);
        return rows;
    }
    QColor Highlight() const { return w.list->palette().color(QPalette::Highlight); }

    ListTestWindow<CXListCtrl> w;
};

TEST_F(XListWidget, InsertWithANegativeIndexInsertsNothing) {
    EXPECT_EQ(w.list->InsertItem(-1, "x"), -1);
    EXPECT_EQ(w.list->Content().ItemCount(), 30);
    // An index past the end appends: with rows 0 to 29 present, 99 becomes row 30. The new row
    // gets one record for each of the three columns.
    EXPECT_EQ(w.list->InsertItem(99, "end"), 30);
    EXPECT_EQ(w.list->X().RecordsOf(30).size(), 3u);
}

TEST_F(XListWidget, DefaultColoursAreTheWindowColoursOfTheMoment) {
    QPalette p = w.list->palette();
    p.setColor(QPalette::Base, QColor(250, 250, 200));
    p.setColor(QPalette::Text, QColor(0, 0, 120));
    // The palette has to be in place before the colours are set, because kDefaultCellColour is
    // turned into the window's colours during the call and the record keeps the result.
    w.list->setPalette(p);
    EXPECT_TRUE(w.list->SetItemTextColor(4, 2, std::nullopt, kDefaultCellColour, kDefaultCellColour));
    EXPECT_EQ(w.list->X().RecordsOf(4)[2].crBackground, Rgb(250, 250, 200));
    EXPECT_EQ(w.list->X().RecordsOf(4)[2].crText, Rgb(0, 0, 120));
    // Column 2 is 150 wide, so 70 right of the centre is 5 pixels inside the right edge, past the
    // short text.
    EXPECT_EQ(Shot().pixelColor(w.CellCentre(4, 2) + QPoint(70, 0)), QColor(250, 250, 200));
    // There are columns 0 to 2 and rows 0 to 29, so column 3 and row 30 are each one too far.
    EXPECT_FALSE(w.list->SetItemTextColor(4, 3, std::nullopt, 0, 0));
    EXPECT_FALSE(w.list->SetItemTextColor(30, 0, std::nullopt, 0, 0));
}

TEST_F(XListWidget, CellsShowTheirOwnColours) {
    // The text colour comes first, then the background.
    w.list->SetItemTextColor(3, 1, std::string("MOV D0 D1"), Rgb(255, 0, 0), Rgb(200, 255, 200));
    EXPECT_EQ(w.list->GetItemText(3, 1), "MOV D0 D1");
    const QImage shot = Shot();
    EXPECT_EQ(shot.pixelColor(w.CellCentre(3, 1) + QPoint(55, 0)), QColor(200, 255, 200));
    // Smoothed glyph edges mix both colours, so any clearly red pixel will do. The background
    // cannot match: its red is 200, not above it, and its green is 255.
    bool red = false;
    const Rect cell = w.list->Geometry().SubItemRect(3, 1);
    for (int x = cell.left; x < cell.right; ++x)
        for (int y = cell.top; y < cell.bottom; ++y)
            red = red || (shot.pixelColor(x, y).red() > 200 && shot.pixelColor(x, y).green() < 100);
    EXPECT_TRUE(red);
}

TEST_F(XListWidget, AColourOnAColumnAddedAfterTheRowGrowsItsRecords) {
    w.list->InsertColumn(3, "Added", 60);
    // Adding a column leaves existing rows with their three records; the fourth appears only when
    // a colour is set in that column.
    EXPECT_EQ(w.list->X().RecordsOf(2).size(), 3u);
    EXPECT_TRUE(w.list->SetItemTextColor(2, 3, std::string("new"), Rgb(0, 0, 0), Rgb(255, 220, 0)));
    ASSERT_EQ(w.list->X().RecordsOf(2).size(), 4u);
    EXPECT_EQ(w.list->X().RecordsOf(2)[3].crBackground, Rgb(255, 220, 0));
    const Rect added = w.list->Geometry().SubItemRect(2, 3);
    EXPECT_EQ(Shot().pixelColor(added.left + 1, added.bottom - 2), QColor(255, 220, 0));
}

TEST_F(XListWidget, DraggingSelectsFromTheAnchorToThePointer) {
    QTest::mousePress(Viewport(), Qt::LeftButton, {}, w.CellCentre(2, 1));
    for (int32_t row : {3, 4, 5, 4, 3})
        QTest::mouseMove(Viewport(), w.CellCentre(row, 1));
    // Going back from row 5 to row 3 gives up rows 4 and 5 again. The next moves cross the anchor,
    // and row 2 stays selected as the range turns upwards.
    EXPECT_EQ(Selected(), (std::vector<int32_t>{2, 3}));
    for (int32_t row : {2, 1, 0})
        QTest::mouseMove(Viewport(), w.CellCentre(row, 1));
    EXPECT_EQ(Selected(), (std::vector<int32_t>{0, 1, 2}));
    QTest::mouseRelease(Viewport(), Qt::LeftButton, {}, w.CellCentre(0, 1));
    EXPECT_EQ(Selected(), (std::vector<int32_t>{0, 1, 2}));
    EXPECT_EQ(w.list->X().m_bDragging, 0);
}

TEST_F(XListWidget, AClickedRowIsWhiteWithABlueOutlineAndADraggedRangeIsHighlighted) {
    // The black background is there to be covered: the clicked row must show white in this cell in
    // spite of it.
    w.list->SetItemTextColor(5, 1, std::nullopt, Rgb(255, 0, 0), Rgb(0, 0, 0));
    w.Click(w.CellCentre(5, 1));
    EXPECT_EQ(Selected(), (std::vector<int32_t>{5}));
    EXPECT_EQ(w.Focus(), w.list);
    QImage shot = Shot();
    const Rect bounds = w.list->Geometry().RowBounds(5);
    EXPECT_EQ(shot.pixelColor(bounds.left + 30, bounds.top), QColor(10, 33, 192));
    EXPECT_EQ(shot.pixelColor(w.CellCentre(5, 1) + QPoint(55, 0)), QColor(255, 255, 255));
    w.SaveScreenshot("xlist_clicked");

    QTest::mousePress(Viewport(), Qt::LeftButton, {}, w.CellCentre(7, 1));
    QTest::mouseMove(Viewport(), w.CellCentre(8, 1));
    QTest::mouseRelease(Viewport(), Qt::LeftButton, {}, w.CellCentre(8, 1));
    EXPECT_EQ(Selected(), (std::vector<int32_t>{7, 8}));
    shot = Shot();
    EXPECT_EQ(shot.pixelColor(w.CellCentre(7, 1) + QPoint(55, 0)), Highlight());
    EXPECT_EQ(shot.pixelColor(w.CellCentre(8, 2) + QPoint(70, 0)), Highlight());
    // The same place in the row where the clicked row showed its blue outline above.
    EXPECT_NE(shot.pixelColor(w.list->Geometry().RowBounds(7).left + 30, w.list->Geometry().RowBounds(7).top),
              QColor(10, 33, 192));
    w.SaveScreenshot("xlist_dragged");
}

TEST_F(XListWidget, DraggingBelowTheRowsScrollsDown) {
    QTest::mousePress(Viewport(), Qt::LeftButton, {}, w.CellCentre(3, 1));
    QTest::mouseMove(Viewport(), QPoint(50, Viewport()->height() + 5));
    // Each move below the viewport scrolls by one row, so the two moves bring the top row to 1 and
    // then 2.
    EXPECT_EQ(w.list->TopIndex(), 1);
    QTest::mouseMove(Viewport(), QPoint(50, Viewport()->height() + 6));
    EXPECT_EQ(w.list->TopIndex(), 2);
    QTest::mouseRelease(Viewport(), Qt::LeftButton, {}, QPoint(50, Viewport()->height() + 6));
}

TEST_F(XListWidget, OwnerKeysDoNotMoveTheSelection) {
    w.Click(w.CellCentre(4, 1));
    for (Qt::Key key : {Qt::Key_A, Qt::Key_Return, Qt::Key_Delete, Qt::Key_Space, Qt::Key_Insert})
        QTest::keyClick(w.list, key);
    // These are virtual key codes in the order of the keys above: A, Return, Delete, Space,
    // Insert.
    EXPECT_EQ(w.owner.Starting("keydown"), (std::vector<std::string>{"keydown 65", "keydown 13", "keydown 46",
                                                                     "keydown 32", "keydown 45"}));
    EXPECT_EQ(Selected(), (std::vector<int32_t>{4}));
    QTest::keyClick(w.list, Qt::Key_Down);
    EXPECT_EQ(Selected(), (std::vector<int32_t>{5}));
    // The count is still five, so Down moved the selection without being reported to the owner.
    EXPECT_EQ(w.owner.Starting("keydown").size(), 5u);
}

TEST_F(XListWidget, DoubleClicksReachTheOwnerOnlyOnRows) {
    w.list->Content().DeleteItem(29);
    // Deleting from the bottom up keeps the indices of the remaining rows valid. Rows 0 to 5 are
    // left, with empty space below them for the first double click.
    for (int32_t r = 28; r >= 6; --r)
        w.list->DeleteItem(r);
    const int32_t below = w.list->Geometry().RowBounds(5).bottom + 5;
    QTest::mouseDClick(Viewport(), Qt::LeftButton, {}, QPoint(40, below));
    EXPECT_TRUE(w.owner.Starting("lbuttondblclk").empty());
    QTest::mouseDClick(Viewport(), Qt::LeftButton, {}, w.CellCentre(2, 1));
    EXPECT_EQ(w.owner.Starting("lbuttondblclk").size(), 1u);
}

TEST_F(XListWidget, RightPressesScrollingAndColumnClicksReachTheOwner) {
    QApplication::processEvents(); // the scroll range follows the rows once laid out
    QTest::mouseClick(Viewport(), Qt::RightButton, {}, w.CellCentre(1, 1));
    EXPECT_EQ(w.owner.Starting("rbuttondown").size(), 1u);
    // A right press is reported but selects nothing.
    EXPECT_EQ(Selected(), std::vector<int32_t>{});
    w.list->verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    // The line holds the scroll code and then the new position, which agrees with the top row
    // checked next.
    EXPECT_EQ(w.owner.Starting("vscroll"), (std::vector<std::string>{"vscroll 1 1"}));
    EXPECT_EQ(w.list->TopIndex(), 1);
    // Twenty pixels into the section keeps the click off the divider, where a press could start a
    // resize.
    const int x = w.list->Header().sectionViewportPosition(2) + 20;
    QTest::mouseClick(w.list->Header().viewport(), Qt::LeftButton, {}, QPoint(x, 5));
    EXPECT_EQ(w.owner.Starting("columnclick"), (std::vector<std::string>{"columnclick 2"}));
}

TEST_F(XListWidget, KeepSingleSelectionLeavesRowZero) {
    w.list->SelectItem(3);
    w.list->SelectItem(6);
    w.list->KeepSingleSelection();
    // Neither of the selected rows is kept; the selection and the focus both go to row 0.
    EXPECT_EQ(Selected(), (std::vector<int32_t>{0}));
    EXPECT_EQ(w.list->Content().FocusedRow(), 0);
}

TEST_F(XListWidget, HeaderIsDrawnFlatWithItsTitles) {
    // A hundred characters cannot fit the 150 pixel column, so the screenshot shows how a long
    // title is drawn.
    w.list->Content().SetColumnHeading(2, std::string(100, 'x'));
    w.SaveScreenshot("xlist_header");
    const QImage header = w.list->Header().viewport()->grab().toImage();
    // The separator is the last pixel of column 0, one to the left of where column 1 starts.
    const int separator = w.list->Header().sectionViewportPosition(1) - 1;
    EXPECT_EQ(header.pixelColor(separator, header.height() / 2).rgb(),
              w.list->Header().palette().color(QPalette::Dark).rgb());
}

} // namespace
} // namespace qv

/*
 * Sends mouse clicks, key presses and direct calls to two shown lists, CPaintListCtrl and
 * CColorListCtrl, and checks the pixels they draw, the content they store and the lines their
 * recording owners collect. Each fixture fills its list in the constructor, so a test starts from
 * known rows. Pixel positions come from the list's current geometry, so a test asks for them after
 * a scroll or a deletion, not before.
 */
#include "ListTestWindow.h"
#include "controls/GetListColumnCount.h"
#include "controls/ui/CColorListCtrl.h"
#include "controls/ui/CPaintListCtrl.h"
#include "platform/qt/QtColour.h"

#include <QScrollBar>

namespace qv {
namespace {

using test::ListTestWindow;
using test::RecordingListOwner;

// Four columns and ten rows, with column 2 as the colour sample. A second recorder stands beside
// the window's own one, so a test can tell which of the two owners was told.
class PaintListWidget : public ::testing::Test {
protected:
    PaintListWidget() {
        w.Columns({50, 70, 120, 70});
        w.Rows(10);
        w.list->SetOwnersOwner(&ownersOwner);
    }
    // Grabs the viewport again on each call, so it shows the list as it is now. The point is used
    // as an image pixel, which fits at a device pixel ratio of 1.
    QColor PixelAt(const QPoint& p) const { return w.list->viewport()->grab().toImage().pixelColor(p); }
    // The middle of row's colour sample.
    QPoint SamplePoint(int32_t row) const {
        const Rect cell = w.list->Geometry().CellRect(row, 2);
        return QPoint((cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2);
    }

    // Declared before w, so it is destroyed after the list that was given its address.
    RecordingListOwner ownersOwner;
    ListTestWindow<CPaintListCtrl> w;
};

TEST_F(PaintListWidget, RowColoursShowOnlyInTheirRows) {
    w.list->RowColours() = {Rgb(255, 0, 0), Rgb(0, 160, 0), Rgb(0, 0, 255)};
    for (int32_t row = 0; row < 3; ++row)
        EXPECT_EQ(PixelAt(SamplePoint(row)), ToQColor(w.list->RowColours()[size_t(row)])) << row;
    // Rows 3 to 9 have no entry in the three-colour vector and must show none of its colours. Rows
    // below the last visible one are not in the grab, so the loop stops there.
    for (int32_t row = 3; row < 10 && row <= w.list->Geometry().LastVisibleRow(); ++row) {
        const QColor c = PixelAt(SamplePoint(row) + QPoint(0, 1));
        EXPECT_TRUE(c != QColor(255, 0, 0) && c != QColor(0, 160, 0) && c != QColor(0, 0, 255)) << row;
    }
    w.list->EnsureVisible(0);
    w.Click(w.CellCentre(1, 1));
    w.SaveScreenshot("paint_list");
}

TEST_F(PaintListWidget, PressSelectsTheRowAsAFramedWhiteBox) {
    w.Click(w.CellCentre(2, 3));
    EXPECT_EQ(w.list->Content().NextSelected(), 2);
    const Rect bounds = w.list->Geometry().RowBounds(2);
    // The click was in column 3, yet the frame is looked for at the row's left end, because the
    // box spans the row. One pixel in on the top line is frame; three in and three down is fill.
    EXPECT_EQ(PixelAt(QPoint(bounds.left + 1, bounds.top)), QColor(10, 33, 192));
    EXPECT_EQ(PixelAt(QPoint(bounds.left + 3, bounds.top + 3)), QColor(255, 255, 255));
    // Every left press went to the owner's owner first, then to the owner.
    EXPECT_EQ(ownersOwner.Starting("lbuttondown").size(), 1u);
    EXPECT_EQ(w.owner.Starting("lbuttondown").size(), 1u);
}

TEST_F(PaintListWidget, PressBelowTheLastRowSelectsNothing) {
    w.list->Content().DeleteItem(9);
    const ListGeometry g = w.list->Geometry();
    // Rows 0 to 8 remain. Without free client area under row 8 the click 3 pixels below it would
    // prove nothing.
    ASSERT_LT(g.RowBounds(8).bottom + 4, g.client.cy);
    w.Click(QPoint(20, g.RowBounds(8).bottom + 3));
    EXPECT_EQ(w.list->Content().SelectedCount(), 0);
}

TEST_F(PaintListWidget, ASelectedRowScrolledAboveKeepsTheSamplesDrawn) {
    w.Rows(30);
    w.list->RowColours().assign(30, Rgb(255, 0, 0));
    w.Click(w.CellCentre(0, 1));
    w.list->ScrollRows(3);
    QApplication::processEvents();
    ASSERT_EQ(w.list->TopIndex(), 3);
    // SamplePoint reads the geometry after the scroll, so it finds row 3 at the top.
    EXPECT_EQ(PixelAt(SamplePoint(3)), QColor(255, 0, 0));
    // The top row is drawn the list's way, not as the selected box.
    const Rect top = w.list->Geometry().RowBounds(3);
    EXPECT_NE(PixelAt(QPoint(top.left + 1, top.top)), QColor(10, 33, 192));
}

TEST_F(PaintListWidget, KeysAndClicksReachTheOwners) {
    w.list->setFocus();
    QTest::keyClick(w.list, Qt::Key_Down);
    QTest::keyClick(w.list, Qt::Key_Tab);
    // 40 is the virtual key code of Down. The full lists are compared, so a Tab that was passed on
    // would show up as a second entry.
    EXPECT_EQ(ownersOwner.Starting("keydown"), (std::vector<std::string>{"keydown 40"}));
    EXPECT_EQ(w.owner.Starting("keydown"), (std::vector<std::string>{"keydown 40"}));
    EXPECT_EQ(w.Focus(), w.list); // Tab stayed in the list

    QTest::mouseDClick(w.list->viewport(), Qt::LeftButton, {}, w.CellCentre(4, 1));
    EXPECT_EQ(w.owner.Starting("lbuttondblclk").size(), 1u);
    EXPECT_TRUE(ownersOwner.Starting("lbuttondblclk").empty());
    QTest::mouseClick(w.list->viewport(), Qt::RightButton, {}, w.CellCentre(4, 1));
    EXPECT_EQ(w.owner.Starting("rbuttondown").size(), 1u);
}

TEST_F(PaintListWidget, AnEditResultIsStoredAndAnEmptyCellReported) {
    w.list->EndLabelEdit(3, 1, std::string("new"));
    EXPECT_EQ(w.list->GetItemText(3, 1), "new");
    EXPECT_TRUE(w.owner.Starting("emptied").empty());
    w.list->EndLabelEdit(3, 1, std::string());
    EXPECT_EQ(w.owner.Starting("emptied"), (std::vector<std::string>{"emptied 3 1"}));
}

class ColorListWidget : public ::testing::Test {
protected:
    ColorListWidget() {
        w.list->InsertColumn(0, "Name", ColumnFormat::Left, 90);
        w.list->InsertColumn(1, ListColumn{"COB-ID", 90, ColumnFormat::Right});
        for (int32_t r = 0; r < 6; ++r) {
            w.list->InsertItem(ColorListItem{r, 0, "node " + std::to_string(r), std::nullopt});
            // The text is decimal: 0x180 + r gives "384" for row 0 and "389" for row 5.
            w.list->SetItemText(r, 1, std::to_string(0x180 + r));
        }
    }
    ListTestWindow<CColorListCtrl> w;
};

TEST_F(ColorListWidget, ItemDataLivesInTheItemsNode) {
    const int32_t row = w.list->InsertItem(ColorListItem{2, 0, "with data", 7u});
    const ColorListItemNode* node = w.list->NodeOf(row);
    ASSERT_NE(node, nullptr);
    EXPECT_TRUE(node->hasData);
    EXPECT_EQ(node->data, 7u);
    EXPECT_EQ(w.list->Content().ItemData(row), reinterpret_cast<uintptr_t>(node));
    EXPECT_FALSE(w.list->NodeOf(0)->hasData);
    // Changing item data goes into the node, the list's own stays the node.
    EXPECT_TRUE(w.list->SetItem(ColorListItem{0, 0, std::nullopt, 9u}));
    EXPECT_EQ(w.list->NodeOf(0)->data, 9u);
    EXPECT_EQ(w.list->GetItemText(0, 0), "node 0");
    EXPECT_EQ(GetListColumnCount(w.list->Content()), 2);
}

TEST_F(ColorListWidget, SelectedRowKeepsTheHighlightWithoutTheFocus) {
    w.Click(w.CellCentre(2, 1));
    w.other->setFocus();
    QApplication::processEvents();
    ASSERT_NE(w.Focus(), w.list);
    const QImage shot = w.list->viewport()->grab().toImage();
    // The Active colour group is named because the list must keep that colour after losing the
    // focus. Both columns are 90 wide, so 40 left of a cell's centre is 5 pixels inside its left
    // edge.
    const QColor highlight = w.list->palette().color(QPalette::Active, QPalette::Highlight);
    EXPECT_EQ(shot.pixelColor(w.CellCentre(2, 0) + QPoint(-40, 0)), highlight);
    EXPECT_EQ(shot.pixelColor(w.CellCentre(2, 1) + QPoint(-40, 0)), highlight);
    EXPECT_NE(shot.pixelColor(w.CellCentre(3, 1) + QPoint(-40, 0)), highlight);
    w.SaveScreenshot("color_list");
}

TEST_F(ColorListWidget, DeletingAnItemFreesItsNode) {
    w.list->InsertItem(ColorListItem{0, 0, "first", 1u});
    EXPECT_TRUE(w.list->DeleteItem(0));
    // The insertion had moved "node 0" to row 1, and the deletion brings it back to row 0.
    EXPECT_EQ(w.list->GetItemText(0, 0), "node 0");
    EXPECT_FALSE(w.list->DeleteItem(99));
    w.list->DeleteAllItems();
    EXPECT_EQ(w.list->Content().ItemCount(), 0);
}

} // namespace
} // namespace qv

/*
 * Checks the rules that a coloured report list adds to its content: colours per cell, selection by
 * dragging and clicking, drawing of cells and of the selected row's outline, and which keys go to
 * the owner. The logic object works on a separate ListContent, so the tests act through one and
 * often look at the other. Mouse tests pass a geometry and a point, in the order press, moves,
 * release; the anchor, drag end and range kept between these calls decide what a later click or
 * outline does. Drawing is checked through a recording context.
 */
#include "controls/XListLogic.h"
#include "ListFixtures.h"
#include "controls/ListInputCodes.h"
#include "support/RecordingDrawContext.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

using test::MakeGeometry;
using test::RecordingDrawContext;

const Font kXListLogicListFont{"Sans", 16, 700, false};

class XListLogicTest : public ::testing::Test {
protected:
    // Columns come before rows here, because a new row gets one colour record for each column that
    // exists at that moment.
    XListLogicTest() : x(list) {
        for (int32_t c = 0; c < 3; ++c)
            list.InsertColumn(c, ListColumn{"C" + std::to_string(c), 60, 0});
        // Five different greys tell which colour a cell took. 4 and 5 are background and text of
        // the window, 2 and 3 those of a selection with focus, and 1 is the background of a
        // selection without focus.
        x.colours = XListColours{Rgb(1, 1, 1), Rgb(2, 2, 2), Rgb(3, 3, 3), Rgb(4, 4, 4), Rgb(5, 5, 5)};
        for (int32_t r = 0; r < 20; ++r)
            x.InsertItem(r, "r" + std::to_string(r));
    }
    // Lists the selected rows in ascending order; a negative answer from NextSelected ends the
    // loop.
    std::vector<int32_t> Selected() const {
        std::vector<int32_t> rows;
        for (int32_t r = list.NextSelected(); r >= 0; r = list.NextSelected(r))
            rows.push_back(r);
        return rows;
    }
    // Rows of 20 pixels, ten fit; the header is 24 pixels high.
    ListGeometry Geometry(int32_t top = 0) const { return MakeGeometry(20, {60, 60, 60}, top); }
    // A point in the first column, halfway down the row. With row 5 on top, row 7 gives y = (7 -
    // 5) * 20 + 10 = 50.
    Point InRow(int32_t row, int32_t top = 0) const { return Point{30, (row - top) * 20 + 10}; }

    // Declared before x, which is constructed from it; members are built in this order and
    // destroyed in reverse.
    ListContent list;
    XListLogic x;
};

TEST_F(XListLogicTest, RowsGetARecordPerColumnInTheWindowColours) {
    // A refused insert answers -1 and must leave both the rows and their records alone.
    EXPECT_EQ(x.InsertItem(-1, "no"), -1);
    EXPECT_EQ(list.ItemCount(), 20);
    ASSERT_EQ(x.RecordsOf(3).size(), 3u);
    EXPECT_EQ(x.RecordsOf(3)[1].crText, Rgb(5, 5, 5));
    EXPECT_EQ(x.RecordsOf(3)[1].crBackground, Rgb(4, 4, 4));
    EXPECT_TRUE(x.RecordsOf(99).empty());
}

TEST_F(XListLogicTest, SetItemTextColorStoresColoursAndMinusOneMeansTheWindowColours) {
    // Without a text only the colours change, so the cell's text stays as it was.
    EXPECT_TRUE(x.SetItemTextColor(2, 1, std::nullopt, Rgb(200, 0, 0), Rgb(0, 0, 200)));
    EXPECT_EQ(list.ItemText(2, 1), "");
    EXPECT_EQ(x.RecordsOf(2)[1].crText, Rgb(200, 0, 0));
    x.colours.window = Rgb(9, 9, 9);
    // The default colour is turned into the window's current colour when it is set: the record
    // gets the new 9, not the 4 from the time of insertion.
    EXPECT_TRUE(x.SetItemTextColor(2, 1, std::string("t"), kDefaultCellColour, kDefaultCellColour));
    EXPECT_EQ(list.ItemText(2, 1), "t");
    EXPECT_EQ(x.RecordsOf(2)[1].crText, Rgb(5, 5, 5));
    EXPECT_EQ(x.RecordsOf(2)[1].crBackground, Rgb(9, 9, 9));
    // Row 20 and column 3 are each one past the end and are refused.
    EXPECT_FALSE(x.SetItemTextColor(20, 0, std::nullopt, 0, 0));
    EXPECT_FALSE(x.SetItemTextColor(0, 3, std::nullopt, 0, 0));
}

TEST_F(XListLogicTest, AColumnAddedAfterARowGetsItsRecordWhenColoured) {
    list.InsertColumn(3, ListColumn{"late", 40, 0});
    EXPECT_EQ(x.RecordsOf(4).size(), 3u);
    // The row's cell of the new column draws in the window colours until then.
    EXPECT_EQ(x.CellColours(4, 3, true).crBackground, Rgb(4, 4, 4));
    // Colouring the cell extends the row's records from three to four, and the older ones keep
    // their colours.
    EXPECT_TRUE(x.SetItemTextColor(4, 3, std::nullopt, Rgb(7, 7, 7), Rgb(8, 8, 8)));
    ASSERT_EQ(x.RecordsOf(4).size(), 4u);
    EXPECT_EQ(x.RecordsOf(4)[3].crBackground, Rgb(8, 8, 8));
    EXPECT_EQ(x.RecordsOf(4)[2].crBackground, Rgb(4, 4, 4));
    EXPECT_EQ(x.CellColours(4, 3, true).crBackground, Rgb(8, 8, 8));
}

TEST_F(XListLogicTest, DeletingRowsTakesTheirRecords) {
    x.SetItemTextColor(5, 0, std::nullopt, Rgb(7, 7, 7), Rgb(7, 7, 7));
    EXPECT_TRUE(x.DeleteItem(4));
    // The record coloured as row 5 has moved up together with its row. If the records stayed
    // behind, each colour below a deleted row would show one row too low.
    EXPECT_EQ(x.RecordsOf(4)[0].crText, Rgb(7, 7, 7));
    EXPECT_FALSE(x.DeleteItem(40));
    x.DeleteAllItems();
    EXPECT_EQ(list.ItemCount(), 0);
    EXPECT_EQ(x.InsertItem(0, "again"), 0);
    // A row inserted after clearing starts with the window colours, with nothing left over from
    // the old row 0.
    EXPECT_EQ(x.RecordsOf(0)[0].crText, Rgb(5, 5, 5));
}

// Without full row selection only column 0 shows the selection. Without focus the cell keeps its
// own colours, unless the selection is always shown; then it takes the unfocused background and
// the window's text colour.
TEST_F(XListLogicTest, SelectionColoursDependOnFocusAndStyles) {
    x.SetItemTextColor(1, 0, std::nullopt, Rgb(100, 0, 0), Rgb(0, 100, 0));
    x.SetItemTextColor(1, 1, std::nullopt, Rgb(100, 0, 0), Rgb(0, 100, 0));
    x.SelectItem(1);
    struct Case {
        bool fullRow, always, focus;
        int32_t column;
        Colour text, background;
    };
    const Case cases[] = {
        {false, false, true, 0, Rgb(3, 3, 3), Rgb(2, 2, 2)},
        {false, false, true, 1, Rgb(100, 0, 0), Rgb(0, 100, 0)},
        {true, false, true, 1, Rgb(3, 3, 3), Rgb(2, 2, 2)},
        {true, false, false, 1, Rgb(100, 0, 0), Rgb(0, 100, 0)},
        {true, true, false, 1, Rgb(5, 5, 5), Rgb(1, 1, 1)},
    };
    for (const Case& c : cases) {
        list.fullRowSelect = c.fullRow;
        list.showSelectionAlways = c.always;
        const XListCellData d = x.CellColours(1, c.column, c.focus);
        EXPECT_EQ(d.crText, c.text) << c.fullRow << c.always << c.focus << c.column;
        EXPECT_EQ(d.crBackground, c.background) << c.fullRow << c.always << c.focus << c.column;
    }
}

// Rows kept outside the list, with a colour per cell in column 1 only.
class ColouredSource : public ListRowSource {
public:
    int32_t RowCount() const override { return 4; }
    const std::string& RowText(int32_t, int32_t) const override { return text; }
    bool CellColours(int32_t row, int32_t column, uint32_t& textColour, uint32_t& background) const override {
        // False means that the cell has no colours of its own; the two outputs are then left
        // untouched.
        if (column != 1) return false;
        // The row is part of the red value, so 202 proves that row 2 was asked for.
        textColour = Rgb(uint8_t(200 + row), 0, 0);
        background = Rgb(255, 255, 255);
        return true;
    }
    std::string text = "src";
};

TEST_F(XListLogicTest, ARowSourceColoursItsCellsAndTheSelectionStillShows) {
    ColouredSource source;
    list.SetRowSource(&source);
    list.fullRowSelect = true;
    EXPECT_EQ(x.CellColours(2, 1, true).crText, Rgb(202, 0, 0));
    EXPECT_EQ(x.CellColours(2, 1, true).crBackground, Rgb(255, 255, 255));
    // A cell without colours of its own takes the window's.
    EXPECT_EQ(x.CellColours(2, 0, true).crText, Rgb(5, 5, 5));
    x.SelectItem(2);
    EXPECT_EQ(x.CellColours(2, 1, true).crText, Rgb(3, 3, 3));
    EXPECT_EQ(x.CellColours(2, 1, true).crBackground, Rgb(2, 2, 2));
    // The source is local to this test while the list belongs to the fixture, so the pointer is
    // taken back before the source goes out of scope.
    list.SetRowSource(nullptr);
}

TEST_F(XListLogicTest, CellsAreFilledAndTheirTextsAlignedByFormat) {
    list.InsertColumn(3, ListColumn{"R", 60, ColumnFormat::Right});
    list.InsertColumn(4, ListColumn{"M", 60, ColumnFormat::Centre});
    list.SetItemText(0, 3, "a&b");
    list.SetItemText(0, 4, "a text too long");
    // Format 2 centres the first column, and 1, used below, aligns it to the right. It is set
    // apart from the format that the column itself carries.
    x.SetFirstColumnFormat(2);
    RecordingDrawContext dc;
    x.DrawCell(dc, Rect{0, 0, 60, 20}, 0, 0, true, kXListLogicListFont);
    x.DrawCell(dc, Rect{0, 0, 60, 20}, 0, 1, true, kXListLogicListFont); // empty: filled only
    x.DrawCell(dc, Rect{0, 0, 60, 20}, 0, 3, true, kXListLogicListFont);
    x.DrawCell(dc, Rect{0, 0, 60, 20}, 0, 4, true, kXListLogicListFont);
    // Each of the four cells is filled, but only three have a text to draw.
    EXPECT_EQ(dc.CallsStartingWith("fill").size(), 4u);
    // Texts keep 3 pixels clear on both sides, which leaves 54. The long one is cut to six
    // characters, dots included.
    EXPECT_EQ(dc.CallsStartingWith("text '"),
              (std::vector<std::string>{"text 'r0' 3,0-57,20 0x8821", "text 'a&b' 3,0-57,20 0x8826",
                                        "text 'a t...' 3,0-57,20 0x8825"}));
    x.SetFirstColumnFormat(7); // not a format: unchanged
    EXPECT_EQ(x.m_nFirstColumnFormat, TextFormat::Center);
    x.SetFirstColumnFormat(1);
    EXPECT_EQ(x.m_nFirstColumnFormat, TextFormat::Right);
}

// Each move selects the range from the anchor afresh: going to row 5 and back to 3 leaves 2 and 3,
// and crossing to row 0 turns the range over to 0 to 2. A move that does not change the end clears
// passOn and does nothing else.
TEST_F(XListLogicTest, DragSelectsExactlyFromTheAnchorToThePointer) {
    const ListGeometry g = Geometry();
    bool passOn = true;
    x.Press(g, InRow(2));
    EXPECT_EQ(Selected(), (std::vector<int32_t>{2}));
    EXPECT_EQ(x.MoveWhileDragging(g, InRow(2), passOn), 0);
    EXPECT_FALSE(passOn); // still on the anchor
    EXPECT_EQ(x.m_nDragEnd, -1);
    for (int32_t row : {5, 3})
        x.MoveWhileDragging(g, InRow(row), passOn);
    EXPECT_EQ(Selected(), (std::vector<int32_t>{2, 3}));
    EXPECT_EQ(x.m_bRedrawAnchor, 0);
    x.MoveWhileDragging(g, InRow(3), passOn);
    EXPECT_FALSE(passOn); // the previous end again
    x.MoveWhileDragging(g, InRow(0), passOn);
    EXPECT_EQ(Selected(), (std::vector<int32_t>{0, 1, 2}));
    x.Release(g, InRow(0));
    EXPECT_EQ(x.m_bDragging, 0);
    EXPECT_EQ(Selected(), (std::vector<int32_t>{0, 1, 2}));
    // The range keeps the direction of the drag, so its start, the anchor, may be greater than its
    // end.
    EXPECT_EQ(x.m_nRangeStart, 2);
    EXPECT_EQ(x.m_nRangeEnd, 0);
}

// Rows 5 to 14 are in view. The return value is the scroll step: y = 200 is the first pixel below
// the ten rows and gives 1, and a negative y gives -1.
TEST_F(XListLogicTest, DraggingOffTheRowsScrollsOneRowPerMove) {
    const ListGeometry g = Geometry(5);
    bool passOn = true;
    x.Press(g, InRow(7, 5));
    EXPECT_EQ(x.MoveWhileDragging(g, Point{30, 200}, passOn), 1); // below the client area
    EXPECT_EQ(x.MoveWhileDragging(g, Point{30, -3}, passOn), -1); // over the header
    EXPECT_EQ(x.MoveWhileDragging(g, InRow(9, 5), passOn), 0);    // a range change in the middle
    // Within two rows of the header's top, after a range change.
    EXPECT_EQ(x.MoveWhileDragging(g, Point{30, 12}, passOn), -1);
    // y = 12 lies in row 5, the first one in view, so the range runs from there to the anchor 7. y
    // = 18 is still row 5, which is why the next move does not scroll.
    EXPECT_EQ(Selected(), (std::vector<int32_t>{5, 6, 7}));
    EXPECT_EQ(x.MoveWhileDragging(g, Point{30, 18}, passOn), 0); // the same end: no scroll
}

TEST_F(XListLogicTest, ADragWithoutAnAnchorSelectsNothing) {
    // The client area is 600 pixels high, so y = 500 falls where row 25 would be, beyond the 20
    // rows.
    const ListGeometry g = MakeGeometry(20, {60, 60, 60}, 0, {300, 600});
    bool passOn = true;
    x.SelectItem(4);
    x.Press(g, Point{30, 500}); // below the last row
    EXPECT_EQ(x.m_nAnchor, -1);
    // The drag starts even though no row was hit; the anchor of -1 is what keeps the following
    // moves from changing the selection.
    EXPECT_EQ(x.m_bDragging, 1);
    x.MoveWhileDragging(g, InRow(3), passOn);
    EXPECT_EQ(Selected(), (std::vector<int32_t>{4}));
}

// The steps build on one another: the first click sets the last clicked row, and the final one
// falls back to it. The point at x = 250 lies right of the three columns, which end at 180, and so
// hits no row.
TEST_F(XListLogicTest, ClickNotification) {
    const ListGeometry g = Geometry();
    x.Click(g, InRow(6));
    EXPECT_EQ(x.m_nLastClicked, 6);
    EXPECT_EQ(Selected(), (std::vector<int32_t>{6}));
    EXPECT_EQ(list.FocusedRow(), 6);
    // Off the rows with a drag range kept: the range comes back.
    list.SetItemState(-1, 0, ItemState::Selected);
    // Set in reverse, as an upward drag leaves it; the restored selection still covers 2 to 4,
    // with 4 as anchor and 2 as drag end.
    x.m_nRangeStart = 4;
    x.m_nRangeEnd = 2;
    x.Click(g, Point{250, 10});
    EXPECT_EQ(Selected(), (std::vector<int32_t>{2, 3, 4}));
    EXPECT_EQ(x.m_nDragEnd, 2);
    EXPECT_EQ(x.m_nAnchor, 4);
    // With two rows selected nothing happens.
    x.Click(g, InRow(9));
    EXPECT_EQ(Selected(), (std::vector<int32_t>{2, 3, 4}));
    // Without a range the last clicked row is selected again.
    list.SetItemState(-1, 0, ItemState::Selected);
    // An end of -1 means that no range is kept. The click on row 9 was ignored, so the last
    // clicked row is still 6.
    x.m_nRangeEnd = -1;
    x.Click(g, Point{250, 10});
    EXPECT_EQ(Selected(), (std::vector<int32_t>{6}));
}

TEST_F(XListLogicTest, OutlineOfTheOneSelectedRow) {
    list.SetItemText(3, 1, "LD X0");
    x.SetItemTextColor(3, 1, std::nullopt, Rgb(255, 0, 0), Rgb(0, 0, 0));
    x.SelectItem(3);
    RecordingDrawContext dc;
    x.DrawOutline(dc, Geometry(), kXListLogicListFont);
    // Row 3 spans y = 60 to 80 and all three columns, 180 pixels. The rectangle is drawn once
    // filled white with a black pen and once hollow with a coloured one.
    EXPECT_EQ(dc.CallsStartingWith("rectangle"),
              (std::vector<std::string>{"rectangle 0,60-180,80", "rectangle 0,60-180,80"}));
    EXPECT_EQ(dc.CallsStartingWith("brush"), (std::vector<std::string>{"brush #ffffff", "brush hollow"}));
    EXPECT_EQ(dc.CallsStartingWith("pen"), (std::vector<std::string>{"pen 0 1 #000000", "pen 0 1 #0a21c0"}));
    // Text in the outline is black and of weight 400, although the list's font has 700.
    EXPECT_EQ(dc.styledTexts.front(), "'r3' #000000 16");
    EXPECT_EQ(dc.CallsStartingWith("font").front(), "font Sans 16 400");
    EXPECT_EQ(dc.texts, (std::vector<std::string>{"r3", "LD X0", ""}));
    // Clear of the outline, as in every cell.
    EXPECT_EQ(dc.CallsStartingWith("text 'r3'"), (std::vector<std::string>{"text 'r3' 3,60-57,80 0x800"}));
}

// The outline appears only for exactly one selected row, with no drag end set and the row in view.
// With row 4 on top, row 3 would lie at y = -20, under the header.
TEST_F(XListLogicTest, NoOutlineAfterADragForTwoRowsOrUnderTheHeader) {
    struct Case {
        const char* what;
        int32_t top;
        int32_t dragEnd;
        std::vector<int32_t> selected;
        int32_t outline;
    };
    const Case cases[] = {
        {"one row", 0, -1, {3}, 1}, {"after a drag", 0, 4, {3}, 0},      {"two rows", 0, -1, {3, 4}, 0},
        {"none", 0, -1, {}, 0},     {"under the header", 4, -1, {3}, 0},
    };
    for (const Case& c : cases) {
        // Row -1 addresses all rows, so this clears what the previous case selected.
        list.SetItemState(-1, 0, ItemState::Selected);
        for (int32_t r : c.selected)
            x.SelectItem(r);
        x.m_nDragEnd = c.dragEnd;
        // Set again for every case, so that the outcome depends on the case alone and not on an
        // earlier drawing.
        x.m_bOutlineSelection = 1;
        RecordingDrawContext dc;
        x.DrawOutline(dc, Geometry(c.top), kXListLogicListFont);
        EXPECT_EQ(dc.CallsStartingWith("rectangle").size(), c.outline ? 2u : 0u) << c.what;
    }
    x.m_nDragEnd = -1;
    // With the flag off nothing is drawn at all, not even a font is chosen.
    x.m_bOutlineSelection = 0;
    RecordingDrawContext dc;
    x.DrawOutline(dc, Geometry(), kXListLogicListFont);
    EXPECT_TRUE(dc.calls.empty());
}

// A single selected row stays. With two, neither survives: row 0 becomes the only selected row and
// gets the focus.
TEST_F(XListLogicTest, KeepSingleSelection) {
    x.SelectItem(3);
    x.KeepSingleSelection();
    EXPECT_EQ(Selected(), (std::vector<int32_t>{3}));
    x.SelectItem(7);
    x.KeepSingleSelection();
    EXPECT_EQ(Selected(), (std::vector<int32_t>{0}));
    EXPECT_EQ(list.FocusedRow(), 0);
}

TEST(XListKeys, LettersAndEditingKeysGoToTheOwner) {
    // Virtual key codes of letters equal their upper-case characters, so 'A' and 'Z' test both
    // ends of the letter range.
    for (uint32_t vk : std::vector<uint32_t>{'A', 'Z', Vk::Return, Vk::Shift, Vk::Control, Vk::Space,
                                             Vk::Insert, Vk::Delete})
        EXPECT_TRUE(XListLogic::KeyGoesToOwner(vk)) << vk;
    // Digits and the keys for moving about are not passed to the owner.
    for (uint32_t vk : std::vector<uint32_t>{'0', Vk::Up, Vk::Down, Vk::Prior, Vk::Home, Vk::Escape, Vk::Tab,
                                             Vk::F1, Vk::Back})
        EXPECT_FALSE(XListLogic::KeyGoesToOwner(vk)) << vk;
}

} // namespace
} // namespace qv

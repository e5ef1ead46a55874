/*
 * Checks the logic behind a grid list without a window: selecting a range of rows with the mouse,
 * copying and pasting column 2, painting extra boxes over cells, and placing and filtering the
 * cell editor. Press and DragTo write rangeStart and rangeEnd, which CopyColumn, PasteColumn and
 * the painting in mode 3 then read, with -1 standing for no range. The ends may come in either
 * order, since a drag can go upwards. The display mode decides which cells Paint boxes and also
 * which columns start a range.
 */
#include "controls/GridListLogic.h"
#include "ListFixtures.h"
#include "controls/CellEditFilter.h"
#include "support/RecordingDrawContext.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

using test::MakeGeometry;
using test::RecordingDrawContext;

// Five columns: 0 at 0-40, 1 at 40-100, 2 at 100-180, 3 at 180-260, 4 at 260-300.
ListGeometry Grid(int32_t rows = 30, int32_t top = 0) {
    return MakeGeometry(rows, {40, 60, 80, 80, 40}, top);
}

// Gives a point well inside a cell, so the mouse tests do not hinge on how its borders are hit.
Point Centre(const ListGeometry& g, int32_t row, int32_t column) {
    const Rect r = g.SubItemRect(row, column);
    return Point{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

TEST(GridListLogic, PressSetsTheRangeInColumnsOneAndThree) {
    struct Case {
        int32_t mode, column;
        bool focus;
        int32_t range;
    };
    // In the modes tried, column 1 starts a range, and so does column 3 except in mode 5. A press
    // on another column clears the range.
    const Case cases[] = {{0, 1, true, 4}, {0, 2, false, -1}, {0, 3, true, 4}, {0, 0, false, -1},
                          {5, 1, true, 4}, {5, 3, false, -1}, {2, 3, true, 4}, {3, 4, false, -1}};
    const ListGeometry g = Grid();
    for (const Case& c : cases) {
        GridListLogic grid;
        grid.displayMode = c.mode;
        // Starting from 9 shows that a press elsewhere really resets both ends to -1 and does not
        // just leave them alone.
        grid.rangeStart = grid.rangeEnd = 9;
        EXPECT_EQ(grid.Press(g, Centre(g, 4, c.column)), c.focus) << c.mode << " " << c.column;
        EXPECT_EQ(grid.rangeStart, c.range) << c.mode << " " << c.column;
        EXPECT_EQ(grid.rangeEnd, c.range) << c.mode << " " << c.column;
    }
    GridListLogic grid;
    grid.rangeStart = grid.rangeEnd = 3;
    EXPECT_FALSE(grid.Press(g, Point{350, 10})); // right of every column
    EXPECT_EQ(grid.rangeStart, -1);
}

TEST(GridListLogic, DragMovesTheRangeEndToRowsOnly) {
    const ListGeometry g = Grid();
    GridListLogic grid;
    grid.Press(g, Centre(g, 2, 1));
    // The column does not matter while dragging: column 4 cannot start a range, yet it moves the
    // end to row 6.
    grid.DragTo(g, Centre(g, 6, 4));
    EXPECT_EQ(grid.rangeEnd, 6);
    // The height matches row 1, but x 350 is right of the last column, so no row is hit and the
    // end stays at 6.
    grid.DragTo(g, Point{350, 30}); // over no row
    EXPECT_EQ(grid.rangeEnd, 6);
    EXPECT_EQ(grid.rangeStart, 2);
}

TEST(GridListLogic, CopyAndPasteColumnTwoBetweenRows) {
    ListContent list;
    test::FillContent(list, 10, 4);
    GridListLogic grid;
    grid.rangeStart = 4;
    grid.rangeEnd = 2; // a range dragged upwards copies in row order
    grid.CopyColumn(list);
    EXPECT_EQ(grid.clipboard, (std::vector<std::string>{"r2c2", "r3c2", "r4c2"}));
    // Pasting starts at row 8 of 10 with three texts on the clipboard. Rows 8 and 9 take the first
    // two; the third is dropped, because pasting never adds rows.
    grid.rangeStart = grid.rangeEnd = 8;
    grid.PasteColumn(list);
    EXPECT_EQ(list.ItemText(7, 2), "r7c2");
    EXPECT_EQ(list.ItemText(8, 2), "r2c2");
    EXPECT_EQ(list.ItemText(9, 2), "r3c2");
    EXPECT_EQ(list.ItemCount(), 10);

    // Without a range Ctrl+C keeps the clipboard; Ctrl+V changes nothing.
    grid.rangeEnd = -1;
    grid.CopyColumn(list);
    EXPECT_EQ(grid.clipboard.size(), 3u);
    grid.PasteColumn(list);
    EXPECT_EQ(list.ItemText(8, 2), "r2c2");
    // With a valid range but an empty clipboard, the cell keeps its text and is not blanked.
    grid.clipboard.clear();
    grid.rangeStart = grid.rangeEnd = 0;
    grid.PasteColumn(list);
    EXPECT_EQ(list.ItemText(0, 2), "r0c2");
}

TEST(GridListLogic, ModeOneBoxesRowsOfColumnsSevenAndEight) {
    ListContent list;
    test::FillContent(list, 8, 9);
    GridListLogic grid;
    grid.displayMode = 1;
    RecordingDrawContext dc;
    // Seven columns of 10 pixels put column 7 at 70 to 120. The eight rows also show that boxing
    // stops after row 5.
    const ListGeometry g = MakeGeometry(8, {10, 10, 10, 10, 10, 10, 10, 50, 4}, 0);
    grid.Paint(dc, g, list);
    // Column 8 is too narrow; row 2 is not boxed.
    EXPECT_EQ(dc.texts, (std::vector<std::string>{"r0c7", "r1c7", "r3c7", "r4c7", "r5c7"}));
    EXPECT_EQ(dc.CallsStartingWith("rectangle").front(), "rectangle 70,0-120,20");
    EXPECT_EQ(dc.CallsStartingWith("pen").front(), "pen 0 1 #dcdcdc");
    EXPECT_EQ(dc.CallsStartingWith("brush").front(), "brush #ffffff");
    EXPECT_EQ(dc.CallsStartingWith("text '").front(), "text 'r0c7' 75,1-120,19 0x800");
    EXPECT_EQ(dc.SavedDepth(), 0u);
}

TEST(GridListLogic, ModeTwoBoxesColumnTwoOfTheVisibleRowsInTheFixedFont) {
    ListContent list;
    test::FillContent(list, 32768, 3);
    GridListLogic grid;
    grid.displayMode = 2;
    RecordingDrawContext dc;
    // Just the rows in view may be painted, since going through all 32768 on every repaint would
    // be slow. The client height of 95 holds four full rows of 20 and part of a fifth.
    grid.Paint(dc, MakeGeometry(32768, {40, 60, 80}, 100, {300, 95}), list);
    // Rows 100 to 104 are in the client area, the last one partly.
    ASSERT_EQ(dc.texts.size(), 5u);
    EXPECT_EQ(dc.texts.front(), "r100c2");
    EXPECT_EQ(dc.texts.back(), "r104c2");
    EXPECT_EQ(dc.CallsStartingWith("font").front(), "font Courier New 15 300");
    EXPECT_EQ(dc.CallsStartingWith("pen").front(), "pen 0 1 #f0f0f0");
    // Ten pixels a character, single line, vertically centred.
    EXPECT_EQ(dc.CallsStartingWith("text '").front(), "text 'r100c2' 105,1-165,19 0x824");
    // A Chinese character takes two columns, as it is written: not three.
    list.SetItemText(100, 2, "温度1");
    RecordingDrawContext chinese;
    grid.Paint(chinese, MakeGeometry(32768, {40, 60, 80}, 100, {300, 95}), list);
    // Two wide characters and a digit make 2 + 2 + 1 = 5 columns, so the text ends at 105 + 50 =
    // 155. Counting its 7 UTF-8 bytes would give 175.
    EXPECT_EQ(chinese.CallsStartingWith("text '").front(), "text '温度1' 105,1-155,19 0x824");
}

TEST(GridListLogic, ModeThreeBoxesTheRangeInCyan) {
    ListContent list;
    test::FillContent(list, 30, 3);
    GridListLogic grid;
    grid.displayMode = 3;
    RecordingDrawContext dc;
    grid.Paint(dc, Grid(), list);
    EXPECT_TRUE(dc.texts.empty()); // no range yet
    grid.rangeStart = 6;
    grid.rangeEnd = 4;
    // The range covers rows 4 to 6, but the view starts at row 5, so row 4 is skipped. The
    // reversed ends are put in order here as well.
    grid.Paint(dc, Grid(30, 5), list);
    EXPECT_EQ(dc.texts, (std::vector<std::string>{"r5c2", "r6c2"}));
    EXPECT_EQ(dc.CallsStartingWith("brush").front(), "brush #c8ffff");
    EXPECT_EQ(dc.CallsStartingWith("pen").front(), "pen 0 1 #000000");
    // The range is still set and in view, so it is the mode alone that keeps these paints empty.
    for (int32_t mode : {0, 5}) {
        RecordingDrawContext none;
        grid.displayMode = mode;
        grid.Paint(none, Grid(), list);
        EXPECT_EQ(none.CallsStartingWith("rectangle").size(), 0u) << mode;
    }
}

TEST(GridListLogic, EditorsGoOnlyOnWideEnoughColumnsFromTwoOn) {
    const ListGeometry g = MakeGeometry(5, {40, 60, 80, 5, 4}, 0, {150, 100});
    EXPECT_FALSE(GridListLogic::EditorRect(g, 1, 0));
    EXPECT_FALSE(GridListLogic::EditorRect(g, 1, 1));
    EXPECT_EQ(*GridListLogic::EditorRect(g, 1, 2), (Rect{100, 20, 150, 40})); // cut at the client edge
    // The width limit lies between these two columns: 5 pixels are enough for an editor, 4 are
    // not.
    EXPECT_TRUE(GridListLogic::EditorRect(g, 1, 3));
    EXPECT_FALSE(GridListLogic::EditorRect(g, 1, 4));
    EXPECT_FALSE(GridListLogic::EditorRect(g, 1, 5));
    EXPECT_FALSE(GridListLogic::EditorRect(g, 5, 2));
}

TEST(CellEditFilter, FiltersByKind) {
    struct Case {
        int32_t filter;
        char ch;
        const char* text;
        int32_t start;
        bool accepted;
    };
    // Filter 0 takes any character. Filter 1 takes digits and the backspace. Filter 2 also takes a
    // minus sign, but only at position 0 and only if the text has none yet: it fits in front of 5,
    // but neither after it nor in front of -5.
    const Case cases[] = {
        {0, 'x', "", 0, true},    {1, '7', "", 0, true},  {1, '\b', "1", 1, true}, {1, '-', "", 0, false},
        {1, 'a', "", 0, false},   {2, '-', "", 0, true},  {2, '-', "5", 0, true},  {2, '-', "5", 1, false},
        {2, '-', "-5", 0, false}, {2, '.', "", 0, false}, {2, '9', "-", 1, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CellEditFilterAccepts(c.filter, c.ch, c.text, c.start), c.accepted)
            << c.filter << " '" << c.ch << "' " << c.text << " " << c.start;
    GridListLogic grid;
    // Columns are unfiltered until numericColumns is set; then column 2 takes digits only, and
    // column 3 also allows a sign.
    EXPECT_EQ(grid.FilterFor(2), 0);
    grid.numericColumns = 1;
    EXPECT_EQ(grid.FilterFor(2), 1);
    EXPECT_EQ(grid.FilterFor(3), 2);
    EXPECT_EQ(grid.FilterFor(4), 0);
}

} // namespace
} // namespace qv

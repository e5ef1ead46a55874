/*
 * Checks two list helpers without a window. PaintListLogic is run against a RecordingDrawContext,
 * which turns drawing calls into strings, so the tests compare exact coordinates, colours and
 * order of calls. ColorListLogic wraps a ListContent and is checked through both its own nodes and
 * the list beneath it. Selection lives in the ListContent as item state, which is what the
 * painting, pressing and highlighting tests set or read.
 */
#include "ListFixtures.h"
#include "controls/ColorListLogic.h"
#include "controls/PaintListLogic.h"
#include "support/RecordingDrawContext.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

using test::MakeGeometry;
using test::RecordingDrawContext;

// Weight 700 on purpose: the selected row is expected in weight 400, which shows that painting
// does not just take over the list's font.
const Font kListFont{"Sans", 13, 700, false};

TEST(PaintListLogic, ColourSamplesOnlyInRowsThatHaveAColour) {
    ListContent list;
    test::FillContent(list, 10, 3);
    PaintListLogic paint;
    // Three colours for ten rows: the rows past the end of rowColours must get no sample.
    paint.rowColours = {Rgb(255, 0, 0), Rgb(0, 255, 0), Rgb(0, 0, 255)};
    RecordingDrawContext dc;
    paint.Paint(dc, MakeGeometry(10, {40, 60, 80}), list, kListFont);
    // Column 2 starts at 40 + 60 = 100 and ends at 180. The line stays 10 pixels inside both
    // edges, at the middle of each 20-pixel row.
    EXPECT_EQ(dc.CallsStartingWith("line"),
              (std::vector<std::string>{"line 110,10-170,10", "line 110,30-170,30", "line 110,50-170,50"}));
    EXPECT_EQ(dc.CallsStartingWith("pen"),
              (std::vector<std::string>{"pen 0 3 #ff0000", "pen 0 3 #00ff00", "pen 0 3 #0000ff"}));
    // The sample's background is the cell of row 0 (100,0 to 180,20) shrunk by 2 pixels on each
    // side.
    EXPECT_EQ(dc.CallsStartingWith("fill").front(), "fill 102,2-178,18 #ffffff");
    EXPECT_TRUE(dc.texts.empty()); // nothing selected, no cell text drawn
}

TEST(PaintListLogic, NarrowOrMissingColumnTwoGetsNoSamples) {
    ListContent list;
    test::FillContent(list, 3, 3);
    PaintListLogic paint;
    paint.rowColours = {Rgb(255, 0, 0)};
    // The first set has a column 2 too narrow for a sample, the second has no column 2 at all,
    // which must not be read past its end.
    for (const auto& widths : {std::vector<int32_t>{40, 60, 4}, std::vector<int32_t>{40, 60}}) {
        RecordingDrawContext dc;
        paint.Paint(dc, MakeGeometry(3, widths), list, kListFont);
        EXPECT_TRUE(dc.CallsStartingWith("line").empty());
    }
}

TEST(PaintListLogic, SelectedRowIsAFramedWhiteBoxWithoutColumnZero) {
    ListContent list;
    test::FillContent(list, 10, 3);
    // Wider than the 80-pixel cell, so it has to come back cut, with dots at its end.
    list.SetItemText(2, 2, "a text far too long for its cell");
    list.SetItemState(2, ItemState::Selected, ItemState::Selected);
    PaintListLogic paint;
    RecordingDrawContext dc;
    paint.Paint(dc, MakeGeometry(10, {40, 60, 80}), list, kListFont);
    // The box spans the full row from x 0, although the text of column 0 is not drawn over it.
    EXPECT_EQ(dc.CallsStartingWith("fill").front(), "fill 0,40-180,60 #ffffff");
    EXPECT_EQ(dc.CallsStartingWith("font").front(), "font Sans 13 400");
    EXPECT_EQ(dc.texts, (std::vector<std::string>{"r2c1", "a text ..."}));
    EXPECT_EQ(dc.CallsStartingWith("text '").front(), "text 'r2c1' 40,40-100,60 0x8825");
    // The frame's pen comes last, so the frame lies over the white fill and the texts.
    EXPECT_EQ(dc.CallsStartingWith("pen").back(), "pen 0 1 #0a21c0");
    EXPECT_EQ(dc.CallsStartingWith("rectangle"), (std::vector<std::string>{"rectangle 0,40-180,60"}));
}

TEST(PaintListLogic, ASelectedRowScrolledAboveIsNotRedrawn) {
    ListContent list;
    test::FillContent(list, 20, 3);
    list.SetItemState(1, ItemState::Selected, ItemState::Selected);
    PaintListLogic paint;
    paint.rowColours.assign(20, Rgb(9, 9, 9));
    RecordingDrawContext dc;
    // The first visible row is 3, so the selected row 1 is out of view and neither its box nor its
    // texts may appear.
    paint.Paint(dc, MakeGeometry(20, {40, 60, 80}, 3), list, kListFont);
    EXPECT_TRUE(dc.CallsStartingWith("rectangle").empty());
    EXPECT_TRUE(dc.texts.empty());
    EXPECT_EQ(dc.CallsStartingWith("line").size(), 10u); // rows 3 to 12
}

TEST(PaintListLogic, PressSelectsTheRowUnderIt) {
    ListContent list;
    test::FillContent(list, 5, 3);
    const ListGeometry g = MakeGeometry(5, {40, 60, 80});
    // Five rows of 20 pixels end at y 100, so y 150 hits no row and the press changes nothing.
    EXPECT_FALSE(PaintListLogic::Press(g, list, Point{20, 150})); // below the last row
    EXPECT_EQ(list.SelectedCount(), 0);
    EXPECT_TRUE(PaintListLogic::Press(g, list, Point{20, 45}));
    EXPECT_TRUE(PaintListLogic::Press(g, list, Point{20, 65}));
    EXPECT_EQ(list.SelectedCount(), 2); // other rows keep their state
    // From here a press clears the other rows first: two were selected, and only row 0 remains.
    list.singleSelection = true;
    PaintListLogic::Press(g, list, Point{20, 5});
    EXPECT_EQ(list.SelectedCount(), 1);
}

TEST(ColorListLogic, ItemDataIsKeptInTheItemsNode) {
    ListContent list;
    ColorListLogic color(list);
    EXPECT_EQ(color.InsertItem(ColorListItem{0, 0, "a", std::nullopt}), 0);
    // Inserting at 0 again pushes "a" down to row 1, so the nodes must move with their rows.
    EXPECT_EQ(color.InsertItem(ColorListItem{0, 0, "b", 7u}), 0);
    const ColorListItemNode* node = color.NodeOf(0);
    ASSERT_NE(node, nullptr);
    EXPECT_TRUE(node->hasData);
    EXPECT_EQ(node->data, 7u);
    // The list's own item data holds the address of the node, not the caller's value 7. Code that
    // reads ItemData directly gets a pointer.
    EXPECT_EQ(list.ItemData(0), reinterpret_cast<uintptr_t>(node));
    EXPECT_FALSE(color.NodeOf(1)->hasData);
    // Row 1 was inserted without data; setting some must also turn hasData on.
    EXPECT_TRUE(color.SetItem(ColorListItem{1, 0, std::string("a2"), 11u}));
    EXPECT_EQ(color.NodeOf(1)->data, 11u);
    EXPECT_TRUE(color.NodeOf(1)->hasData);
    EXPECT_EQ(list.ItemText(1, 0), "a2");
    EXPECT_EQ(color.InsertItem(ColorListItem{-1, 0, "x", 1u}), -1);
    // Deleting row 0 moves "a2" up, leaving a single row, so index 5 below is out of range and
    // yields null.
    EXPECT_TRUE(color.DeleteItem(0));
    EXPECT_EQ(list.ItemText(0, 0), "a2");
    EXPECT_EQ(color.NodeOf(5), nullptr);
}

TEST(ColorListLogic, SelectedRowsTakeTheHighlightColours) {
    ListContent list;
    ColorListLogic color(list);
    color.InsertItem(ColorListItem{0, 0, "a", std::nullopt});
    color.InsertItem(ColorListItem{1, 0, "b", std::nullopt});
    color.highlightText = Rgb(1, 2, 3);
    color.highlightBackground = Rgb(4, 5, 6);
    list.SetItemState(1, ItemState::Selected, ItemState::Selected);
    // The colours a cell would have without selection; row 0 must get them back unchanged.
    const ColorListLogic::CellColours own{Rgb(0, 0, 0), Rgb(255, 255, 255)};
    EXPECT_EQ(color.ColoursOf(0, own).background, Rgb(255, 255, 255));
    EXPECT_EQ(color.ColoursOf(1, own).background, Rgb(4, 5, 6));
    EXPECT_EQ(color.ColoursOf(1, own).text, Rgb(1, 2, 3));
}

} // namespace
} // namespace qv

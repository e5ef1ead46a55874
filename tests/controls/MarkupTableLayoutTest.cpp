// Tables of the mark-up renderer with fixed metrics: the help tip's table,
// borders, fixed and shared column widths, spans, nesting, unclosed tables,
// background fills and alignment.
#include "MarkupTestContext.h"
#include "controls/markup/CMarkupRenderer.h"
#include "controls/markup/ImageHandles.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

using test::MarkupTestContext;

class MarkupTables : public ::testing::Test {
protected:
    ~MarkupTables() override {
        if (icon) ReleaseImageHandle(icon);
    }
    Size Draw(const std::string& text, int32_t width = -1) {
        const Size size = renderer.MeasureText(dc, text);
        dc.Clear();
        renderer.DrawMeasuredText(dc, {0, 0, width < 0 ? size.cx : width, size.cy});
        return size;
    }
    Point At(const std::string& text) const {
        for (const auto& t : dc.texts)
            if (t.text == text) return t.at;
        ADD_FAILURE() << text << " was not drawn";
        return {-999, -999};
    }
    const MarkupTable& Table(size_t i) const { return renderer.Tables().at(i); }

    MarkupTestContext dc;
    CMarkupRenderer renderer;
    uint32_t icon = 0;
};

TEST_F(MarkupTables, TheHelpTipPutsTheIconAtItsOwnSizeBesideTheText) {
    icon = RegisterImageHandle(Image(32, 32, 0xFF808080));
    const Size size =
        Draw(Format("<table><tr><td><icon handle=0x%X></td><td>%s</td></tr></table>", icon, "Hello"));
    // Two pixels of padding around each cell, no border, no spacing, a pixel
    // between the columns.
    EXPECT_EQ(size, (Size{36 + 1 + 34 + 1, 36 + 1}));
    EXPECT_EQ(dc.Calls("image"), (std::vector<std::string>{"image 32x32 2,2-34,34 from 0,0-32,32 100"}));
    EXPECT_EQ(At("Hello"), (Point{39, 2}));
    EXPECT_TRUE(dc.Calls("polyline").empty());
}

// The right and bottom sides lie on the rectangles' right and bottom edges:
// a cell's in the pixel between the columns.
TEST_F(MarkupTables, ABorderFramesTheTableAndEveryCell) {
    EXPECT_EQ(Draw("<table border=1><tr><td>a</td><td>b</td></tr></table>"), (Size{28, 22}));
    EXPECT_EQ(
        dc.Calls("polyline"),
        (std::vector<std::string>{"polyline 0,21 0,0 28,0 #000000", "polyline 28,0 28,21 0,21 #000000",
                                  "polyline 1,20 1,1 13,1 #000000", "polyline 13,1 13,20 1,20 #000000",
                                  "polyline 14,20 14,1 27,1 #000000", "polyline 27,1 27,20 14,20 #000000"}));
    EXPECT_EQ(At("a"), (Point{4, 4}));
    EXPECT_EQ(At("b"), (Point{17, 4}));
}

TEST_F(MarkupTables, AWidthAttributeFixesItsColumnAndTheOthersShareTheRest) {
    Draw("<table><tr><td width=40>a</td><td>b</td><td>c</td></tr></table>", 100);
    EXPECT_EQ(Table(0).columnWidths, (std::vector<int32_t>{44, 27, 27}));
    EXPECT_EQ(Table(0).fixedColumns, (std::vector<bool>{true, false, false}));
    EXPECT_EQ(At("b").x, 47);
    EXPECT_EQ(At("c").x, 75);
}

TEST_F(MarkupTables, ASpanningCellWidensItsColumnsTheOddPixelToTheLast) {
    renderer.MeasureText(
        dc, "<table><tr><td colspan=2 width=61>x</td></tr><tr><td>a</td><td>b</td></tr></table>");
    EXPECT_EQ(Table(0).columnWidths, (std::vector<int32_t>{32, 33}));
    EXPECT_EQ(Table(0).fixedColumns, (std::vector<bool>{true, true}));
}

TEST_F(MarkupTables, RowSpansShareHeightTheOddPixelToTheFirstRow) {
    renderer.MeasureText(
        dc, "<table><tr><td rowspan=2 height=40>x</td><td>a</td></tr><tr><td>b</td></tr></table>");
    // 44 over rows of 17 and 17: 5 more each, the odd pixel to the first.
    EXPECT_EQ(Table(0).rowHeights, (std::vector<int32_t>{22, 22}));
    renderer.MeasureText(
        dc, "<table><tr><td rowspan=2 height=41>x</td><td>a</td></tr><tr><td>b</td></tr></table>");
    EXPECT_EQ(Table(0).rowHeights, (std::vector<int32_t>{23, 22}));
}

TEST_F(MarkupTables, BelowACellSpanningTwoByTwoOnlyItsFirstColumnIsCovered) {
    Draw("<table><tr><td rowspan=2 colspan=2>X</td><td>a</td></tr><tr><td>b</td><td>c</td></tr></table>");
    const MarkupTable& t = Table(0);
    EXPECT_TRUE(t.cells[0][1].IsCovered());
    EXPECT_TRUE(t.cells[1][0].IsCovered());
    EXPECT_FALSE(t.cells[1][1].IsCovered());
    // The lower row's first cell lands in the spanning cell's second column.
    EXPECT_EQ(At("X").x, 2);
    EXPECT_EQ(At("b").x, 3);
    EXPECT_EQ(At("c").x, 14);
}

TEST_F(MarkupTables, CellsBeyondTheColumnsFoundAreNotLaidOut) {
    Draw("<table><tr><td rowspan=2>A</td><td>B</td></tr><tr><td>C</td><td>D</td></tr></table>");
    EXPECT_EQ(Table(0).Columns(), 2);
    EXPECT_EQ(At("C").y, At("B").y + 17 + 1);
    for (const auto& t : dc.texts)
        EXPECT_NE(t.text, "D");
}

TEST_F(MarkupTables, AnUnclosedTableLeavesItsLastEightCharactersAsText) {
    Draw("<table><tr><td>a</td></tr>12345678");
    EXPECT_EQ(At("a"), (Point{2, 2}));
    EXPECT_EQ(At("12345678"), (Point{0, 17}));
}

TEST_F(MarkupTables, NestedTablesDrawInsideTheirCell) {
    EXPECT_EQ(Draw("<table border=1><tr><td><table border=1><tr><td>in</td></tr></table></td></tr></table>x"),
              (Size{29, 30 + 13}));
    EXPECT_EQ(renderer.Tables().size(), 2u);
    EXPECT_EQ(At("in"), (Point{8, 8}));
    EXPECT_EQ(dc.Calls("polyline").size(), 8u);
    EXPECT_EQ(At("x"), (Point{0, 29}));
}

TEST_F(MarkupTables, ACellColourFillsTheCell) {
    Draw("<table><tr><td bgcolor=red>a</td></tr></table>");
    EXPECT_EQ(dc.Calls("fill"), (std::vector<std::string>{"fill 0,0-11,17 #ff0000"}));
}

TEST_F(MarkupTables, AVerticalGradientRunsFromTheBackgroundToTheEndColour) {
    Draw("<table><tr><td bgcolor=red bgendcolor=blue bgeffect=vgradient>a</td></tr></table>");
    const auto fills = dc.Calls("fill");
    // 64 bands over 17 rows: the empty ones are skipped, one is left a row.
    ASSERT_EQ(fills.size(), 17u);
    EXPECT_EQ(fills.front(), "fill 0,0-11,1 #f3000b");
    EXPECT_EQ(fills.back(), "fill 0,16-11,17 #0300fb");
}

TEST_F(MarkupTables, ATableThatCannotGrowIsCentred) {
    Draw("<table align=center><tr><td width=10>a</td></tr></table>", 100);
    EXPECT_EQ(At("a").x, 47);
}

TEST_F(MarkupTables, RowsAndCellsKeepAtMostOnePixelOfBorder) {
    Draw("<table border=3><tr><td>a</td></tr></table>");
    // The table's 3-pixel frame, the cell's 1-pixel one.
    const auto lines = dc.Calls("polyline");
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "polyline 1,24 1,1 18,1 #000000");
    EXPECT_EQ(lines[2], "polyline 3,22 3,3 16,3 #000000");
}

// Effect 14 divides by a sixth of the width and a quarter of the height
// squared: a cell too small for its bevel is filled solid in its colour.
TEST_F(MarkupTables, AHardBumpTooSmallForItsBevelIsFilledSolid) {
    Draw("<table cellpadding=0><tr><td width=4 height=10 bgcolor=red bgeffect=hardbump></td></tr></table>");
    ASSERT_EQ(dc.images.size(), 1u);
    const Image& fill = dc.images[0];
    ASSERT_EQ(fill.GetSize(), (Size{4, 10}));
    for (int32_t y = 0; y < fill.Height(); ++y)
        for (int32_t x = 0; x < fill.Width(); ++x)
            EXPECT_EQ(fill.Pixel(x, y) & 0xFFFFFFu, PixelRgb(255, 0, 0)) << x << "," << y;
    // Wide enough, the same cell shows its bevel.
    Draw("<table cellpadding=0><tr><td width=40 height=10 bgcolor=red bgeffect=hardbump></td></tr></table>");
    ASSERT_EQ(dc.images.size(), 1u);
    EXPECT_NE(dc.images[0].Pixel(0, 5), dc.images[0].Pixel(20, 5));
}

} // namespace
} // namespace qv

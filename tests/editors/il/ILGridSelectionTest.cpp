/*
 * Exercises the selection state of the IL grid and the free function that picks the view's top
 * item, using plain item numbers instead of a grid control. A selection object holds the selected
 * set, the anchor and the range origin, while CBooleanProgram keeps the selected line. Storing,
 * refreshing and editing act on both, so the cases check both after a call.
 */
#include "editors/il/ILGridSelection.h"

#include "core/il/CBooleanProgram.h"

#include <gtest/gtest.h>

#include <set>

namespace qv {
namespace {

class ILGridSelectionTest : public ::testing::Test {
protected:
    CBooleanProgram program;
    ILGridSelection selection;
};

TEST_F(ILGridSelectionTest, StoringKeepsFirstAsAnchorAndLastInTheProgram) {
    // The anchor is the lowest item, not the one selected first: 4 goes in before 2.
    selection.Select(4);
    selection.Select(2);
    selection.Select(7);
    selection.StoreSelectedRow(program);
    EXPECT_EQ(selection.Anchor(), 2);
    EXPECT_EQ(program.selectedLine, 7);

    // With nothing selected the stored row keeps its value.
    selection.DeselectAll();
    selection.StoreSelectedRow(program);
    EXPECT_EQ(program.selectedLine, 7);
    EXPECT_EQ(selection.Anchor(), 2);
}

TEST_F(ILGridSelectionTest, RefreshSelectsTheAnchorClampedToTheGrid) {
    struct Case {
        int32_t anchor;
        int32_t firstItem;
        int32_t itemCount;
        int32_t selected;
    } cases[] = {
        {3, 0, 10, 3}, // anchor inside the grid
        {12, 0, 5, 4}, // grid got shorter: the last item
        {3, -1, 1, 0}, // emptied grid: the end item
    };
    for (const Case& c : cases) {
        ILGridSelection s;
        s.SetAnchor(c.anchor);
        // Starts from an origin other than -1, so the check below shows that the refresh cleared
        // it.
        s.SetRangeOrigin(2);
        EXPECT_EQ(s.RestoreSelectionAfterRefresh(program, c.firstItem, c.itemCount), c.selected);
        EXPECT_EQ(s.Selected(), std::set<int32_t>{c.selected}) << c.anchor;
        EXPECT_EQ(program.selectedLine, c.selected);
        EXPECT_EQ(s.RangeOrigin(), -1) << "one selected item ends a range";
    }
}

TEST_F(ILGridSelectionTest, SelectionAfterEditFollowsTheMode) {
    struct Case {
        int32_t mode;
        int32_t selected; // -1: none
    } cases[] = {{0, 5}, {2, 5}, {1, 6}, {3, -1}, {-1, -1}};
    for (const Case& c : cases) {
        ILGridSelection s;
        s.Select(1);
        s.Select(2);
        // No case selects 9, so finding it afterwards means the call left the stored line alone.
        program.selectedLine = 9;
        EXPECT_EQ(s.SelectItemAfterEdit(program, 5, c.mode, 10), c.selected) << c.mode;
        EXPECT_EQ(s.Selected().size(), c.selected == -1 ? 0u : 1u) << c.mode;
        EXPECT_EQ(program.selectedLine, c.selected == -1 ? 9 : c.selected) << c.mode;
    }
    // Items a rebuild removed are not left selected.
    ILGridSelection s;
    // Mode 1 asks for item 5 + 1 = 6, but six items end at 5.
    EXPECT_EQ(s.SelectItemAfterEdit(program, 5, 1, 6), -1);
}

TEST(ILGridScroll, ItemOutsideTheViewIsScrolledToTheTop) {
    // Top 0 with 10 visible shows items 0 to 9, so 9 moves nothing and 10 becomes the top.
    struct Case {
        int32_t item, top, visible, newTop;
    } cases[] = {{5, 0, 10, 0}, {9, 0, 10, 0}, {10, 0, 10, 10}, {2, 5, 10, 2}, {-1, 4, 10, 4}};
    for (const Case& c : cases)
        EXPECT_EQ(TopItemShowing(c.item, c.top, c.visible), c.newTop) << c.item << " " << c.top;
}

} // namespace
} // namespace qv

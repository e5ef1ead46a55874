/*
 * Checks the lookup from a program step number to the grid item that shows it, on a small grid
 * that mixes statements with comment items. The plain lookup can come back with -1, while the
 * locating variant falls back to the last item.
 */
#include "editors/il/ILStepLocate.h"

#include "FakeILGrid.h"

#include <gtest/gtest.h>

namespace qv::test {

// Steps 0 LD, 1 MOV (5 steps), 6 OUT, then the end line at 7.
FakeILGrid StepGrid() {
    FakeILGrid grid;
    grid.Add({"", "", "*block comment"})
        .Add({"0", "LD", "X000"})
        .Add({"1", "MOV", "D0", "D1"})
        .Add({"", "", ";D1=count"})
        .Add({"6", "OUT", "Y000"})
        .Add({"7", "END"});
    return grid;
}

// Step 3 lies between MOV at 1 and OUT at 6, so the search passes the comment item 3 and ends at
// item 4. Step -1 gives item 0, although that block comment has no step.
TEST(ILStepLocateTest, ItemOfStep) {
    const FakeILGrid grid = StepGrid();
    struct Case {
        int32_t step;
        int32_t item;
    } cases[] = {
        {0, 1},
        {1, 2},
        // Inside the multi-step MOV: the statement after it.
        {3, 4},
        {6, 4},
        {7, 5},
        {8, -1},
        {-1, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FindItemOfStep(grid, c.step), c.item) << c.step;
}

TEST(ILStepLocateTest, StepBeyondTheProgramSelectsTheLastItem) {
    const FakeILGrid grid = StepGrid();
    EXPECT_EQ(LocateItemOfStep(grid, 0), 1);
    EXPECT_EQ(LocateItemOfStep(grid, 500), 5);
    // An empty grid has no last item to fall back on, so even step 0 gives -1.
    EXPECT_EQ(LocateItemOfStep(FakeILGrid(), 0), -1);
}

} // namespace qv::test

// Find and replace in the ladder blocks of a chart: grid order from the
// cursor, continuing after the last hit, no wrap; replace loops that end;
// IL blocks and nodes without a ladder block left alone.
#include "core/sfc/SfcChartSearch.h"
#include "core/ladder/CLadderProgram.h"
#include "support/sfc/SfcTestSupport.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

// Builds the same small chart before each test and runs the device search, the instruction search
// and the single replace against it. The chart text names only the elements; the ladder contents
// that the tests look for are put in by BuildChart. A hit gives the row and column to pass to the
// next search, while the position inside the block stays with the block, so calls on one chart
// depend on those before them.
class SfcChartSearchTest : public test::SfcTestBase {
protected:
    // A failed ASSERT here makes the test framework skip the test body, so no test runs on a
    // half-built chart.
    void SetUp() override {
        ASSERT_TRUE(BuildChart(chart, "1: I0\n2: T0\n3: |\n4: S10\n5: T1\n6: |\n7: S11\n8: J0\n10: IL\n"));
    }
    // The block is dereferenced unchecked, so the cell must hold a ladder block.
    std::string BlockText(int32_t row, int32_t column) {
        std::string text;
        for (const std::string& line : test::DescribeRows(*chart.GetLadderBlockAt(row, column)))
            text += line + "\n";
        return text;
    }
    CSFCChart chart;
};

TEST_F(SfcChartSearchTest, DevicesAreFoundInGridOrderFromTheCursorWithoutWrapping) {
    struct Case {
        int32_t row, column;
        const char* device;
        bool down;
        int32_t hitRow; // 0: no hit
    };
    // M1 from row 1 gives row 5 although M1010 stands in row 4, so devices match whole and not by
    // prefix. M1000 stands in row 1: from row 7 it is found upwards only.
    const Case cases[] = {
        {1, 1, "M1010", true, 4}, {7, 1, "M1000", true, 0},   {7, 1, "M1000", false, 1},
        {1, 1, "M1", true, 5},    {4, 2, "M1", false, 2 * 0},
    };
    for (const Case& c : cases) {
        const auto hit = FindInSfcChart(chart, c.row, c.column, c.device, false, c.down);
        EXPECT_EQ(hit ? hit->row : 0, c.hitRow) << c.device << " from " << c.row;
    }
    // The hit stays as the block's cursor: the next search goes on after it.
    const auto first = FindInSfcChart(chart, 1, 1, "M1011", false, true);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->row, 7);
    EXPECT_FALSE(FindInSfcChart(chart, first->row, first->column, "M1011", false, true));
}

TEST_F(SfcChartSearchTest, InstructionSearchMovesOnFromCellToCell) {
    std::vector<int32_t> rows;
    int32_t row = 1, column = 1;
    while (const auto hit = FindInSfcChart(chart, row, column, "OUT", true, true)) {
        rows.push_back(hit->row);
        row = hit->row;
        column = hit->column;
        // Ends the test with a failure instead of hanging if a search returns the same cell again
        // and again.
        if (rows.size() > 10) break;
    }
    EXPECT_EQ(rows, (std::vector<int32_t>{1, 4, 7}));
    EXPECT_TRUE(FindInSfcChart(chart, 1, 1, "OUT M1010", true, true));
    EXPECT_FALSE(FindInSfcChart(chart, 1, 1, "OUT M1234", true, true));
}

TEST_F(SfcChartSearchTest, ReplaceAtTheCursorNeedsALadderBlockAndValidDevices) {
    // Rows 8, 10 and 3 hold a jump, an IL block and a line, none with a ladder block. Row 2 has
    // one, so there the device K0 decides.
    EXPECT_EQ(ReplaceDeviceAtSfcCursor(chart, 8, 1, "M0", "M2", false, nullptr), SfcReplace::CannotReplace);
    EXPECT_EQ(ReplaceDeviceAtSfcCursor(chart, 10, 1, "M0", "M2", false, nullptr), SfcReplace::CannotReplace);
    EXPECT_EQ(ReplaceDeviceAtSfcCursor(chart, 3, 1, "M0", "M2", false, nullptr), SfcReplace::CannotReplace);
    EXPECT_EQ(ReplaceDeviceAtSfcCursor(chart, 2, 1, "K0", "M2", false, nullptr), SfcReplace::InvalidDevice);
    // The search puts the block's cursor on M0, which the replace then acts on. The second replace
    // finds M2 there and refuses.
    const auto hit = FindInSfcChart(chart, 1, 1, "M0", false, true);
    ASSERT_TRUE(hit);
    EXPECT_EQ(ReplaceDeviceAtSfcCursor(chart, hit->row, hit->column, "M0", "M2", false, nullptr),
              SfcReplace::Done);
    EXPECT_NE(BlockText(2, 1).find("M2"), std::string::npos);
    EXPECT_EQ(ReplaceDeviceAtSfcCursor(chart, hit->row, hit->column, "M0", "M2", false, nullptr),
              SfcReplace::CannotReplace);
}

} // namespace
} // namespace qv

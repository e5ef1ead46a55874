// The structure checks of a chart: exact results and error slots.
#include "support/sfc/SfcTestPrograms.h"

#include "tests/support/sfc/SfcChartText.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

using test::ChartFromText;

// Every transition gets a condition, so that only the structure decides.
void GiveConditions(CSFCChart& chart) {
    // The condition check looks at networkRanges, so one entry {0, 0} is enough and no ladder rows
    // are needed. Each transition must already carry a ladder block, because the pointer is used
    // unchecked.
    for (CSFCRow* row : chart.Rows())
        for (const auto& element : row->Elements())
            if (element->kind == SfcKind::Transition)
                element->GetLadderBlock()->networkRanges.push_back({0, 0});
}

// A parallel divergence starts in the last branch column of a selection
// divergence and converges below the selection convergence, further left.
const char* kParallelLeavesSelection = "1: I0\n2: T0\n3: |\n4: S10\n"
                                       "5: s< s>v\n"
                                       "6: T1 T2\n"
                                       "7: S11 S12\n"
                                       "8: | T3\n"
                                       "9: | p< p>v\n"
                                       "10: | S13 S14\n"
                                       "11: T4 | |\n"
                                       "12: s</1 s>^ |\n"
                                       "13: S15 | |\n"
                                       "14: | | |\n"
                                       "15: p</1 p^ p>^\n"
                                       "16: T5\n"
                                       "17: J0\n";
// The same with the two kinds of structure swapped.
const char* kSelectionLeavesParallel = "1: I0\n2: T0\n3: |\n4: S10\n"
                                       "5: p< p>v\n"
                                       "6: T1 T2\n"
                                       "7: S11 S12\n"
                                       "8: | T3\n"
                                       "9: | s< s>v\n"
                                       "10: | S13 S14\n"
                                       "11: T4 | |\n"
                                       "12: p</1 p>^ |\n"
                                       "13: S15 | |\n"
                                       "14: | | |\n"
                                       "15: s</1 s^ s>^\n"
                                       "16: T5\n"
                                       "17: J0\n";
// A closed selection: the divergence in row 5 and the convergence in row 9 both span columns 1 and
// 2. The pairing test relies on these being the only two branch lines, which makes them records 0
// and 1.
const char* kSelection = "1: I0\n2: T0\n3: |\n4: S10\n"
                         "5: s< s>v\n"
                         "6: T1 T2\n"
                         "7: S11 S12\n"
                         "8: T3 T4\n"
                         "9: s</1 s>^\n"
                         "10: S13\n";

TEST(SfcChecks, StructureCheckResults) {
    // Result and slot are independent. A chart can be accepted with a code left in the slot, and a
    // broken line is refused with the slot still empty. In the two gap cases the same code 2 is
    // set in row 7, but the gap in column 2 gives result 0 and the gap in column 1 gives result 1.
    const struct {
        const char* name;
        const char* chart;
        int32_t result;
        SfcErrorSlot slot;
    } cases[] = {
        {"plain sequence", "1: I0\n2: T0\n3: |\n4: S10\n5: T1\n6: |\n7: J0\n", 1, {}},
        {"selection", kSelection, 1, {}},
        {"no initial step at the top: accepted", "1: S10\n2: T0\n3: |\n4: s< s>v\n", 1, {2, 1, 1}},
        {"parallel leaves selection", kParallelLeavesSelection, 0, {9, 9, 2}},
        {"selection leaves parallel", kSelectionLeavesParallel, 0, {12, 9, 2}},
        {"gap in the end column",
         "1: I0\n2: T0\n3: |\n4: S10\n5: s< s>v\n6: T1 T2\n7: S11\n8: T3 T4\n9: s</1 s>^\n",
         0,
         {2, 7, 2}},
        {"gap in the start column only: accepted with code 2",
         "1: I0\n2: T0\n3: |\n4: S10\n5: s< s>v\n6: T1 T2\n7: . S12\n8: T3 T4\n9: s</1 s>^\n",
         1,
         {2, 7, 1}},
        {"broken line", "1: I0\n2: T0\n3: |\n4: S10\n5: s< . s>v\n", 0, {}},
        {"stray piece", "1: I0\n2: T0\n3: |\n4: S10\n5: sv\n", 0, {}},
        {"convergence without divergence", "1: I0\n2: T0 T1\n3: s</1 s>^\n4: S10\n", 0, {}},
    };
    for (const auto& c : cases) {
        // Each case needs a new chart, since the slot is compared whole and a code left by an
        // earlier case would show up in it.
        CSFCChart chart;
        ASSERT_TRUE(ChartFromText(chart, c.chart)) << c.name;
        GiveConditions(chart);
        EXPECT_EQ(chart.CheckBranchStructure(), c.result) << c.name;
        EXPECT_EQ(chart.errorSlot, c.slot) << c.name << ": " << chart.errorSlot.code << " at "
                                           << chart.errorSlot.row << "," << chart.errorSlot.column;
    }
}

TEST(SfcChecks, InitialStepAndConditions) {
    CSFCChart chart;
    // Nothing stands in rows 1 to 3, so the slot names row 4, the first cell in use, and not the
    // row where the initial step is missing.
    ASSERT_TRUE(ChartFromText(chart, "4: S10\n5: T0\n6: |\n"));
    EXPECT_EQ(chart.CheckInitialStep(), 0);
    EXPECT_EQ(chart.errorSlot, (SfcErrorSlot{2, 4, 1}));

    CSFCChart empty;
    // An empty chart fails as well; having nothing to check does not count as a pass.
    EXPECT_EQ(empty.CheckInitialStep(), 0);

    CSFCChart conditions;
    ASSERT_TRUE(ChartFromText(conditions, "1: I0\n2: T0\n3: |\n4: S10\n5: s< s>v\n6: T1 T2\n"));
    GiveConditions(conditions);
    // Only the right one of the two transitions loses its condition, so column 2 in the slot shows
    // that the check names the exact cell.
    conditions.GetLadderBlockAt(6, 2)->networkRanges.clear();
    EXPECT_EQ(conditions.CheckTransitionConditions(), 0);
    EXPECT_EQ(conditions.errorSlot, (SfcErrorSlot{2, 6, 2}));
    // A condition made from statements holds a network.
    ASSERT_TRUE(test::FillLadderBlock(*conditions.GetLadderBlockAt(6, 2), {"LD X000", "TRAN"}));
    // The failed check above left its code in the slot. It is cleared by hand so that the last
    // comparison shows what the successful check leaves.
    conditions.errorSlot = {};
    EXPECT_EQ(conditions.CheckTransitionConditions(), 1);
    EXPECT_EQ(conditions.errorSlot, SfcErrorSlot{});
}

TEST(SfcChecks, BranchRecords) {
    CSFCChart chart;
    // Row 5 holds two lines: columns 1 to 3 and, after the gap in column 4, columns 5 to 8.
    // Together with row 9 that makes three records, ordered by row and then by column.
    ASSERT_TRUE(ChartFromText(chart, "1: I0\n5: s< sv s>v . p</1 p- p^ p>^\n9: s</1 s>^\n"));
    ASSERT_EQ(chart.BuildBranchRecords(), 1);
    ASSERT_EQ(chart.branchRecords.size(), 3u);
    const SFCBranchRecord& first = chart.branchRecords[0];
    EXPECT_EQ(first.branchKind, SfcBranch::SelectionDivergence);
    EXPECT_EQ(first.row, 5);
    // Only middle pieces with a branch attached are listed. The ends have fields of their own, and
    // the plain piece in column 6 of the second line is left out of its list, which holds just 7.
    EXPECT_EQ(first.joinedColumns, std::vector<int32_t>{2});
    EXPECT_EQ(first.startColumn, 1);
    EXPECT_EQ(first.endColumn, 3);
    EXPECT_EQ(chart.branchRecords[1].branchKind, SfcBranch::ParallelConvergence);
    EXPECT_EQ(chart.branchRecords[1].joinedColumns, std::vector<int32_t>{7});
    EXPECT_EQ(chart.branchRecords[1].endColumn, 8);
    EXPECT_EQ(chart.branchRecords[2].branchKind, SfcBranch::SelectionConvergence);

    // A broken line ends the build: no record for it nor for later rows.
    CSFCChart broken;
    // The empty column 2 breaks the line between its left and right end.
    ASSERT_TRUE(ChartFromText(broken, "1: I0\n5: s< . s>v\n9: s</1 s>^\n"));
    EXPECT_EQ(broken.BuildBranchRecords(), 0);
    EXPECT_TRUE(broken.branchRecords.empty());
    // Pairing fails too and no slot is filled, so the return value is all that tells a caller
    // about the broken line.
    EXPECT_EQ(broken.PairBranches(), 0);
    EXPECT_EQ(broken.errorSlot, SfcErrorSlot{});

    // The first row is never scanned.
    CSFCChart top;
    // The line itself is well formed, so the missing record comes from its row alone.
    ASSERT_TRUE(ChartFromText(top, "1: s< s>v\n"));
    EXPECT_EQ(top.BuildBranchRecords(), 1);
    EXPECT_TRUE(top.branchRecords.empty());
}

TEST(SfcChecks, PairsAndPartners) {
    CSFCChart chart;
    ASSERT_TRUE(ChartFromText(chart, kSelection));
    // The order matters: pairing works on the records of the build, and the nesting check on the
    // partners found by the pairing.
    ASSERT_EQ(chart.BuildBranchRecords(), 1);
    ASSERT_EQ(chart.PairBranches(), 1);
    // Partners are indices into branchRecords, not row numbers: record 0 is the line of row 5,
    // record 1 the line of row 9, and each names the other.
    EXPECT_EQ(chart.branchRecords[0].partners, std::vector<int32_t>{1});
    EXPECT_EQ(chart.branchRecords[1].partners, std::vector<int32_t>{0});
    EXPECT_EQ(chart.CheckBranchNesting(), 1);
}

TEST(SfcChecks, ChartWithoutLinePiecesPassesTheBranchChecks) {
    CSFCChart chart;
    // Steps, transitions, vertical lines and block nodes give the branch checks nothing to work
    // on. All three calls must then return 1, or a plain sequence could not pass.
    ASSERT_TRUE(ChartFromText(chart, "1: I0\n2: T0\n3: |\n4: S10\n5: T1\n6: |\n7: E0\n10: LAD\n13: IL\n"));
    EXPECT_EQ(chart.BuildBranchRecords(), 1);
    EXPECT_EQ(chart.PairBranches(), 1);
    EXPECT_EQ(chart.CheckBranchNesting(), 1);
}

} // namespace
} // namespace qv

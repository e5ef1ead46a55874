/*
 * Checks the three lists that divide a ladder program into networks while its rows are edited.
 * compiledNetworks holds networks with their step numbers, networkRanges holds networks that are
 * not compiled, and rowGroups covers the rows of both plus the trailing row. Each edit has to keep
 * them in step: a network whose content changes moves from the compiled list to the ranges, and
 * the entries behind an inserted or removed row are shifted. Links, start connectors and comments
 * decide where one group ends and the next begins. Tests fill the network lists after building the
 * rows, then compare them after one edit.
 */
#include "core/ladder/CLadderProgram.h"
#include "support/LadderEdits.h"
#include "support/LadderInvariants.h"
#include "support/LadderNetworks.h"
#include "support/LadderRowText.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

using test::BuildRows;
using test::Compiled;
using test::CompiledRanges;
using LadderNetworkListsRanges = std::vector<RowRange>;

constexpr const char* kLadderNetworkListsEmpty = ". . . . . . . . . . .";
// This rung and the empty row both have 11 cells, so no edit has to widen a row just to make the
// widths agree.
constexpr const char* kRung = ". X:X0 - - - - - - - - (:Y0";
constexpr const char* kLinkedRung = ". X:X0| - - - - - - - - (:Y0"; // a link at the right edge of column 0

TEST(LadderNetworkLists, QueriesFindTheEntryThatHoldsARow) {
    CLadderProgram program;
    BuildRows(program, {"*c", kRung, kRung, kRung, kRung, kLadderNetworkListsEmpty});
    // The lists do not overlap: row 2 is compiled, so FindNetworkOfRow gives -1 for it while
    // FindCompiledNetworkOfRow finds entry 0.
    program.networkRanges = {{0, 1}, {3, 4}};
    program.compiledNetworks = {Compiled(2, 2)};
    EXPECT_EQ(program.FindNetworkOfRow(1), 0);
    EXPECT_EQ(program.FindNetworkOfRow(2), -1);
    EXPECT_EQ(program.FindNetworkOfRow(4), 1);
    EXPECT_EQ(program.FindCompiledNetworkOfRow(2), 0);
    EXPECT_EQ(program.FindCompiledNetworkOfRow(5), -1);
    // The entry starts at row 0, but that is a comment, so the first normal row is 1.
    EXPECT_EQ(program.GetNetworkFirstRow(0), 1);
    // An index past the end of the list gives -1, as does a negative group index further down.
    EXPECT_EQ(program.GetNetworkFirstRow(7), -1);
    EXPECT_EQ(program.GetCompiledNetworkFirstRow(0), 2);
    EXPECT_EQ(program.GetFirstNormalRow(), 1);
    EXPECT_EQ(program.GetGroupFirstNormalRow(0), 1);
    EXPECT_EQ(program.GetGroupFirstNormalRow(-1), -1);
}

TEST(LadderNetworkLists, FindNetworkAfterRow) {
    CLadderProgram program;
    program.networkRanges = {{0, 2}, {8, 9}};
    // The result is an index into networkRanges, not a row: entry 1 starts at row 8, behind row 5.
    // Entry 0 ends before it and is passed over.
    EXPECT_EQ(program.FindNetworkAfterRow(5, 6), 1);
    program.networkRanges = {{3, 4}};
    EXPECT_EQ(program.FindNetworkAfterRow(0, 1), 0);
    program.networkRanges = {{0, 2}};
    EXPECT_EQ(program.FindNetworkAfterRow(5, 6), -1);
    program.networkRanges.clear();
    EXPECT_EQ(program.FindNetworkAfterRow(5, 6), -1);
}

TEST(LadderNetworkLists, GroupMaxColumnsMeasuresTheWidestNormalRow) {
    CLadderProgram program;
    BuildRows(program, {"*c", ". X:X0| . . . . . . . . .", ". . . . . . . . . . . . .", kLadderNetworkListsEmpty});
    ASSERT_EQ(program.rowGroups, (LadderNetworkListsRanges{{0, 2}, {3, 3}}));
    // The width includes the label cell. Row 2 sets it with 13 cells, and the comment row is not
    // measured.
    EXPECT_EQ(program.GetGroupMaxColumns(0), 13);
    // The call also leaves the rows of the measured group in these two fields.
    EXPECT_EQ(program.measuredGroupFirstRow, 0);
    EXPECT_EQ(program.measuredGroupLastRow, 2);
    // A group that does not exist gives -3, not the -1 of the row queries.
    EXPECT_EQ(program.GetGroupMaxColumns(5), -3);
}

TEST(LadderNetworkLists, RebuildRowGroupsFromTheCompiledNetworks) {
    CLadderProgram program;
    // No rows are built for these networks, so the groups can come from this list alone. One more
    // group is added behind the last network for the trailing row; with an empty list that group
    // is {0, 0}.
    program.compiledNetworks = {Compiled(0, 2), Compiled(3, 5)};
    program.RebuildRowGroups();
    EXPECT_EQ(program.rowGroups, (LadderNetworkListsRanges{{0, 2}, {3, 5}, {6, 6}}));
    program.compiledNetworks.clear();
    program.RebuildRowGroups();
    EXPECT_EQ(program.rowGroups, (LadderNetworkListsRanges{{0, 0}}));
}

TEST(LadderNetworkLists, GroupsDerivedFromTheRows) {
    // The start connector in column 0 makes the row a continuation. The rungs above it in these
    // cases end in a coil, so grouping goes by the start connector and does not ask for an end
    // connector.
    constexpr const char* kContinued = ". >:000 - - - - - - - - (:Y1";
    struct Case {
        const char* what;
        std::vector<std::string> rows;
        LadderNetworkListsRanges groups;
    };
    // An output comment lets a continuation through and a block comment stops it: a rung, <o and a
    // continuation give {0, 2}, while a rung, *c and a continuation give {0, 0} and {1, 2}. A
    // continuation in row 0 has nothing above it and simply starts a group.
    const Case cases[] = {
        {"no rows", {}, {}},
        {"one group per rung", {kRung, kRung, kLadderNetworkListsEmpty}, {{0, 0}, {1, 1}, {2, 2}}},
        {"comment rows head the rung below", {"*c", "<o", kRung, "*d", kRung}, {{0, 2}, {3, 4}}},
        {"comment rows at the end", {kRung, "*c", "<o"}, {{0, 0}, {1, 2}}},
        {"a link joins the row below", {kLinkedRung, kRung, kRung}, {{0, 1}, {2, 2}}},
        {"a link reaches over an output comment", {kLinkedRung, "<o", kRung, kRung}, {{0, 2}, {3, 3}}},
        {"linked rows one after another", {kLinkedRung, kLinkedRung, kLinkedRung, kRung}, {{0, 3}}},
        {"a connector goes on from the group above", {kRung, kContinued, kRung}, {{0, 1}, {2, 2}}},
        {"past its output comments", {kRung, "<o", kContinued, kRung}, {{0, 2}, {3, 3}}},
        {"not past a block comment", {kRung, "*c", kContinued}, {{0, 0}, {1, 2}}},
        {"continuations in a row", {kRung, kContinued, kContinued, kRung}, {{0, 2}, {3, 3}}},
        {"a first group that continues takes the next one",
         {kContinued, kContinued, kRung, kContinued},
         {{0, 1}, {2, 3}}},
    };
    for (const Case& c : cases) {
        CLadderProgram program;
        // Building the rows also derives rowGroups, so no further call is needed before the
        // comparison.
        BuildRows(program, c.rows);
        EXPECT_EQ(program.rowGroups, c.groups) << c.what;
    }
}

TEST(LadderNetworkLists, TypingIntoTheLastRowStartsANetworkOfItsOwn) {
    CLadderProgram program;
    BuildRows(program, {kLinkedRung, kLinkedRung, kLinkedRung, kLinkedRung, kRung, kLadderNetworkListsEmpty});
    program.compiledNetworks = {Compiled(0, 4)};
    // Row 5 is the trailing row. The new row takes its place as a network of its own, the empty
    // row moves on to 6, and the compiled network in rows 0 to 4 is not touched.
    ASSERT_EQ(program.InsertRow(5), 1);
    EXPECT_EQ(CompiledRanges(program), (LadderNetworkListsRanges{{0, 4}}));
    EXPECT_EQ(program.networkRanges, (LadderNetworkListsRanges{{5, 5}}));
    EXPECT_EQ(program.rowGroups, (LadderNetworkListsRanges{{0, 4}, {5, 5}, {6, 6}}));
    EXPECT_LADDER_CONSISTENT(program);
}

TEST(LadderNetworkLists, RowInsertedInsideACompiledNetworkSplitsItByTheLinkAbove) {
    struct Case {
        const char* row1;
        LadderNetworkListsRanges stored;
    };
    // With a link on row 1 the new row 2 goes with the rows above it, giving {0, 2} and {3, 5}.
    // Without one it goes with the rows below, giving {0, 1} and {2, 5}.
    for (const Case& c : {Case{kLinkedRung, {{0, 2}, {3, 5}}}, Case{kRung, {{0, 1}, {2, 5}}}}) {
        CLadderProgram program;
        BuildRows(program, {kLinkedRung, c.row1, kLinkedRung, kLinkedRung, kRung, kLadderNetworkListsEmpty});
        program.compiledNetworks = {Compiled(0, 4)};
        // Set by hand so that both cases start from one group. Derived from the rows, the case
        // without a link on row 1 would already be split there.
        program.rowGroups = {{0, 4}, {5, 5}};
        ASSERT_EQ(program.InsertRow(2), 1);
        EXPECT_TRUE(program.compiledNetworks.empty());
        EXPECT_EQ(program.networkRanges, c.stored) << c.row1;
        // The groups are the stored ranges plus the trailing row at 6.
        EXPECT_EQ(program.rowGroups, (c.stored == LadderNetworkListsRanges{{0, 2}, {3, 5}} ? LadderNetworkListsRanges{{0, 2}, {3, 5}, {6, 6}}
                                                                         : LadderNetworkListsRanges{{0, 1}, {2, 5}, {6, 6}}));
        EXPECT_LADDER_CONSISTENT(program);
    }
}

TEST(LadderNetworkLists, BlockCommentInsideACompiledNetworkUncompilesIt) {
    CLadderProgram program;
    BuildRows(program, {kRung, kRung, kRung, kLinkedRung, kLinkedRung, kLinkedRung, kRung, kLadderNetworkListsEmpty});
    program.compiledNetworks = {Compiled(0, 0), Compiled(1, 1), Compiled(2, 2), Compiled(3, 6)};
    // The comment does not split the network, because the link of row 4 reaches over it. The range
    // grows from rows 3 to 6 to rows 3 to 7, and the three networks before it stay compiled.
    ASSERT_EQ(program.InsertBlockCommentAtRow(5, "inside"), 1);
    EXPECT_EQ(CompiledRanges(program), (LadderNetworkListsRanges{{0, 0}, {1, 1}, {2, 2}}));
    EXPECT_EQ(program.networkRanges, (LadderNetworkListsRanges{{3, 7}}));
    EXPECT_EQ(program.rowGroups, (LadderNetworkListsRanges{{0, 0}, {1, 1}, {2, 2}, {3, 7}, {8, 8}}));
    EXPECT_LADDER_CONSISTENT(program);
}

TEST(LadderNetworkLists, NewRowBeforeACompiledNetworkLeavesItCompiled) {
    CLadderProgram program;
    BuildRows(program, {kRung, kLinkedRung, kRung, kLadderNetworkListsEmpty});
    program.compiledNetworks = {Compiled(0, 0, 0, 2), Compiled(1, 2, 3, 8)};
    // Row 1 is the first row of the second network, so the new row lands before that network and
    // not inside it. The network moves to rows 2 to 3 and stays compiled.
    ASSERT_EQ(program.InsertRow(1), 1);
    EXPECT_EQ(CompiledRanges(program), (LadderNetworkListsRanges{{0, 0}, {2, 3}}));
    EXPECT_EQ(program.networkRanges, (LadderNetworkListsRanges{{1, 1}}));
    EXPECT_EQ(program.rowGroups, (LadderNetworkListsRanges{{0, 0}, {1, 1}, {2, 3}, {4, 4}}));
    EXPECT_LADDER_CONSISTENT(program);
}

TEST(LadderNetworkLists, LinkOnTheLastRowOfAGroupJoinsTheNextGroup) {
    CLadderProgram program;
    BuildRows(program, {kLinkedRung, kRung, kLinkedRung, kLinkedRung, kRung, kLadderNetworkListsEmpty});
    program.compiledNetworks = {Compiled(0, 1), Compiled(2, 4)};
    ASSERT_EQ(program.rowGroups, (LadderNetworkListsRanges{{0, 1}, {2, 4}, {5, 5}}));
    // Row 1 ends the first group, so a link there leads into row 2. Both compiled entries give way
    // to one range over all five rows.
    test::EditSetLink(program, 1, 0);
    EXPECT_EQ(program.rowGroups, (LadderNetworkListsRanges{{0, 4}, {5, 5}}));
    EXPECT_TRUE(program.compiledNetworks.empty());
    EXPECT_EQ(program.networkRanges, (LadderNetworkListsRanges{{0, 4}}));
    EXPECT_LADDER_CONSISTENT(program);
}

TEST(LadderNetworkLists, LinkRemovedSplitsUnlessTheRowBelowContinues) {
    struct Case {
        const char* row1;
        LadderNetworkListsRanges groups;
    };
    // With this row below, the start connector still ties row 1 to row 0 after the link is gone,
    // so the group stays whole. It is uncompiled all the same.
    const char* continued = ". >:000| - - - - - - - - (:Y1";
    for (const Case& c : {Case{kLinkedRung, {{0, 0}, {1, 3}, {4, 4}}}, Case{continued, {{0, 3}, {4, 4}}}}) {
        CLadderProgram program;
        BuildRows(program, {kLinkedRung, c.row1, kLinkedRung, kRung, kLadderNetworkListsEmpty});
        program.compiledNetworks = {Compiled(0, 3)};
        ASSERT_EQ(program.rowGroups, (LadderNetworkListsRanges{{0, 3}, {4, 4}}));
        test::EditClearLink(program, 0, 0);
        EXPECT_EQ(program.rowGroups, c.groups) << c.row1;
        EXPECT_TRUE(program.compiledNetworks.empty());
        // The trailing row has a group but no network entry, so the last group is left off the
        // expected ranges.
        LadderNetworkListsRanges stored(c.groups.begin(), c.groups.end() - 1);
        EXPECT_EQ(program.networkRanges, stored);
        EXPECT_LADDER_CONSISTENT(program);
    }
}

TEST(LadderNetworkLists, LinkRemovedFromTheLastRowOfACompiledNetworkKeepsItCompiled) {
    // The link of row 1 led out of the network [0, 1] into the empty row.
    CLadderProgram program;
    BuildRows(program, {kLinkedRung, kLinkedRung, kLadderNetworkListsEmpty});
    program.compiledNetworks = {Compiled(0, 1, 0, 5)};
    // Set by hand, since grouping derived from the rows would follow the link of row 1 and take in
    // row 2.
    program.rowGroups = {{0, 1}, {2, 2}};
    // Nothing inside rows 0 to 1 changes, so the entry must keep its steps 0 to 5 as well as its
    // place in the compiled list.
    test::EditClearLink(program, 1, 0);
    ASSERT_EQ(program.compiledNetworks.size(), 1u);
    EXPECT_EQ(program.compiledNetworks[0], Compiled(0, 1, 0, 5));
    EXPECT_TRUE(program.networkRanges.empty());
    EXPECT_EQ(program.rowGroups, (LadderNetworkListsRanges{{0, 1}, {2, 2}}));
    EXPECT_LADDER_CONSISTENT(program);
}

TEST(LadderNetworkLists, CellEditUncompilesItsNetworkOnly) {
    CLadderProgram program;
    BuildRows(program, {kRung, kLinkedRung, kRung, kLadderNetworkListsEmpty});
    program.compiledNetworks = {Compiled(0, 0), Compiled(1, 2)};
    // Row 2 is the second row of the network in rows 1 to 2; that whole network is uncompiled, not
    // the edited row alone.
    test::EditPlaceContact(program, 2, 1, "X7");
    EXPECT_EQ(CompiledRanges(program), (LadderNetworkListsRanges{{0, 0}}));
    EXPECT_EQ(program.networkRanges, (LadderNetworkListsRanges{{1, 2}}));
    EXPECT_LADDER_CONSISTENT(program);
}

TEST(LadderNetworkLists, StartConnectorJoinsTheNetworkAboveAndClearingItSplitsAgain) {
    CLadderProgram program;
    BuildRows(program, {". X:X0 - - - - - - - - >:000", ". X:X1 - - - - - - - - (:Y1", kLadderNetworkListsEmpty});
    // One network is compiled and the other is not, so the join has to take an entry out of each
    // list and store a single range.
    program.compiledNetworks = {Compiled(0, 0)};
    program.networkRanges = {{1, 1}};
    test::EditSetStartConnector(program, 1, "000");
    EXPECT_EQ(program.rowGroups, (LadderNetworkListsRanges{{0, 1}, {2, 2}}));
    EXPECT_TRUE(program.compiledNetworks.empty());
    EXPECT_EQ(program.networkRanges, (LadderNetworkListsRanges{{0, 1}}));
    EXPECT_LADDER_CONSISTENT(program);

    test::EditClearStartConnector(program, 1);
    EXPECT_EQ(program.rowGroups, (LadderNetworkListsRanges{{0, 0}, {1, 1}, {2, 2}}));
    // Splitting does not bring back the compiled entry: both halves stay in the ranges.
    EXPECT_EQ(program.networkRanges, (LadderNetworkListsRanges{{0, 0}, {1, 1}}));
    EXPECT_LADDER_CONSISTENT(program);
}

TEST(LadderNetworkLists, RemovingAFirstRowThatContinuesJoinsTheNetworkAbove) {
    CLadderProgram program;
    BuildRows(program, {". X:X0 - - - - - - - - >:000", "*c", ". >:000 - - - - - - - - (:Y1", kLadderNetworkListsEmpty});
    // The block comment in row 1 keeps the continuation in row 2 apart from row 0, so the networks
    // start out separate.
    program.networkRanges = {{0, 0}, {1, 2}};
    program.rowGroups = {{0, 0}, {1, 2}, {3, 3}};
    // With the comment gone the continuation is right below row 0 and joins it, so the two entries
    // become one.
    ASSERT_EQ(program.RemoveRowAt(1), 1);
    EXPECT_EQ(program.networkRanges, (LadderNetworkListsRanges{{0, 1}}));
    EXPECT_EQ(program.rowGroups, (LadderNetworkListsRanges{{0, 1}, {2, 2}}));
    EXPECT_LADDER_CONSISTENT(program);
}

TEST(LadderNetworkLists, RemovingAMiddleRowSplitsTheNetwork) {
    CLadderProgram program;
    BuildRows(program, {kLinkedRung, kLinkedRung, kRung, kLadderNetworkListsEmpty});
    program.compiledNetworks = {Compiled(0, 2)};
    ASSERT_EQ(program.DeleteRow(1), 1); // clears the links of row 0
    EXPECT_TRUE(program.compiledNetworks.empty());
    // The old row 2 is now row 1. It does not join row 0, whose link was cleared along with the
    // deleted row.
    EXPECT_EQ(program.networkRanges, (LadderNetworkListsRanges{{0, 0}, {1, 1}}));
    EXPECT_EQ(program.rowGroups, (LadderNetworkListsRanges{{0, 0}, {1, 1}, {2, 2}}));
    EXPECT_LADDER_CONSISTENT(program);
}

TEST(LadderNetworkLists, DeletingAOneRowCompiledNetworkMovesTheLaterSteps) {
    CLadderProgram program;
    BuildRows(program, {kRung, kRung, kRung, kLadderNetworkListsEmpty});
    program.compiledNetworks = {Compiled(0, 0, 0, 2), Compiled(1, 1, 3, 5), Compiled(2, 2, 6, 9)};
    // The deleted network held steps 3 to 5, which is three steps. The last network therefore
    // moves from steps 6 to 9 down to 3 to 6, and from row 2 to row 1.
    ASSERT_EQ(program.DeleteRow(1), 1);
    ASSERT_EQ(program.compiledNetworks.size(), 2u);
    EXPECT_EQ(program.compiledNetworks[0], Compiled(0, 0, 0, 2));
    EXPECT_EQ(program.compiledNetworks[1], Compiled(1, 1, 3, 6));
    EXPECT_LADDER_CONSISTENT(program);
}

TEST(LadderNetworkLists, RemovingARowOutsideEveryNetworkStillMovesTheLaterOnes) {
    CLadderProgram program;
    BuildRows(program, {kRung, kLadderNetworkListsEmpty, kRung, kLadderNetworkListsEmpty});
    // Row 1 is in neither entry, so no network changes its content and only the rows of the second
    // entry move up.
    program.networkRanges = {{0, 0}, {2, 2}};
    ASSERT_EQ(program.RemoveRowAt(1), 1);
    EXPECT_EQ(program.networkRanges, (LadderNetworkListsRanges{{0, 0}, {1, 1}}));
    EXPECT_LADDER_CONSISTENT(program);
}

TEST(LadderNetworkLists, CommentEditUncompilesTheNetwork) {
    CLadderProgram program;
    BuildRows(program, {"*c", kRung, kLadderNetworkListsEmpty});
    program.compiledNetworks = {Compiled(0, 1)};
    // The edited row is the comment itself; it lies inside the compiled network, so the network is
    // uncompiled although no cell changed.
    EXPECT_EQ(program.UpdateNetworkAfterEdit(0, RowEdit::BlockComment), 1);
    EXPECT_TRUE(program.compiledNetworks.empty());
    EXPECT_EQ(program.networkRanges, (LadderNetworkListsRanges{{0, 1}}));
    // Row 9 is not in the program, so there is nothing to update and the call gives 0.
    EXPECT_EQ(program.UpdateNetworkAfterEdit(9, RowEdit::CellsOrLinks), 0);
}

} // namespace
} // namespace qv

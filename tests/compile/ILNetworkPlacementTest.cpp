// The fourth pass alone: the cell grids of the networks in the row-text form
// of tests/support (label column first; '|' after a cell is the link at its
// right edge).
#include "ILToLadderTestSupport.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

using test::ConverterRun;
using test::DescribeBlockRows;
using ILNetworkPlacementLines = std::vector<std::string>;

// Runs IL lines through four passes and compares the cells placed for each network with a text
// picture of its rows. The table covers contacts, coils, boxes, branches, comments and SFC blocks.
// The tests after it look at what the pictures do not show: the layout pair, the end columns of
// nodes, one leaf placed by a direct call, and the inputs for which placement fails. In the
// pictures a standalone row has eleven cells, the label column and ten more, while a network in an
// SFC block normally has six.
struct GridCase {
    const char* name;
    ILNetworkPlacementLines lines;
    std::vector<ILNetworkPlacementLines> blockRows; // per block
    // These defaults suit a standalone program, so only the SFC cases need to name a kind and a
    // block type.
    LadderProgramKind kind = ProgramStandalone;
    int32_t sfcBlockType = 0;
};

class NetworkPlacement : public ::testing::TestWithParam<GridCase> {};

TEST_P(NetworkPlacement, GivesTheCells) {
    const GridCase& c = GetParam();
    // Kind and block type go in with the lines because the column count depends on them: five
    // columns for a network in the SFC cases here and ten otherwise.
    ConverterRun run(c.lines, c.kind, c.sfcBlockType);
    // Placement works on widths and column counts, so the first three passes have to run before
    // it. The result is 1 also for a network marked as not drawable, as the last case of the table
    // needs.
    ASSERT_EQ(run.RunPasses(4), 1);
    std::vector<ILNetworkPlacementLines> rows;
    for (const auto& block : run.converter.blocks)
        rows.push_back(DescribeBlockRows(*block));
    // Comparing the nested lists checks the number of blocks, the number of rows in each and every
    // cell at once.
    EXPECT_EQ(rows, c.blockRows);
}

// A box ends in the last column and lines fill the gap before it. MOV K1 D0 takes three cells,
// columns 7 to 9, which leaves six line cells after the contact in column 0. With K123456789 the
// operand needs a second cell, so the box begins in column 6 and only five line cells remain. In
// the ORB case X2 is one column wide under a branch of two, so one line cell carries it to the
// link at the right edge of X1.
INSTANTIATE_TEST_SUITE_P(
    Cases, NetworkPlacement,
    ::testing::Values(
        GridCase{"contact and coil", {"LD X0", "OUT Y0"}, {{". X:X0 - - - - - - - - (:Y0"}}},
        GridCase{"contact forms",
                 {"LDI X0", "ANDP X1", "ANDF X2", "INV", "OUT Y0"},
                 {{". /:X0 ^:X1 v:X2 I - - - - - (:Y0"}}},
        GridCase{"two coils on one condition",
                 {"LD X0", "OUT Y0", "OUT Y1"},
                 {{". X:X0| - - - - - - - - (:Y0", ". . - - - - - - - - (:Y1"}}},
        GridCase{"parallel contact",
                 {"LD X0", "OR X1", "OUT Y0"},
                 {{". X:X0| - - - - - - - - (:Y0", ". X:X1 . . . . . . . . ."}}},
        GridCase{"the narrower branch right-aligned and stretched",
                 {"LD X0", "AND X1", "LD X2", "ORB", "OUT Y0"},
                 {{". X:X0 X:X1| - - - - - - - (:Y0", ". X:X2 - . . . . . . . ."}}},
        GridCase{
            "ANB in series", {"LD X0", "LD X1", "ANB", "OUTI Y0"}, {{". X:X0 X:X1 - - - - - - - (/:Y0"}}},
        GridCase{"going on after an output",
                 {"LD X0", "OUT Y0", "AND X1", "OUT Y1"},
                 {{". X:X0| - - - - - - - - (:Y0", ". . X:X1 - - - - - - - (:Y1"}}},
        GridCase{"branch point popped",
                 {"LD X0", "MPS", "AND X1", "OUT Y0", "MPP", "AND X2", "OUT Y1"},
                 {{". X:X0| X:X1 - - - - - - - (:Y0", ". . X:X2 - - - - - - - (:Y1"}}},
        GridCase{"branch point read and popped",
                 {"LD X0", "MPS", "AND X1", "OUT Y0", "MRD", "AND X2", "OUT Y1", "MPP", "AND X3", "OUT Y2"},
                 {{". X:X0| X:X1 - - - - - - - (:Y0", ". .| X:X2 - - - - - - - (:Y1",
                   ". . X:X3 - - - - - - - (:Y2"}}},
        GridCase{"comparison contact", {"LD= D0 K10", "OUT Y0"}, {{". =:=#3 c:D0 C:K10 - - - - - - (:Y0"}}},
        GridCase{"32-bit comparison in series",
                 {"LD X0", "DAND>= D0 K10", "OUT Y0"},
                 {{". X:X0 =:D>=#3 c:D0 C:K10 - - - - - (:Y0"}}},
        GridCase{"box right-aligned to the last column",
                 {"LD X0", "MOV K1 D0"},
                 {{". X:X0 - - - - - - B:MOV#3 b:K1 E:D0"}}},
        GridCase{"a long operand takes two cells",
                 {"LD X0", "DMOV K123456789 D10"},
                 {{". X:X0 - - - - - B:DMOV#4 b:K123456789 b: E:D10"}}},
        GridCase{"ASC text and its comment",
                 {"LD X0", "ASC AB<DEFGH D20", "<text"},
                 {{"<text", ". X:X0 - - - - - - B:ASC#3 b:AB<DEFGH E:D20"}}},
        GridCase{
            "END and FEND", {"FEND", "END"}, {{". - - - - - - - - - S:FEND"}, {". - - - - - - - - - END"}}},
        GridCase{"a coil's statement comment",
                 {"LD X0", "OUT Y0", "<lamp"},
                 {{"<lamp", ". X:X0 - - - - - - - - (:Y0"}}},
        GridCase{"a box's statement comment",
                 {"LD X0", "SET M0", "<latch"},
                 {{"<latch", ". X:X0 - - - - - - - B:SET#2 E:M0"}}},
        GridCase{"label and network comments",
                 {"*a", "*b", "P1", "LD X0", "OUT Y0"},
                 {{"*a", "*b", "L:P1 X:X0 - - - - - - - - (:Y0"}}},
        GridCase{"label blocks in an SFC block keep eleven cells",
                 {"P0", "P1", "LD X0", "OUT Y0"},
                 {{"L:P0 . . . . . . . . . ."}, {"L:P1 X:X0 - - - (:Y0"}},
                 ProgramSfcBlock,
                 2},
        GridCase{"branch point on the rail of an SFC action",
                 {"MPS", "AND X1", "OUT Y0", "MPP", "AND X2", "OUT Y1"},
                 {{". -| X:X1 - - (:Y0", ". . X:X2 - - (:Y1"}},
                 ProgramSfcBlock,
                 2},
        GridCase{"after STL the output stands on the rail",
                 {"STL S20", "OUT Y0", "LD X0", "SET S21"},
                 {{". - - - - - - - - B:STL#2 E:S20"},
                  {". - - - - - - - - - (:Y0"},
                  {". X:X0 - - - - - - - B:SET#2 E:S21"}}},
        GridCase{"a network that cannot be drawn still gets its cells",
                 {"LD X0", "P1", "OUT Y0"},
                 {{". X:X0 - - - - - - - - (:Y0"}}}),
    [](const auto& info) {
        // Names that differ only in blanks or signs would turn into the same test name, which the
        // framework does not accept, so case names must differ in their letters or digits.
        std::string name = info.param.name;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

TEST(NetworkPlacementDetails, LayoutPairAndEnds) {
    ConverterRun run({"LD X0", "OUT Y0"});
    ASSERT_EQ(run.RunPasses(4), 1);
    ASSERT_EQ(run.converter.layoutPairs.size(), 1u);
    // Columns count from 0 without the label column, so 9 is the last of ten. The pair's row is 1
    // although the coil's only row has index 0.
    EXPECT_EQ(run.converter.layoutPairs[0].column, 9);
    EXPECT_EQ(run.converter.layoutPairs[0].row, 1);
    const LogicNode& contact = run.Block(0).nodes[0];
    EXPECT_EQ(contact.startColumn, 0);
    // The end column is the one after the node: start 0 plus width 1.
    EXPECT_EQ(contact.endColumn, 1);
}

// An inverter leaf three columns wide, placed at column 2: the element and
// lines to the end of its width.
TEST(NetworkPlacementDetails, ALeafFillsItsWidth) {
    // No pass runs here, so the test supplies by hand what they would have set: the program, the
    // block's column count and the leaf's width.
    CLadderProgram program;
    CBooleanToLadder converter;
    converter.program = &program;
    NetworkBlock block;
    block.columns = 10;
    LogicNode leaf;
    leaf.width = 3;
    // The last two arguments are the column and the row, both counted from 0.
    ASSERT_TRUE(converter.PlaceToken(block, leaf, "`~INV", 2, 0));
    EXPECT_EQ(DescribeBlockRows(block), (ILNetworkPlacementLines{". . . I - - . . . . ."}));
    // Start column 2 plus width 3 gives 5, the first column after the leaf. The end row, in
    // contrast, is the row the leaf stands in.
    EXPECT_EQ(leaf.endColumn, 5);
    EXPECT_EQ(leaf.endRow, 0);
    // GetCellAt does not count the label column: index 2 is the fourth cell in the picture above.
    EXPECT_EQ(block.blockRows[0]->GetCellAt(2)->text, "INV");
}

// A read or pop branch needs a branch point and, above it, the row holding
// the branched condition: without them the placement fails.
TEST(NetworkPlacementDetails, ABranchWithoutItsBranchPointFailsThePlacement) {
    // MPS and MPP with nothing between: the popped branch is the only root.
    ConverterRun noPair({"LD X0", "MPS", "MPP", "OUT Y0"});
    // The first three passes accept this list, so the failure belongs to placement alone. That is
    // why the fourth pass is called directly below.
    EXPECT_EQ(noPair.RunPasses(3), 1);
    // The pass as a whole answers 0 here; this is not the per-block failed flag, with which the
    // pass still answers 1.
    EXPECT_EQ(noPair.converter.PlaceNetworks(), 0);

    // A branch point left open by an earlier network does not serve: the
    // scan for the condition would pass row 0.
    ConverterRun leftOver({"LD X0", "MPS", "AND X1", "OUT Y0", "LD X2", "MPS", "MPP", "OUT Y2"});
    EXPECT_EQ(leftOver.RunPasses(3), 1);
    // Makes sure that LD X2 really opened a second network. Otherwise the open branch point would
    // belong to the same network and the test would show something else.
    ASSERT_EQ(leftOver.converter.blocks.size(), 2u);
    EXPECT_EQ(leftOver.converter.PlaceNetworks(), 0);
}

} // namespace
} // namespace qv

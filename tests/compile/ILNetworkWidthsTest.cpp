// The third pass alone: node widths and the column count of each network.
#include "ILToLadderTestSupport.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

using test::ConverterRun;
using ILNetworkWidthsLines = std::vector<std::string>;
using Ints = std::vector<int32_t>;

std::vector<int32_t> Widths(const NetworkBlock& block) {
    std::vector<int32_t> out;
    for (const LogicNode& node : block.nodes)
        out.push_back(node.width);
    return out;
}

TEST(NetworkWidths, TokenWidth) {
    struct Case {
        const char* token;
        int32_t width;
    };
    const Case cases[] = {
        {"`X0", 1},
        {"?FEND", 1},
        {"?MOV K1 D0", 3},
        {"`-= D0 K10", 3},
        {"`-D>= D0 K10", 3},
        {"?MOV K1 D0<a comment with blanks", 3},
        {"`-< D0 K5<comment", 4},      // a comparison token stays whole
        {"?DMOV K123456789 D10", 4},   // 9 to 16 characters take two columns
        {"?MOV K1234567 D0", 3},       // 8 take one
        {"?ABCDEFGHI D0", 3},          // so does a mnemonic, after its marker
        {"?ASC AB CD EF D20", 3},      // the 8-character text is one word
        {"?ASC AB<DEFGH D20<text", 3}, // its comment begins from position 14
        {"?SET  M0", 2},               // an empty word takes nothing
        {"?END<comment", 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CBooleanToLadder::TokenWidth(c.token), c.width) << c.token;
}

TEST(NetworkWidths, ANetworkTakesAtLeastTheProgramsColumns) {
    ConverterRun own({"LD X0", "LD X1", "ORB", "OUT Y0"});
    ASSERT_EQ(own.RunPasses(3), 1);
    EXPECT_EQ(own.Block(0).columns, 10);
    // The tree itself is two columns wide; the output branch ends in the last.
    EXPECT_EQ(Widths(own.Block(0)), (Ints{1, 1, 1, 1, 10}));

    ConverterRun sfc({"LD X0", "LD X1", "ORB", "OUT Y0"}, ProgramSfcBlock, 2);
    ASSERT_EQ(sfc.RunPasses(3), 1);
    EXPECT_EQ(sfc.Block(0).columns, 5);

    ILNetworkWidthsLines wide = {"LD X0"};
    for (int i = 1; i <= 10; ++i)
        wide.push_back("AND X" + std::to_string(i));
    wide.push_back("OUT Y0");
    ConverterRun twelve(wide);
    ASSERT_EQ(twelve.RunPasses(3), 1);
    EXPECT_EQ(twelve.Block(0).columns, 12);

    ConverterRun compare({"LD= D0 K10", "OUT Y0"});
    ASSERT_EQ(compare.RunPasses(3), 1);
    EXPECT_EQ(compare.Block(0).nodes[0].width, 3);
}

TEST(NetworkWidths, TheNarrowerParallelBranchIsStretched) {
    // (X0 & X1) | ((X2 & X3) & X4): the upper branch takes three columns,
    // X1 two of them.
    ConverterRun run({"LD X0", "AND X1", "LD X2", "AND X3", "AND X4", "ORB", "OUT Y0"});
    ASSERT_EQ(run.RunPasses(3), 1);
    const NetworkBlock& block = run.Block(0);
    ASSERT_EQ(test::DumpNode(block.nodes[8]), "[2] | [7]");
    EXPECT_EQ(Widths(block), (Ints{1, 2, 3, 1, 1, 2, 1, 3, 3, 1, 10}));

    ConverterRun single({"LD X0", "AND X1", "AND X2", "OR X3", "OUT Y0"});
    ASSERT_EQ(single.RunPasses(3), 1);
    EXPECT_EQ(single.Block(0).nodes[5].width, 3); // X3 under a series of three
}

TEST(NetworkWidths, ContinuationsAndBranches) {
    // The continuation after the outputs' condition adds the condition.
    ConverterRun run({"LD X0", "AND X1", "OUT Y0", "AND X2", "OUT Y1"});
    ASSERT_EQ(run.RunPasses(3), 1);
    EXPECT_EQ(Widths(run.Block(0)), (Ints{1, 1, 2, 1, 10, 1, 3, 1, 10}));

    ConverterRun branch({"LD X0", "AND X1", "MPS", "AND X2", "OUT Y0", "MPP", "OUT Y1"});
    ASSERT_EQ(branch.RunPasses(3), 1);
    // The popped branch is as wide as the condition MPS saved.
    ASSERT_EQ(test::DumpNode(branch.Block(0).nodes[8]), "^{2}");
    EXPECT_EQ(branch.Block(0).nodes[8].width, 2);
}

TEST(NetworkWidths, AnUnmeasurableRootFailsItsNetwork) {
    ConverterRun run({"LD X0", "OUT Y0"});
    ASSERT_EQ(run.RunPasses(2), 1);
    NetworkBlock& block = run.Block(0);
    block.nodes[0] = LogicNode{}; // the condition an empty node
    ASSERT_EQ(run.converter.MeasureNetworks(), 1);
    EXPECT_EQ(block.failed, 1);
    EXPECT_EQ(block.columns, 10);
    EXPECT_EQ(block.nodes[0].width, -1);
}

} // namespace
} // namespace qv

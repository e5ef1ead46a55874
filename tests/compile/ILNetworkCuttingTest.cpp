// The first pass alone: where networks begin and end, their steps, and the
// statement comments moved onto their statements.
#include "ILToLadderTestSupport.h"
#include "compile/ILStatementClass.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

using test::BlockRanges;
using test::ConverterRun;
using test::FailedFlags;
using ILNetworkCuttingLines = std::vector<std::string>;
using Ranges = std::vector<RowRange>;
using Flags = std::vector<int32_t>;

// One row of the table. Blocks are row ranges with both ends included, and failed holds one flag
// for each block. The result of the pass is separate from the flags: a block can fail while the
// pass still answers 1.
struct CutCase {
    const char* name;
    ILNetworkCuttingLines lines;
    // The ranges follow one another without gaps, so comments, labels and NOPs also belong to some
    // block.
    Ranges blocks;
    Flags failed;
    int32_t result = 1;
};

class NetworkCutting : public ::testing::TestWithParam<CutCase> {};

TEST_P(NetworkCutting, GivesTheBlocks) {
    const CutCase& c = GetParam();
    ConverterRun run(c.lines);
    EXPECT_EQ(run.converter.SplitNetworks(), c.result);
    EXPECT_EQ(BlockRanges(run.converter), c.blocks);
    EXPECT_EQ(FailedFlags(run.converter), c.failed);
    // The pass leaves its stacks empty.
    EXPECT_TRUE(run.converter.nodes.empty());
    EXPECT_TRUE(run.converter.operandStack.empty());
    EXPECT_TRUE(run.converter.mpsStack.empty());
    EXPECT_TRUE(run.converter.rootNodes.empty());
    EXPECT_TRUE(run.converter.ldStack.empty());
    EXPECT_TRUE(run.converter.networkStart.empty());
}

// A network is closed by an output, but what follows can reopen it. With LD X0, OUT Y0, AND X1,
// OUT Y1 the first network would be rows 0 to 1; row 2 has no LD of its own, so the rows join as 0
// to 3. An unjoined LD goes the other way: in LD X0, LD X1, OUT Y0 the output uses only X1, so row
// 0 is cut off alone. An MPP without its MPS makes the whole pass answer 0, while a missing MPP
// only fails the blocks.
INSTANTIATE_TEST_SUITE_P(
    Cases, NetworkCutting,
    ::testing::Values(
        CutCase{"two networks", {"LD X0", "OUT Y0", "LD X1", "OUT Y1"}, {{0, 1}, {2, 3}}, {0, 0}},
        CutCase{"AND without LD joins the previous network",
                {"LD X0", "OUT Y0", "AND X1", "OUT Y1"},
                {{0, 3}},
                {0}},
        CutCase{"ANB with one block joins it", {"LD X0", "OUT Y0", "LD X1", "ANB", "OUT Y1"}, {{0, 4}}, {0}},
        CutCase{"INV after an output joins it", {"LD X0", "OUT Y0", "INV", "OUT Y1"}, {{0, 3}}, {0}},
        CutCase{"consecutive outputs", {"LD X0", "OUT Y0", "OUT Y1"}, {{0, 2}}, {0}},
        CutCase{"an open MPS keeps the network open",
                {"LD X0", "MPS", "AND X1", "OUT Y0", "MPP", "AND X2", "OUT Y1"},
                {{0, 6}},
                {0}},
        CutCase{
            "an LD block no ANB joined is cut off", {"LD X0", "LD X1", "OUT Y0"}, {{0, 0}, {1, 2}}, {0, 0}},
        CutCase{"END forms a block of its own", {"LD X0", "OUT Y0", "END"}, {{0, 1}, {2, 2}}, {0, 0}},
        CutCase{"a standalone takes the comments and NOPs around it",
                {"LD X0", "OUT Y0", "*c", "NOP", "FEND", "NOP", ";X0=a"},
                {{0, 1}, {2, 6}},
                {0, 0}},
        // The AND does not join the STL block, but has nothing to hang on.
        CutCase{"the step contact of STL stands for the LD",
                {"STL S20", "AND X1", "OUT Y1"},
                {{0, 0}, {1, 2}},
                {0, 1}},
        CutCase{
            "statements no output closes", {"LD X0", "OUT Y0", "LD X1", "AND X1"}, {{0, 1}, {2, 3}}, {0, 1}},
        CutCase{"only statements without output", {"LD X0", "AND X1"}, {{0, 1}}, {1}},
        CutCase{"a tail of comments and labels", {"LD X0", "OUT Y0", "*c", "P1"}, {{0, 1}, {2, 3}}, {0, 0}},
        CutCase{"only NOPs", {"NOP", "NOP"}, {{0, 1}}, {0}},
        CutCase{"MPP without MPS", {"LD X0", "MPP", "OUT Y0"}, {{0, 2}}, {1}, 0},
        // The open MPS keeps every later output from closing its network.
        CutCase{"MPS without MPP", {"LD X0", "MPS", "OUT Y0", "LD X1", "OUT Y1"}, {{0, 2}, {3, 4}}, {1, 1}},
        CutCase{"empty list", {}, {}, {}}),
    [](const auto& info) {
        // Spaces are not allowed in GoogleTest names, so "only NOPs" becomes only_NOPs. Two cases
        // that differ only in punctuation would end up with the same name.
        std::string name = info.param.name;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

TEST(NetworkCuttingDetails, StandaloneOnlyBeforeAnyBlock) {
    ConverterRun run({"FEND", "LD X0", "OUT Y0", "FEND"});
    ASSERT_EQ(run.converter.SplitNetworks(), 1);
    ASSERT_EQ(BlockRanges(run.converter), (Ranges{{0, 0}, {1, 2}, {3, 3}}));
    // Both FEND lines form a block of their own, but only the one with no block before it carries
    // the flag. A standalone value of 0 therefore does not mean that the block holds no standalone
    // instruction.
    EXPECT_EQ(run.Block(0).standalone, 1);
    EXPECT_EQ(run.Block(2).standalone, 0);

    // A network going on after a standalone block met first is not merged
    // into it.
    ConverterRun after({"FEND", "AND X1", "OUT Y1"});
    ASSERT_EQ(after.converter.SplitNetworks(), 1);
    EXPECT_EQ(BlockRanges(after.converter), (Ranges{{0, 0}, {1, 2}}));
}

TEST(NetworkCuttingDetails, StepsAreNumberedOverTheBlocks) {
    ConverterRun run({"LD X0", "OUT Y0", "LD X1", "OUT Y1"});
    ASSERT_EQ(run.converter.SplitNetworks(), 1);
    // Steps count from 0 and lastStep is included in the block, so the next block starts at
    // lastStep plus one.
    EXPECT_EQ(run.Block(0).firstStep, 0);
    EXPECT_EQ(run.Block(0).lastStep, 1);
    EXPECT_EQ(run.Block(1).firstStep, 2);
    EXPECT_EQ(run.Block(1).lastStep, 3);

    // Only statement lines count, each with its own step count.
    ConverterRun counted({"LD X0", "<c", "MOV K1 D0", "*n", "LD X1", "OUT T0 K10"});
    // The counts are set before the pass because it adds them up. Block 0 has 1 for LD and 5 for
    // MOV, making steps 0 to 5. Block 1 has 1 for LD and 3 for OUT, making steps 6 to 9. The two
    // comment rows add nothing.
    counted.rows[2].stepCount = 5;
    counted.rows[5].stepCount = 3;
    ASSERT_EQ(counted.converter.SplitNetworks(), 1);
    ASSERT_EQ(BlockRanges(counted.converter), (Ranges{{0, 2}, {3, 5}}));
    EXPECT_EQ(counted.Block(0).lastStep, 5);
    EXPECT_EQ(counted.Block(1).firstStep, 6);
    EXPECT_EQ(counted.Block(1).lastStep, 9);
}

TEST(NetworkCuttingDetails, StatementCommentsGoOntoTheirStatementInTheCopy) {
    ConverterRun run({"LD X0", "OUT Y0", "<lamp", "LD X1", "OUT Y1"});
    ASSERT_EQ(run.converter.SplitNetworks(), 1);
    // The comment row stays in the list after its text has been copied to the OUT above, so row
    // numbers and block ranges still match the caller's rows.
    EXPECT_EQ(BlockRanges(run.converter), (Ranges{{0, 2}, {3, 4}}));
    EXPECT_EQ(run.converter.lines[1].text, "OUT Y0<lamp");
    EXPECT_EQ(run.converter.lines[2].text, "<lamp");
    EXPECT_EQ(run.rows[1].text, "OUT Y0"); // the caller's list is not touched
}

TEST(NetworkCuttingDetails, CommentAndLabelNotes) {
    // The index of a note is its row in the whole list, not within its network: "*second" is row 4
    // and "I001" row 5. A label keeps only the part before the semicolon, so "P1;entry" is noted
    // as P1.
    ConverterRun run({"*first", "P1;entry", "LD X0", "OUT Y0", "*second", "I001", "LD X1", "OUT Y1"});
    ASSERT_EQ(run.converter.SplitNetworks(), 1);
    ASSERT_EQ(run.converter.networkComments.size(), 2u);
    EXPECT_EQ(run.converter.networkComments[1].text, "*second");
    EXPECT_EQ(run.converter.networkComments[1].index, 4);
    ASSERT_EQ(run.converter.labels.size(), 2u);
    EXPECT_EQ(run.converter.labels[0].text, "P1");
    EXPECT_EQ(run.converter.labels[1].text, "I001");
    EXPECT_EQ(run.converter.labels[1].index, 5);
}

TEST(NetworkCuttingDetails, GetLastBlockStart) {
    // An arbitrary start value, used to show that an empty list answers 0 and leaves the argument
    // untouched.
    int32_t start = 77;
    ConverterRun empty({});
    EXPECT_EQ(empty.converter.GetLastBlockStart(start), 0);
    EXPECT_EQ(start, 77);

    ConverterRun one({"LD X0", "OUT Y0"});
    EXPECT_EQ(one.converter.GetLastBlockStart(start), 1);
    EXPECT_EQ(start, 0);

    // The last network starts at LD X1, row 3, and is closed by TRAN. The query leaves no blocks
    // behind in the converter.
    ConverterRun two({"STL S10", "LD X0", "OUT Y0", "LD X1", "TRAN"});
    EXPECT_EQ(two.converter.GetLastBlockStart(start), 1);
    EXPECT_EQ(start, 3);
    EXPECT_TRUE(two.converter.blocks.empty());
}

// The class of a statement: comments cut before the mnemonic is read, the
// comparison's own "<" kept, "TRAN" and "END" fixed, a first word of any
// length read whole.
TEST(NetworkCuttingDetails, ClassifyStatement) {
    struct Case {
        std::string text;
        std::string mnemonic;
        int32_t instrClass;
        bool output;
    };
    // A class of -1 means that the statement has none, and such a statement is never an output in
    // this table. The mnemonic is still returned, as for ANB and MATH. A "<" belongs to the
    // mnemonic in "LD< D0 K5<c", where only the second one starts the comment. TRAN has its class
    // only as the bare word: with a comment it gives -1. A leading space gives an empty mnemonic.
    const Case cases[] = {
        {"LD X0", "LD", 3, false},
        {"OUT Y0<lamp", "OUT", 11, true},
        {"LD< D0 K5", "LD<", 8, false},
        {"LD< D0 K5<c", "LD<", 8, false},
        {"LD<= D0 K5<c", "LD<=", 8, false},
        {"AND<> D0 K5", "AND<>", 8, false},
        {"ASC AB<DEFGH D0<c", "ASC", 13, true},
        {"TRAN", "TRAN", 16, true},
        {"TRAN<c", "TRAN", -1, false},
        {"END", "END", 17, true},
        {"ANB", "ANB", -1, false},
        {"MATH D0= D1+D2", "MATH", -1, false},
        {" LD X0", "", -1, false},
    };
    for (const Case& c : cases) {
        // No row expects 99, so a class of -1 must have been written by the call and was not
        // simply left over.
        int32_t instrClass = 99;
        std::string mnemonic;
        EXPECT_EQ(ClassifyStatement(c.text, instrClass, mnemonic), c.output) << c.text;
        EXPECT_EQ(mnemonic, c.mnemonic) << c.text;
        EXPECT_EQ(instrClass, c.instrClass) << c.text;
    }
    // A first word longer than any mnemonic is read whole, not cut to a
    // known mnemonic.
    const std::string longWord = "FEND" + std::string(300, 'X');
    // It starts at 0 so that the -1 checked below has to come from the call.
    int32_t instrClass = 0;
    std::string mnemonic;
    EXPECT_FALSE(ClassifyStatement(longWord + " D0", instrClass, mnemonic));
    EXPECT_EQ(mnemonic, longWord);
    EXPECT_EQ(instrClass, -1);
    EXPECT_EQ(FindStandaloneInstruction("END"), 12);
    // The whole word has to match: beginning with FEND is not enough.
    EXPECT_EQ(FindStandaloneInstruction("FENDX"), -1);
}

TEST(NetworkCuttingDetails, Labels) {
    for (const char* label : {"P0", "P", "P12;x", "I001", "IA01", "I0 1"})
        EXPECT_TRUE(IsLabelLine(TextEntry{1, 1, label, 0})) << label;
    // These begin with the same letters but are instructions or do not fit the form: "I00" is one
    // character short, and the E in "IE01" is refused where the A in "IA01" is accepted.
    for (const char* other : {"PLS M0", "INV", "INC D0", "I00", "IE01", "ICIR K1 K2 D0 M0 K1", "NOP"})
        EXPECT_FALSE(IsLabelLine(TextEntry{1, 1, other, 0})) << other;
    // The text alone does not decide: the same "P0" is no label when the entry is not a statement.
    EXPECT_FALSE(IsLabelLine(TextEntry{-1, 4, "P0", 0}));
}

} // namespace
} // namespace qv

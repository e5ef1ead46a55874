// The whole conversion: what a failure leaves, what success leaves in the
// caller's list, the release of the work records, and the IL program's
// network list through the installed hook.
#include "ILToLadderTestSupport.h"
#include "compile/InstallCompileHooks.h"
#include "core/file/CScrambledFile.h"
#include "core/il/CBooleanProgram.h"
#include "support/LadderInvariants.h"
#include "support/ScriptedUiServices.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

using test::ConverterRun;
using test::DescribeRows;
using ILToLadderConvertLines = std::vector<std::string>;

// Exercises whole conversions: what Convert and CheckDrawable answer, what they do to the caller's
// lines and the target, and whether the converter can be used again. The passes work on a copy of
// the lines, which goes back to the caller only on success. After either outcome the work
// containers must be empty, which this helper checks one by one. The last test goes another way
// and gets the network list of an IL program through the installed hook.
void ExpectNoWorkLeft(const CBooleanToLadder& converter) {
    EXPECT_TRUE(converter.blocks.empty());
    EXPECT_TRUE(converter.nodes.empty());
    EXPECT_TRUE(converter.networkComments.empty());
    EXPECT_TRUE(converter.labels.empty());
    EXPECT_TRUE(converter.layoutPairs.empty());
    EXPECT_TRUE(converter.branchPairs.empty());
    EXPECT_TRUE(converter.operandStack.empty());
    EXPECT_TRUE(converter.mpsStack.empty());
    EXPECT_TRUE(converter.rootNodes.empty());
    EXPECT_TRUE(converter.ldStack.empty());
    EXPECT_TRUE(converter.networkStart.empty());
    // The copy of the lines is released as well. A test that wants to look at it has to stop at
    // RunPasses instead of calling Convert.
    EXPECT_TRUE(converter.lines.empty());
    EXPECT_TRUE(converter.lineClasses.empty());
}

// The parameter is just the input, since the expected outcome is the same for each case: result 0
// and nothing changed.
class ConvertFailure : public ::testing::TestWithParam<ILToLadderConvertLines> {};

// A conversion that fails leaves the IL rows and the target as they were.
TEST_P(ConvertFailure, ChangesNothing) {
    test::ScriptedUiServices ui;
    ConverterRun run(GetParam());
    // The target gets a drawn network first, because an empty one could not show that its content
    // survived. X9 and Y9 occur in none of the inputs.
    test::BuildRows(run.program, {". X:X9 - - - - - - - - (:Y9", ". . . . . . . . . . ."});
    run.program.compiledNetworks = {CompiledNetwork{0, 0, 0, 1, 0, 0, {"LD X9", "OUT Y9"}}};
    const std::vector<TextEntry> rowsBefore = run.rows;
    // The written form stands in for a member-by-member comparison of the program. The row groups
    // are saved and compared separately.
    const std::string programBefore = test::WriteBlock(run.program);
    const auto groupsBefore = run.program.rowGroups;

    EXPECT_EQ(run.converter.Convert(), 0);
    // A comment may already have been moved onto its statement when the failure comes. Equal rows
    // show that this happened only in the copy.
    EXPECT_EQ(run.rows, rowsBefore);
    EXPECT_EQ(test::WriteBlock(run.program), programBefore);
    EXPECT_EQ(run.program.rowGroups, groupsBefore);
    EXPECT_LADDER_CONSISTENT(run.program);
    ExpectNoWorkLeft(run.converter);
}

INSTANTIATE_TEST_SUITE_P(Cases, ConvertFailure,
                         ::testing::Values(
                             // The first pass fails: an MPP without MPS, after a comment moved onto
                             // its statement in the copy.
                             ILToLadderConvertLines{"LD X0", "OUT Y0", "<lamp", "LD X1", "MPP", "OUT Y1"},
                             // The placement fails: a popped branch with no branch point.
                             ILToLadderConvertLines{"LD< D0 K5", "<low", "OUT Y0", "LD X0", "MPS", "MPP",
                                                    "OUT Y1"}));

TEST(Convert, SuccessLeavesTheCallersLinesAsThePassesLeftThem) {
    ConverterRun run({"LD< D0 K5", "<low", "OUT Y0", "<lamp"});
    ASSERT_EQ(run.converter.Convert(), 1);
    // The comparison keeps the comment moved onto it; the coil's is cut again.
    EXPECT_EQ(run.rows[0].text, "LD< D0 K5<low");
    // Moving a comment does not remove its line, so the list keeps its four entries and row
    // indexes stay valid.
    EXPECT_EQ(run.rows[1].text, "<low");
    EXPECT_EQ(run.rows[2].text, "OUT Y0");
    EXPECT_EQ(run.rows[3].text, "<lamp");
    EXPECT_LADDER_CONSISTENT(run.program);
    ExpectNoWorkLeft(run.converter);
}

// The check answers as the conversion does and leaves the caller's lines as
// it would, drawing nothing into the program.
TEST(Convert, TheCheckAnswersAndLeavesTheLinesAsTheConversion) {
    test::ScriptedUiServices ui;
    // One expected result serves both calls, the conversion and the check.
    const struct {
        ILToLadderConvertLines lines;
        LadderProgramKind kind;
        int32_t sfcBlockType;
        int32_t result;
    } cases[] = {
        {{"LD< D0 K5", "<low", "OUT Y0", "<lamp", "LD X1", "OUT Y1"}, ProgramStandalone, 0, 1},
        {{"STL S10", "OUT Y0", "<lamp", "LD X0", "AND< D1 K2", "<two", "TRAN"}, ProgramSfcBlock, 2, 1},
        {{"LD X0", "OUT Y0", "<lamp", "LD X1", "MPP", "OUT Y1"}, ProgramStandalone, 0, 0},
        {{"LD< D0 K5", "<low", "OUT Y0", "LD X0", "MPS", "MPP", "OUT Y1"}, ProgramStandalone, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.lines));
        // Each call gets its own run because a successful one rewrites its rows; a shared list
        // would give the second call a changed input.
        ConverterRun converted(c.lines, c.kind, c.sfcBlockType);
        ConverterRun checked(c.lines, c.kind, c.sfcBlockType);
        const std::string untouched = test::WriteBlock(checked.program);
        EXPECT_EQ(converted.converter.Convert(), c.result);
        EXPECT_EQ(checked.converter.CheckDrawable(), c.result);
        // Holds for both results: after success both lists have the comments moved and cut in the
        // same way, after failure both are still the input.
        EXPECT_EQ(checked.rows, converted.rows);
        // Even with result 1 the check leaves the program as it was, unlike Convert.
        EXPECT_EQ(test::WriteBlock(checked.program), untouched);
        ExpectNoWorkLeft(checked.converter);
    }
}

TEST(Convert, AConverterIsReusedForTheNextInput) {
    ConverterRun run({"LD X0", "MPS", "AND X1", "OUT Y0", "MPP", "OUT Y1"});
    ASSERT_EQ(run.converter.Convert(), 1);
    const ILToLadderConvertLines first = DescribeRows(run.program);
    EXPECT_LADDER_CONSISTENT(run.program);

    std::vector<TextEntry> other = test::IlRows({"P1", "LD X2", "OUT Y2"});
    CLadderProgram target;
    // The converter holds plain pointers to the lines and the program, so both have to live until
    // Convert returns.
    run.converter.statements = &other;
    run.converter.program = &target;
    ASSERT_EQ(run.converter.Convert(), 1);
    EXPECT_EQ(DescribeRows(target),
              (ILToLadderConvertLines{"L:P1 X:X2 - - - - - - - - (:Y2", ". . . . . . . . . . ."}));
    EXPECT_LADDER_CONSISTENT(target);

    // The third conversion goes back to the first input and to a target that already holds its
    // result. Equal rows show that the input between left nothing behind and that the old content
    // was replaced, not extended.
    run.converter.statements = &run.rows;
    run.converter.program = &run.program;
    ASSERT_EQ(run.converter.Convert(), 1);
    EXPECT_EQ(DescribeRows(run.program), first);
    ExpectNoWorkLeft(run.converter);
}

TEST(Convert, TheIlProgramsNetworkListComesFromTheFirstPass) {
    test::ScriptedUiServices ui;
    CBooleanProgram il;
    il.Rows() = test::IlRows({"*c", "LD X0", "OUT Y0", "<lamp", "LD X1", "LD X2", "OUT Y1", "END"});
    const std::vector<TextEntry> before = il.Rows();

    // The splitter is shared by all programs, so it is emptied first. The empty list then proves
    // that the ranges further down come from the hook that InstallCompileHooks sets.
    SetILNetworkSplitter({});
    il.BuildNetworkList();
    EXPECT_TRUE(il.networkList.empty());

    InstallCompileHooks();
    il.BuildNetworkList();
    // The comment in row 0 and the "<lamp" in row 3 belong to the first network. LD X1 in row 4
    // stands alone because another LD follows before any output, and END is a network of its own.
    EXPECT_EQ(std::vector<RowRange>(il.networkList.begin(), il.networkList.end()),
              (std::vector<RowRange>{{0, 3}, {4, 4}, {5, 6}, {7, 7}}));
    // Building the list must not leave "<lamp" attached to OUT Y0 in the program's own rows.
    EXPECT_EQ(il.Rows(), before);
    // Takes the hook out again so that it does not act on tests that run later.
    SetILNetworkSplitter({});
}

} // namespace
} // namespace qv

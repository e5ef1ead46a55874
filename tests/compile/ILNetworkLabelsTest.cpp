// The second pass alone: labels and network comments onto their networks,
// and the networks that cannot be drawn.
#include "ILToLadderTestSupport.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

using test::BlockRanges;
using test::ConverterRun;
using test::FailedFlags;
using ILNetworkLabelsLines = std::vector<std::string>;
using Ranges = std::vector<RowRange>;
using Flags = std::vector<int32_t>;

// Runs lists of IL lines through the first two conversion passes and checks how rows, labels and
// network comments are divided among the network blocks. A table case gives the lines and, in
// block order, the expected row ranges, labels, comments and failure flags, so its four expected
// lists need one entry per block. Row ranges include both ends. A label standing between
// statements is dropped from the label field while its row stays in the block's range. The step
// test at the end looks at the step numbers of the same blocks, which the table leaves out.
struct LabelCase {
    const char* name;
    ILNetworkLabelsLines lines;
    Ranges blocks;
    ILNetworkLabelsLines labels;                // per block
    std::vector<ILNetworkLabelsLines> comments; // per block
    Flags failed;
};

// Holds no state: each case builds its own ConverterRun, so no blocks carry over from one case to
// the next.
class NetworkLabels : public ::testing::TestWithParam<LabelCase> {};

TEST_P(NetworkLabels, GoOntoTheirNetworks) {
    const LabelCase& c = GetParam();
    ConverterRun run(c.lines);
    // The pass answers 1 even when a network cannot be drawn; that is told only by the block's
    // failed flag. A case expecting failed = 1 therefore still has to get past this line.
    ASSERT_EQ(run.RunPasses(2), 1);
    EXPECT_EQ(BlockRanges(run.converter), c.blocks);
    // Labels and comments are gathered in block order so that whole lists can be compared. A
    // missing or extra block then shows up as a length difference instead of an index out of
    // range.
    ILNetworkLabelsLines labels;
    std::vector<ILNetworkLabelsLines> comments;
    for (const auto& block : run.converter.blocks) {
        labels.push_back(block->label);
        comments.push_back(block->comments);
    }
    EXPECT_EQ(labels, c.labels);
    EXPECT_EQ(comments, c.comments);
    // The flags are per block: for "LD X0", "LD X1", "OUT Y0" the first block, which has no
    // output, gives 1 and the second, complete one gives 0.
    EXPECT_EQ(FailedFlags(run.converter), c.failed);
}

// In the case with P1, NOP and P2 further down, rows 0 and 1 are the first network, P1 keeps row 2
// alone, and the NOP in row 3 goes to the block of P2, which runs to row 6. An empty string in the
// labels means that the block has none.
INSTANTIATE_TEST_SUITE_P(
    Cases, NetworkLabels,
    ::testing::Values(
        LabelCase{"a label heading a network", {"P1", "LD X0", "OUT Y0"}, {{0, 2}}, {"P1"}, {{}}, {0}},
        LabelCase{"a label alone", {"P1"}, {{0, 0}}, {"P1"}, {{}}, {0}},
        LabelCase{"two labels first: the first gets a block of its own",
                  {"P0", "P1", "LD X0", "OUT Y0"},
                  {{0, 0}, {1, 3}},
                  {"P0", "P1"},
                  {{}, {}},
                  {0, 0}},
        LabelCase{"two labels further down, NOP between",
                  {"LD X0", "OUT Y0", "P1", "NOP", "P2", "LD X1", "OUT Y1"},
                  {{0, 1}, {2, 2}, {3, 6}},
                  {"", "P1", "P2"},
                  {{}, {}, {}},
                  {0, 0, 0}},
        LabelCase{"comments go with the label block they stand before",
                  {"*c", "P1", "P2", "LD X0", "OUT Y0"},
                  {{0, 1}, {2, 4}},
                  {"P1", "P2"},
                  {{"*c"}, {}},
                  {0, 0}},
        LabelCase{
            "a label between statements", {"LD X0", "P1", "AND X1", "OUT Y0"}, {{0, 3}}, {""}, {{}}, {1}},
        LabelCase{"comments before the label",
                  {"*a", "*b", "P1", "LD X0", "OUT Y0"},
                  {{0, 4}},
                  {"P1"},
                  {{"*a", "*b"}},
                  {0}},
        // The label is a row of its own above the commented network, as the
        // ladder compile writes a label alone on its row.
        LabelCase{"a comment between the label and its statements",
                  {"P1", "*a", "LD X0", "OUT Y0"},
                  {{0, 0}, {1, 3}},
                  {"P1", ""},
                  {{}, {"*a"}},
                  {0, 0}},
        LabelCase{"comments between a later label and its statements",
                  {"LD X1", "OUT Y1", "P1", "NOP", "*a", "*b", "LD X0", "OUT Y0"},
                  {{0, 1}, {2, 2}, {3, 7}},
                  {"", "P1", ""},
                  {{}, {}, {"*a", "*b"}},
                  {0, 0, 0}},
        LabelCase{"a comment after a label that ends the list",
                  {"LD X1", "OUT Y1", "P1", "*a"},
                  {{0, 1}, {2, 3}},
                  {"", "P1"},
                  {{}, {}},
                  {0, 1}},
        LabelCase{"a comment between statements",
                  {"LD X0", "NOP", "*a", "AND X1", "OUT Y0"},
                  {{0, 4}},
                  {""},
                  {{}},
                  {1}},
        LabelCase{"a network that does not end in an output",
                  {"LD X0", "OUT Y0", "LD X1", "OUT Y1", "LD X2", "ANB", "FEND"},
                  {{0, 1}, {2, 5}, {6, 6}},
                  {"", "", ""},
                  {{}, {}, {}},
                  {0, 1, 0}},
        LabelCase{"statements after the last output",
                  {"LD X0", "OUT Y0", "LD X1"},
                  {{0, 1}, {2, 2}},
                  {"", ""},
                  {{}, {}},
                  {0, 1}},
        LabelCase{"an LD block without output",
                  {"LD X0", "LD X1", "OUT Y0"},
                  {{0, 0}, {1, 2}},
                  {"", ""},
                  {{}, {}},
                  {1, 0}},
        // INV and PLS begin like labels but are statements: a label after
        // them stands inside the network, whose lines stay in it.
        LabelCase{"labels after an element that begins with I",
                  {"LD X0", "INV", "P1", "P2", "LD X1", "OUT Y1"},
                  {{0, 3}, {4, 5}},
                  {"P2", ""},
                  {{}, {}},
                  {1, 0}}),
    [](const auto& info) {
        // The framework takes only letters, digits and underscores in a test name, so "a label
        // alone" becomes a_label_alone.
        std::string name = info.param.name;
        // The cast is needed because isalnum is undefined for a negative value, which a plain char
        // can hold.
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

// For a block made of a label alone, lastStep is the first step of the following block. A block
// with statements ends on its own last step instead: in the first run P1, LD and OUT take steps 1,
// 2 and 3, so the second block ends at 3.
TEST(NetworkLabelSteps, ALabelBlockEndsWhereTheNextBegins) {
    ConverterRun first({"P0", "P1", "LD X0", "OUT Y0"});
    ASSERT_EQ(first.RunPasses(2), 1);
    EXPECT_EQ(first.Block(0).firstStep, 0);
    EXPECT_EQ(first.Block(0).lastStep, 1);
    EXPECT_EQ(first.Block(1).firstStep, 1);
    EXPECT_EQ(first.Block(1).lastStep, 3);

    ConverterRun later({"LD X0", "OUT Y0", "P1", "NOP", "P2", "LD X1", "OUT Y1"});
    // Has to be set before the passes run, since they take the step numbers from these counts. P1
    // begins at step 2 and counts two, so the next block begins at 4; its four rows of one step
    // each then end at 7.
    later.rows[2].stepCount = 2; // a label's steps as the IL program counts them
    ASSERT_EQ(later.RunPasses(2), 1);
    // Stops here if the division into blocks is wrong, because the Block calls below index up to
    // 2.
    ASSERT_EQ(later.converter.blocks.size(), 3u);
    EXPECT_EQ(later.Block(1).firstStep, 2);
    EXPECT_EQ(later.Block(1).lastStep, 4);
    EXPECT_EQ(later.Block(2).firstStep, 4);
    EXPECT_EQ(later.Block(2).lastStep, 7);
}

} // namespace
} // namespace qv

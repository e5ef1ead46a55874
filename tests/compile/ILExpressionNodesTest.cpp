// The expression nodes of statements, fed one by one to AddStatementNode and,
// where the previous network matters, built by the first pass.
#include "ILToLadderTestSupport.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

using test::ConverterRun;
using test::DumpNodes;
using ILExpressionNodesLines = std::vector<std::string>;
using Ints = std::vector<int32_t>;

// One row of the table. In the expected dumps a number in square brackets is the index of an
// earlier node: "[0] & [1]" joins nodes 0 and 1 in series, "|" joins them in parallel and "%" puts
// an output on a condition. A backquote marks a contact leaf and "?" an output or box leaf.
// Inserting a node therefore shifts the later numbers of its row.
struct NodeCase {
    const char* name;
    ILExpressionNodesLines statements;
    ILExpressionNodesLines nodes;
    // Indexes into nodes of those that attach an output or a standalone instruction, in statement
    // order. The list stays empty while nothing has been attached.
    Ints roots;
    int32_t lastResult = 1; // what AddStatementNode answered for the last statement
};

class ExpressionNodes : public ::testing::TestWithParam<NodeCase> {};

TEST_P(ExpressionNodes, AreBuilt) {
    const NodeCase& c = GetParam();
    CLadderProgram program;
    CBooleanToLadder converter;
    // The converter keeps a pointer to the program, which is declared first and so outlives it.
    converter.program = &program;
    int32_t result = 1;
    for (size_t i = 0; i < c.statements.size(); ++i) {
        result = converter.AddStatementNode(c.statements[i], 0);
        // Only the last statement may be refused. A refusal earlier would leave the remaining
        // statements working on a broken state, so it ends the test.
        if (i + 1 < c.statements.size()) {
            ASSERT_EQ(result, 1) << c.statements[i];
        }
    }
    EXPECT_EQ(result, c.lastResult);
    // The nodes are compared after a refusal too: the leaf made before the failure stays in the
    // list, as "AND X0" alone leaves its contact there.
    EXPECT_EQ(DumpNodes(converter.nodes), c.nodes);
    EXPECT_EQ(converter.rootNodes, c.roots);
    // These four collections carry the state from one statement to the next, so they must all be
    // emptied before another network begins.
    converter.ResetNetworkWork();
    EXPECT_TRUE(converter.nodes.empty() && converter.operandStack.empty() && converter.mpsStack.empty() &&
                converter.rootNodes.empty());
}

// In the run of outputs, X0 and X1 make nodes 0 and 1 and their series node 2. OUT Y0 is leaf 3,
// attached by node 4. OUT Y1 is leaf 5, and node 6, "({2} [5]", goes back to condition 2 rather
// than to the first output; SET M0 does the same with nodes 7 and 8, giving the roots 4, 6 and 8.
// An empty dump string is a node without content: MATH leaves one and succeeds, while a join
// lacking its block leaves one and answers 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, ExpressionNodes,
    ::testing::Values(
        NodeCase{
            "series", {"LD X0", "AND X1", "OUT Y0"}, {"`X0", "`X1", "[0] & [1]", "?@Y0", "[2] % [3]"}, {4}},
        NodeCase{"outputs on one condition",
                 {"LD X0", "OUT Y0", "OUT Y1"},
                 {"`X0", "?@Y0", "[0] % [1]", "?@Y1", "({0} [3]"},
                 {2, 4}},
        NodeCase{"a run of outputs keeps its anchor",
                 {"LD X0", "AND X1", "OUT Y0", "OUT Y1", "SET M0"},
                 {"`X0", "`X1", "[0] & [1]", "?@Y0", "[2] % [3]", "?@Y1", "({2} [5]", "?SET M0", "({2} [7]"},
                 {4, 6, 8}},
        NodeCase{"ORB joins with its own node", {"LD X0", "LD X1", "ORB"}, {"`X0", "`X1", "[0] | [1]"}, {}},
        NodeCase{"ANB joins with its own node", {"LD X0", "LD X1", "ANB"}, {"`X0", "`X1", "[0] & [1]"}, {}},
        NodeCase{"OR", {"LD X0", "OR X1"}, {"`X0", "`X1", "[0] | [1]"}, {}},
        NodeCase{"inverter in series", {"LD X0", "INV"}, {"`X0", "`~INV", "[0] & [1]"}, {}},
        NodeCase{"AND after an output continues its condition",
                 {"LD X0", "OUT Y0", "AND X1", "OUT Y1"},
                 {"`X0", "?@Y0", "[0] % [1]", "`X1", "({0} [3]", "?@Y1", "[4] % [5]"},
                 {2, 6}},
        NodeCase{"ANB of one block after an output",
                 {"LD X0", "OUT Y0", "LD X1", "ANB", "OUT Y1"},
                 {"`X0", "?@Y0", "[0] % [1]", "`X1", "({0} & [3]", "?@Y1", "[4] % [5]"},
                 {2, 6}},
        NodeCase{"branch point read and popped",
                 {"LD X0", "MPS", "AND X1", "OUT Y0", "MRD", "AND X2", "OUT Y1", "MPP", "AND X3", "OUT Y2"},
                 {"`X0", "[0] $", "`X1", "[1] & [2]", "?@Y0", "[3] % [4]", "#{0}", "`X2", "[6] & [7]", "?@Y1",
                  "[8] % [9]", "^{0}", "`X3", "[11] & [12]", "?@Y2", "[13] % [14]"},
                 {5, 10, 15}},
        NodeCase{"MPS after an output branches from its condition",
                 {"LD X0", "AND X1", "OUT Y0", "OUT Y1", "MPS"},
                 {"`X0", "`X1", "[0] & [1]", "?@Y0", "[2] % [3]", "?@Y1", "({2} [5]", "({2} $"},
                 {4, 6}},
        NodeCase{"a standalone after outputs stands on the rail",
                 {"LD X0", "OUT Y0", "MCR N0"},
                 {"`X0", "?@Y0", "[0] % [1]", "?MCR N0", "% [3]"},
                 {2, 4}},
        NodeCase{"a standalone alone", {"FEND"}, {"?FEND", "% [0]"}, {1}},
        NodeCase{"a statement without element", {"LD X0", "MATH D0= D1+D2"}, {"`X0", ""}, {}},
        NodeCase{"a line without mnemonic", {" LD X0"}, {}, {}},
        // Nothing to attach to.
        NodeCase{"AND first", {"AND X0"}, {"`X0"}, {}, 0}, NodeCase{"OR first", {"OR X0"}, {"`X0"}, {}, 0},
        NodeCase{"INV first", {"INV"}, {"`~INV"}, {}, 0},
        NodeCase{"ORB of one block", {"LD X0", "ORB"}, {"`X0", ""}, {}, 0},
        NodeCase{"ANB without a block", {"ANB"}, {""}, {}, 0},
        NodeCase{"ANB of one block without an output", {"LD X0", "ANB"}, {"`X0", ""}, {}, 0},
        NodeCase{"MRD without MPS", {"LD X0", "MRD"}, {"`X0", ""}, {}, 0},
        NodeCase{"MPP without MPS", {"LD X0", "MPP"}, {"`X0", ""}, {}, 0},
        NodeCase{"MPS with nothing", {"MPS"}, {""}, {}, 0},
        NodeCase{"an output with nothing", {"OUT Y0"}, {"?@Y0"}, {}, 0},
        NodeCase{"a standalone after a condition", {"LD X0", "FEND"}, {"`X0", "?FEND"}, {}, 0},
        NodeCase{"a TRAN with a comment and nothing", {"TRAN<go"}, {"?@TRAN"}, {}, 0},
        // The drawing inverts everything left of an inverter on its branch,
        // IL only the block: a block that inverts itself cannot follow
        // anything in series.
        NodeCase{"an inverted block joined in series",
                 {"LD X0", "LD X1", "AND X2", "INV", "ANB"},
                 {"`X0", "`X1", "`X2", "[1] & [2]", "`~INV", "[3] & [4]", ""},
                 {},
                 0},
        NodeCase{"an inverted block after an output's condition",
                 {"LD X0", "OUT Y0", "LD X1", "INV", "ANB"},
                 {"`X0", "?@Y0", "[0] % [1]", "`X1", "`~INV", "[3] & [4]", ""},
                 {2},
                 0},
        // Where the block starts the drawing's branch or the rail, both invert the same.
        NodeCase{"an inverted block in a parallel branch",
                 {"LD X0", "LD X1", "LD X2", "INV", "ORB", "ANB"},
                 {"`X0", "`X1", "`X2", "`~INV", "[2] & [3]", "[1] | [4]", "[0] & [5]"},
                 {}}),
    [](const auto& info) {
        // GoogleTest accepts only letters, digits and underscores here, so "AND first" becomes
        // AND_first. Names must still differ after the replacement.
        std::string name = info.param.name;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

// The token of each statement's leaf (after a condition where it needs one).
TEST(ExpressionNodeTokens, OfEachStatementForm) {
    struct Case {
        const char* statement;
        const char* token;
    };
    // LD, AND and OR forms give the same leaf, since the way of joining is kept in the operator
    // node. I, P and F mark the inverted and edge forms. A comparison starts with "-", then D for
    // the double form and P for the edge, so DORP< becomes "-DP<". OUT carries an "@" that MOV and
    // WDT lack, and TRAN gets it only with a comment behind it.
    const Case cases[] = {
        {"LD X0", "`X0"},
        {"LDI X0", "`IX0"},
        {"LDP X0", "`PX0"},
        {"LDF X0", "`FX0"},
        {"AND X1", "`X1"},
        {"ANI X1", "`IX1"},
        {"ORF X1", "`FX1"},
        {"INV", "`~INV"},
        {"LD= D0 K10", "`-= D0 K10"},
        {"LDP= D0 K10", "`-P= D0 K10"},
        {"AND<> D0 K10", "`-<> D0 K10"},
        {"DAND>= D0 K10", "`-D>= D0 K10"},
        {"DORP< D0 K10", "`-DP< D0 K10"},
        {"OUT Y0", "?@Y0"},
        {"OUT T0 K10", "?@T0 K10"},
        {"OUT Y0<lamp", "?@Y0<lamp"},
        {"OUTI Y0", "?@IY0"},
        {"MOV K1 D0", "?MOV K1 D0"},
        {"WDT", "?WDT"},
        {"TRAN", "?TRAN"},
        {"TRAN<go", "?@TRAN"},
    };
    for (const Case& c : cases) {
        CBooleanToLadder converter;
        CLadderProgram program;
        converter.program = &program;
        // This contact gives the AND, OR, INV and output forms something to attach to. It takes
        // node 0, so the leaf under test is node 1 in every row, even for the LD forms that start
        // a new block.
        ASSERT_EQ(converter.AddStatementNode("LD M0", 0), 1);
        ASSERT_EQ(converter.AddStatementNode(c.statement, 0), 1) << c.statement;
        ASSERT_GE(converter.nodes.size(), 2u);
        EXPECT_EQ(test::DumpNode(converter.nodes[1]), c.token) << c.statement;
    }
}

// Outputs and branch points on the rail: after a network ending in STL, and
// in the first network of an SFC action block.
TEST(ExpressionNodeRail, AfterStlAndInSfcActionBlocks) {
    // The lone LD and the STL each become a block, so the third starts with OUT Y0 and no
    // condition. Its output node is "% [0]", with nothing on the left. The later ANB finds only
    // X1, and its other side is written as {-2}, which stands for the rail and is not a node
    // index.
    ConverterRun stl({"LD X0", "STL S20", "OUT Y0", "LD X1", "ANB", "OUT Y1"});
    ASSERT_EQ(stl.converter.SplitNetworks(), 1);
    ASSERT_EQ(test::BlockRanges(stl.converter), (std::vector<RowRange>{{0, 0}, {1, 1}, {2, 5}}));
    EXPECT_EQ(stl.Block(2).failed, 0);
    EXPECT_EQ(DumpNodes(stl.Block(2).nodes),
              (ILExpressionNodesLines{"?@Y0", "% [0]", "`X1", "({-2} & [2]", "?@Y1", "[3] % [4]"}));
    EXPECT_EQ(stl.Block(2).roots, (Ints{1, 5}));

    // MPS opens the network here with no condition before it, which the plain table above refuses.
    // It branches from the rail as node 0, "({-2} $", and MPP returns to that node with "^{0}".
    ConverterRun action({"MPS", "AND X1", "OUT Y0", "MPP", "AND X2", "OUT Y1"}, ProgramSfcBlock, 2);
    ASSERT_EQ(action.converter.SplitNetworks(), 1);
    ASSERT_EQ(action.converter.blocks.size(), 1u);
    EXPECT_EQ(action.Block(0).failed, 0);
    EXPECT_EQ(DumpNodes(action.Block(0).nodes),
              (ILExpressionNodesLines{"({-2} $", "`X1", "[0] & [1]", "?@Y0", "[2] % [3]", "^{0}", "`X2",
                                      "[5] & [6]", "?@Y1", "[7] % [8]"}));

    // The shortest form: a single output directly on the rail, without any contact or branch.
    ConverterRun coil({"OUT Y0"}, ProgramSfcBlock, 2);
    ASSERT_EQ(coil.converter.SplitNetworks(), 1);
    EXPECT_EQ(coil.Block(0).failed, 0);
    EXPECT_EQ(DumpNodes(coil.Block(0).nodes), (ILExpressionNodesLines{"?@Y0", "% [0]"}));

    // Only the first network of an action block, and only in an action block.
    for (auto [kind, role] : {std::pair{ProgramSfcBlock, 1}, std::pair{ProgramStandalone, 2}}) {
        // Changing either the kind or the role takes the rail away. The pass itself still answers
        // 1, and the failure is recorded on the block alone.
        ConverterRun other({"OUT Y0"}, kind, role);
        ASSERT_EQ(other.converter.SplitNetworks(), 1);
        EXPECT_EQ(other.Block(0).failed, 1);
    }
    // FEND fills block 0, so the output falls into the second network and has no rail to stand on,
    // although kind and role are the right ones.
    ConverterRun second({"FEND", "OUT Y0"}, ProgramSfcBlock, 2);
    ASSERT_EQ(second.converter.SplitNetworks(), 1);
    ASSERT_EQ(second.converter.blocks.size(), 2u);
    EXPECT_EQ(second.Block(1).failed, 1);
}

} // namespace
} // namespace qv

// The chart editing operations as grids before and after.
#include "support/sfc/SfcTestPrograms.h"

#include "tests/support/sfc/SfcChartText.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

using test::ChartFromText;
using test::ChartToText;
using test::NormalizedChartText;

// Runs editing operations on small charts written as text and compares both the return value and
// the whole grid afterwards. Each table entry names one operation, which RunEdit turns into the
// matching chart call on a chart built freshly for that entry. The later tests cover what a grid
// comparison cannot show or what needs several calls: stored comments, the free numbers, pasting
// clones, and the questions asked before a placement, a paste or a move.
enum class EditOp { Place, Delete, InsertRows, InsertColumn };

// One layout serves all four operations, so an entry fills the fields its operation ignores with 0
// or an empty text. In the grids the leading number is the row, the entries after it are the
// columns from 1 on, a dot is an empty cell, and rows not listed are empty. "5: . T0" is a
// transition in row 5, column 2.
struct EditCase {
    const char* name;
    const char* before;
    EditOp op;
    int32_t tool; // Place only
    // Kept as text, as PlaceElement takes it, so that entries can also pass "-1", an empty text or
    // "S0".
    const char* number;
    // Ignored when a column is inserted.
    int32_t row;
    // Ignored when rows are inserted.
    int32_t column;
    // The codes mean different things for different operations. A placement that changed the chart
    // returns 4, and its 0, 1, 2 and 3 are refusals; deleting and inserting return 0 when they are
    // done. A 0 must therefore be read together with op.
    int32_t result;
    const char* after; // nullptr: unchanged
};

// Passes the entry's fields on and returns the chart's own code unchanged. The comment argument of
// a placement is always empty here.
int32_t RunEdit(CSFCChart& chart, const EditCase& c) {
    switch (c.op) {
    case EditOp::Place:
        // A placement may change neighbours too. The selection divergence placed on T0 in row 2
        // takes that row and pushes T0 down to row 3, over the line that stood there, so the pair
        // of rows 2 and 3 stays full. A step placed at row 13, column 2 turns the piece p- above
        // it into pv, because the line now has a branch there.
        return chart.PlaceElement(c.tool, c.number, "", c.row, c.column);
    case EditOp::Delete:
        // Deletion undoes the joining: removing S20 from row 13 turns pv in row 12 back into p-.
        // Deleting one piece of a divergence or convergence removes the whole line. Where
        // transitions stood below a divergence they move up into its row and vertical lines fill
        // the row they leave, as T1 T2 T3 do from row 6 to row 5.
        return chart.DeleteElement(c.row, c.column);
    case EditOp::InsertRows:
        // Rows are inserted three at a time, which keeps steps and transitions in their places
        // within a group: S10 goes from row 4 to row 7 and J0 from row 7 to row 10. The opened
        // rows get vertical lines where a sequence runs through them. A last row 303 becomes 306
        // and is accepted; 304 would become 307, and the chart stays as it was.
        return chart.InsertRows(c.row);
    // An EditOp added without a case of its own would end up here and run as a column insertion.
    default:
        // A column opened inside a branch line gets a plain piece, s- or p-/1, so the line stays
        // unbroken; one opened behind a right end stays empty. An element in column 16 cannot move
        // right, so inserting at column 2 returns 2, while inserting at 17 moves nothing and
        // returns 0.
        return chart.InsertColumn(c.column);
    }
}

constexpr EditOp kPlace = EditOp::Place;
constexpr EditOp kDelete = EditOp::Delete;
constexpr EditOp kRows = EditOp::InsertRows;
constexpr EditOp kColumn = EditOp::InsertColumn;

// Entries are grouped by tool: 0 initial step, 1 step, 2 transition, 3 jump, 4 end, 5 and 6
// selection divergence and convergence, 7 and 8 the same for parallel, 9 vertical line. Tool 10
// shows what an unknown number gives. Step numbers are accepted from 10 to 1000, with 9 and 1001
// as the refused neighbours. Initial steps are refused at 10 and at -1.
const EditCase kEditCases[] = {
    // Steps and initial steps.
    {"step 1000", "1: I0\n2: T0\n3: |\n", kPlace, 1, "1000", 4, 1, 4, "1: I0\n2: T0\n3: |\n4: S1000\n"},
    {"step 1001", "1: I0\n", kPlace, 1, "1001", 4, 1, 0, nullptr},
    {"step 9", "1: I0\n", kPlace, 1, "9", 4, 1, 0, nullptr},
    {"step in row 1", "", kPlace, 1, "10", 1, 1, 2, nullptr},
    {"step number in use", "1: I0\n4: S10\n", kPlace, 1, "10", 7, 1, 3, nullptr},
    {"step joins a parallel divergence", "12: p< p- p>v\n", kPlace, 1, "20", 13, 2, 4,
     "12: p< pv p>v\n13: . S20\n"},
    {"step joins a parallel convergence", "14: p</1 p-/1 p>^\n", kPlace, 1, "20", 13, 2, 4,
     "13: . S20\n14: p</1 p^ p>^\n"},
    {"initial step in row 7", "", kPlace, 0, "0", 7, 1, 2, nullptr},
    {"initial step in row 4", "", kPlace, 0, "0", 4, 1, 4, "4: I0\n"},
    {"initial step 10", "", kPlace, 0, "10", 1, 1, 0, nullptr},
    {"initial step -1", "", kPlace, 0, "-1", 1, 1, 0, nullptr},
    // Transitions.
    {"transition on an empty pair", "1: I0\n", kPlace, 2, "0", 2, 1, 4, "1: I0\n2: T0\n3: |\n"},
    {"transition clicked in the lower row", "1: I0\n", kPlace, 2, "0", 3, 1, 4, "1: I0\n2: T0\n3: |\n"},
    {"transition in row 1", "", kPlace, 2, "0", 1, 2, 2, nullptr},
    {"transition renumbered", "2: T0\n3: |\n", kPlace, 2, "5", 3, 1, 4, "2: T5\n3: |\n"},
    {"transition number in use", "2: T0\n3: |\n", kPlace, 2, "0", 5, 1, 3, nullptr},
    {"transition below a selection divergence", "5: s< s>v\n6: T0\n", kPlace, 2, "1", 6, 2, 4,
     "5: s< s>v\n6: T0 T1\n"},
    {"transition on a selection divergence line", "5: s< s- s>v\n6: T0 . T2\n", kPlace, 2, "1", 6, 2, 4,
     "5: s< sv s>v\n6: T0 T1 T2\n"},
    {"transition in the row of a selection divergence", "5: s< s>v\n", kPlace, 2, "1", 5, 2, 2, nullptr},
    {"transition above a selection convergence", "8: T0 . T2\n9: s</1 s-/1 s>^\n", kPlace, 2, "1", 8, 2, 4,
     "8: T0 T1 T2\n9: s</1 s^ s>^\n"},
    {"transition below a selection convergence", "9: s</1 s>^\n", kPlace, 2, "1", 9, 1, 2, nullptr},
    {"transition above a parallel divergence", "6: p< p>v\n", kPlace, 2, "0", 5, 1, 4, "5: T0\n6: p< p>v\n"},
    {"transition above a parallel middle", "6: p< p>v\n", kPlace, 2, "0", 5, 2, 2, nullptr},
    {"transition below a parallel convergence", "8: p</1 p>^\n", kPlace, 2, "0", 9, 1, 4,
     "8: p</1 p>^\n9: T0\n"},
    // Jumps and ends.
    {"jump", "1: I0\n", kPlace, 3, "0", 4, 1, 4, "1: I0\n4: J0\n"},
    {"jump in row 2", "1: I0\n", kPlace, 3, "0", 2, 1, 2, nullptr},
    {"jump to a name", "1: I0\n", kPlace, 3, "S0", 4, 1, 2, nullptr},
    {"jump without number", "1: I0\n", kPlace, 3, "", 4, 1, 2, nullptr},
    {"end naming a step", "1: I0\n4: S10\n", kPlace, 4, "10", 7, 1, 4, "1: I0\n4: S10\n7: E10\n"},
    {"end naming no step", "1: I0\n", kPlace, 4, "10", 7, 1, 0, nullptr},
    {"end in row 1", "1: I0\n", kPlace, 4, "0", 1, 2, 2, nullptr},
    // Vertical lines.
    {"line in row 1", "", kPlace, 9, "", 1, 1, 2, nullptr},
    {"line over a step", "4: S10\n", kPlace, 9, "", 4, 1, 4, "4: |\n"},
    {"line in an empty pair", "", kPlace, 9, "", 2, 1, 4, "2: |\n3: |\n"},
    {"line over a transition", "2: T0\n3: |\n", kPlace, 9, "", 2, 1, 4, "2: |\n3: |\n"},
    {"line on a selection divergence", "4: S10\n5: s< s>v\n6: T0 T1\n", kPlace, 9, "", 5, 1, 4,
     "4: S10\n5: T0 T1\n6: |/1 |/1\n"},
    {"line on a lower transition's partner", "5: s< s>v\n6: T0\n", kPlace, 9, "", 6, 2, 4,
     "5: s< s>v\n6: T0 |\n"},
    // Branch tools.
    {"selection divergence moves the transition down", "1: I0\n2: T0\n3: |\n", kPlace, 5, "", 2, 1, 4,
     "1: I0\n2: s< s>v\n3: T0\n"},
    {"second selection divergence, cell below empty", "2: s< s>v\n3: T0\n", kPlace, 5, "", 2, 2, 4,
     "2: s< s- s>v\n3: T0\n"},
    {"second selection divergence, cell below occupied", "2: s< s>v\n3: T0 T1\n", kPlace, 5, "", 2, 2, 4,
     "2: s< sv s>v\n3: T0 T1\n"},
    {"branch tool in column 16", "", kPlace, 5, "", 2, 16, 2, nullptr},
    {"selection divergence in row 1", "", kPlace, 5, "", 1, 1, 2, nullptr},
    {"selection convergence in row 2", "", kPlace, 6, "", 2, 1, 2, nullptr},
    {"parallel convergence in row 3", "", kPlace, 8, "", 3, 1, 2, nullptr},
    {"selection convergence deletes the line below the transition", "5: T0\n6: |\n", kPlace, 6, "", 6, 1, 4,
     "5: T0\n6: s</1 s>^\n"},
    {"parallel divergence below a transition", "1: I0\n2: T0\n3: |\n", kPlace, 7, "", 3, 1, 4,
     "1: I0\n2: T0\n3: p< p>v\n"},
    {"parallel convergence moves the transition down", "5: T0\n6: |\n", kPlace, 8, "", 5, 1, 4,
     "5: p</1 p>^\n6: T0\n"},
    {"parallel tool beside a transition", "4: S10 S11\n5: T0 T1\n6: | |\n", kPlace, 8, "", 5, 1, 2, nullptr},
    {"parallel tool joining its own line beside a transition", "5: . T0\n6: . p< p>v\n7: . S10 S11\n", kPlace,
     7, "", 6, 1, 4, "5: . T0\n6: p< pv p>v\n7: . S10 S11\n"},
    {"branch tool replaces another structure's line", "5: . s</1 s>^\n", kPlace, 5, "", 5, 1, 4,
     "5: s< s>v\n"},
    {"tool 10", "", kPlace, 10, "", 2, 1, 1, nullptr},
    // Deleting.
    {"delete an empty cell", "1: I0\n", kDelete, 0, "", 4, 1, 1, nullptr},
    {"delete a ladder block node", "1: LAD\n", kDelete, 0, "", 1, 1, 2, nullptr},
    {"delete an IL block node in row 1", "1: IL\n", kDelete, 0, "", 1, 1, 2, nullptr},
    {"delete an IL block node below", "4: IL\n", kDelete, 0, "", 4, 1, 0, ""},
    {"delete a transition and its line", "2: T0\n3: |\n", kDelete, 0, "", 2, 1, 0, ""},
    {"delete a line below a transition", "2: T0\n3: |\n", kDelete, 0, "", 3, 1, 2, nullptr},
    {"delete a step in a parallel divergence", "12: p< pv p>v\n13: . S20\n", kDelete, 0, "", 13, 2, 0,
     "12: p< p- p>v\n"},
    {"delete a selection divergence middle", "4: S10\n5: s< sv s>v\n6: T1 T2 T3\n7: S11 S12 S13\n", kDelete,
     0, "", 5, 2, 0, "4: S10\n5: T1 T2 T3\n6: |/1 |/1 |/1\n7: S11 S12 S13\n"},
    {"delete a parallel divergence beside another line", "5: T0\n6: p< p>v s< s>v\n", kDelete, 0, "", 6, 1, 0,
     "5: T0\n6: |/1 . s< s>v\n"},
    {"delete a right end", "5: s< s- s>v\n", kDelete, 0, "", 5, 3, 0, ""},
    {"delete a selection convergence", "8: T0 T1\n9: s</1 s>^\n", kDelete, 0, "", 9, 2, 0,
     "8: T0 T1\n9: |/1 |/1\n"},
    {"delete a parallel convergence", "8: p</1 p>^\n9: T0\n", kDelete, 0, "", 8, 1, 0, "8: T0\n9: |/1\n"},
    // Inserting rows.
    {"insert rows before a step", "1: I0\n2: T0\n3: |\n4: S10\n5: T1\n6: |\n7: J0\n", kRows, 0, "", 4, 0, 0,
     "1: I0\n2: T0\n3: |\n4: |\n5: |\n6: |\n7: S10\n8: T1\n9: |\n10: J0\n"},
    {"insert rows above lower transitions", "1: I0\n2: s< s>v\n3: T0 T1\n4: S10 S11\n", kRows, 0, "", 3, 0, 0,
     "1: I0\n2: s< s>v\n3: | |\n4: | |\n5: T0 T1\n6: | |\n7: S10 S11\n"},
    {"insert rows at an empty row", "1: I0\n2: T0\n3: |\n4: S10\n6: |\n7: S11\n", kRows, 0, "", 5, 0, 0,
     "1: I0\n2: T0\n3: |\n4: S10\n9: |\n10: S11\n"},
    {"insert rows, last row 303", "1: I0\n303: J0\n", kRows, 0, "", 4, 0, 0, "1: I0\n306: J0\n"},
    {"insert rows, last row 304", "1: I0\n304: J0\n", kRows, 0, "", 4, 0, 2, nullptr},
    {"insert rows into an empty chart", "", kRows, 0, "", 4, 0, 0, nullptr},
    // Inserting a column.
    {"insert a column in a line", "5: s< sv sv s>v\n", kColumn, 0, "", 0, 3, 0, "5: s< sv s- sv s>v\n"},
    {"insert a column after a right end", "5: s< s>v S20\n", kColumn, 0, "", 0, 3, 0, "5: s< s>v . S20\n"},
    {"insert a column into a convergence", "9: p</1 p^ p>^\n", kColumn, 0, "", 0, 3, 0,
     "9: p</1 p^ p-/1 p>^\n"},
    {"insert column 1", "1: I0\n", kColumn, 0, "", 0, 1, 1, nullptr},
    {"insert a column moving column 16", "4: . . . . . . . . . . . . . . . S20\n", kColumn, 0, "", 0, 2, 2,
     nullptr},
    {"insert a column right of column 16", "4: . . . . . . . . . . . . . . . S20\n", kColumn, 0, "", 0, 17, 0,
     nullptr},
};

TEST(SfcEditing, GridsBeforeAndAfter) {
    for (const EditCase& c : kEditCases) {
        // Project, program and chart are new for each entry, so numbers used in one entry cannot
        // count as taken in the next.
        test::FakeSfcProject project;
        CSFCProgram program(&project);
        // The two refer to each other: the program gets the project when it is constructed and is
        // then listed there by address.
        project.programs = {&program};
        CSFCChart& chart = *program.GetChart();
        // A grid text that cannot be parsed stops the whole test, because the comparisons after it
        // would mean nothing. A wrong result is only recorded and the next entry still runs.
        ASSERT_TRUE(ChartFromText(chart, c.before)) << c.name;
        EXPECT_EQ(RunEdit(chart, c), c.result) << c.name;
        // A refused edit is compared with its own starting grid, which proves that a refusal
        // leaves no partial change. The expected text is normalized first, so its spelling need
        // not match the chart's output exactly.
        const std::string expected = NormalizedChartText(c.after ? c.after : c.before);
        EXPECT_EQ(ChartToText(chart), expected) << c.name;
    }
}

TEST(SfcEditing, PlacedStepsStoreTheirComment) {
    test::FakeSfcProject project;
    CSFCProgram program(&project);
    project.programs = {&program};
    CSFCChart& chart = *program.GetChart();
    // The comment of initial step 0 is stored under "S0", so steps and initial steps share one
    // kind of key.
    EXPECT_EQ(chart.PlaceElement(SfcKind::InitialStep, "0", "begin", 1, 1), 4);
    EXPECT_EQ(chart.PlaceElement(SfcKind::Step, "20", "fill", 4, 1), 4);
    // Row 1 does not take a step. The refusal must come before the comment is stored, or an entry
    // for S21 would remain without a step.
    EXPECT_EQ(chart.PlaceElement(SfcKind::Step, "21", "refused", 1, 1), 2);
    EXPECT_EQ(project.comments, (std::map<std::string, std::string>{{"S0", "begin"}, {"S20", "fill"}}));
    // Step 20 is in use but 10 is still free, so the next number is the lowest free one and not
    // the highest used plus one. For initial steps 0 is taken, which leaves 1.
    EXPECT_EQ(chart.nextFreeStep, 10);
    EXPECT_EQ(chart.nextFreeInitialStep, 1);
}

TEST(SfcEditing, PasteRenumbersAndJoinsParallelLines) {
    test::FakeSfcProject project;
    CSFCProgram program(&project);
    project.programs = {&program};
    CSFCChart& chart = *program.GetChart();
    ASSERT_TRUE(ChartFromText(chart, "1: I0\n4: S10\n12: p< p- p>v\n14: . p-/1\n"));
    // PasteElement takes ownership of what it is given, so each paste needs a clone of its own and
    // the source cell stays filled.
    std::unique_ptr<CSFCElement> copy = chart.GetElement(4, 1)->Clone();
    // S10 is still on the chart at this point, so the copy becomes S11. Its cell lies between two
    // parallel lines, and both join it: p- in row 12 turns into pv and p-/1 in row 14 into p^.
    chart.PasteElement(std::move(copy), 13, 2);
    // I0 is still in row 1, so this copy becomes I1. The S11 pasted before keeps its number
    // although S10 is gone now.
    chart.PasteElement(chart.GetElement(1, 1)->Clone(), 4, 1); // replaces the step there
    // The copy is dropped without any change to the grid.
    chart.PasteElement(chart.GetElement(1, 1)->Clone(), 0, 1); // no row 0
    EXPECT_EQ(ChartToText(chart), "1: I0\n4: I1\n12: p< pv p>v\n13: . S11\n14: . p^\n");
}

TEST(SfcEditing, WhichToolsFitACell) {
    // The answer is not a plain yes or no: rows 2 and 3 give 2, row 4 gives 1 or 0 depending on
    // what is there, and -1 refuses the cell. A block node takes three full rows: with one in row
    // 1, the cells (2,1) and (3,2) are refused and row 4 is the first to fit. With one in row 7,
    // row 9 is refused and row 10 is free again.
    const struct {
        const char* chart;
        int32_t row;
        int32_t column;
        int32_t answer;
    } cases[] = {
        {"", 1, 1, 0},         {"", 1, 2, -1},        {"1: LAD\n", 1, 1, -1}, {"1: . IL\n", 1, 1, -1},
        {"", 4, 1, 1},         {"1: LAD\n", 4, 1, 0}, {"1: LAD\n", 2, 1, -1}, {"1: LAD\n", 3, 2, -1},
        {"4: I0\n", 4, 1, 0},  {"4: I0\n", 4, 2, -1}, {"", 2, 1, 2},          {"", 3, 4, 2},
        {"7: IL\n", 9, 1, -1}, {"7: IL\n", 10, 1, 1}, {"", 0, 1, -1},
    };
    for (const auto& c : cases) {
        CSFCChart chart;
        ASSERT_TRUE(ChartFromText(chart, c.chart));
        EXPECT_EQ(chart.QueryPlacement(c.row, c.column), c.answer)
            << c.chart << " " << c.row << "," << c.column;
    }
}

TEST(SfcEditing, PastesLeaveTheRowsOfBlockNodesAlone) {
    // An empty pasted cell clears its target. That differs from a cell missing in the list, which
    // keeps what the chart has there.
    constexpr int32_t kEmpty = -1, kStep = SfcKind::Step, kLad = SfcKind::LadderBlockNode;
    // The cells of a paste are judged together. A node at row 4 needs rows 4 to 6, where T1 stands
    // in column 1 and S11 in column 3 of row 5. Clearing both is accepted; clearing only column 1
    // leaves S11 beside the node and is refused.
    const struct {
        const char* what;
        std::vector<SfcPastedCell> cells;
        bool accepted;
    } cases[] = {
        {"a step beside a node", {{7, 2, kStep}}, false},
        {"a transition below a node", {{8, 1, SfcKind::Transition}}, false},
        {"a line in a node's last row", {{9, 3, SfcKind::VerticalLine}}, false},
        {"a step over the node", {{7, 1, kStep}}, false},
        {"an empty cell over the node", {{7, 1, kEmpty}}, false},
        {"an empty cell beside the node", {{8, 2, kEmpty}}, true},
        {"a step below the node's rows", {{10, 1, kStep}}, true},
        {"a node in free rows", {{16, 1, kLad}}, true},
        {"a node over the initial step, its rows otherwise free", {{1, 1, kLad}}, true},
        {"a node in column 2", {{16, 2, kLad}}, false},
        {"a node whose rows reach another node", {{11, 1, kLad}}, false},
        {"a node with a pasted step in its rows", {{16, 1, kLad}, {17, 2, kStep}}, false},
        {"a node whose rows the paste empties", {{4, 1, kLad}, {5, 1, kEmpty}, {5, 3, kEmpty}}, true},
        {"a node above a step that stays", {{4, 1, kLad}, {5, 1, kEmpty}}, false},
        // A node pasted in a node's place takes its rows.
        {"a node over the node", {{7, 1, kLad}, {8, 1, kEmpty}, {9, 1, kEmpty}}, true},
        {"an IL node over the ladder node", {{7, 1, SfcKind::ILBlockNode}}, true},
        {"a node over the node, the cell beside emptied", {{7, 1, kLad}, {8, 2, kEmpty}}, true},
        {"a node over the node, a step beside it", {{7, 1, kLad}, {7, 2, kStep}}, false},
        {"a node one row below the node", {{8, 1, kLad}}, false},
        {"a node over the node emptied", {{7, 1, kEmpty}, {10, 1, kLad}}, false},
    };
    for (const auto& c : cases) {
        CSFCChart chart;
        // The ladder node takes rows 7 to 9 and the IL node rows 13 to 15. Row 10 is therefore
        // free for a step, but a node at 11 would reach row 13, and 16 is the first row where a
        // new node has room.
        ASSERT_TRUE(ChartFromText(chart, "1: I0\n4: S10\n5: T1 . S11\n7: LAD\n13: IL\n"));
        EXPECT_EQ(chart.PasteRespectsNodeRows(c.cells), c.accepted) << c.what;
    }
}

TEST(SfcEditing, MovesKeepTheRowPhase) {
    // The chart stays empty: the answers here come from the kind, the rows and the target column.
    CSFCChart chart;
    // Rows repeat in threes, and an element must keep its place in that pattern. A step may go
    // from row 4 to row 7, since both leave remainder 1, but not to row 5, which leaves 2. Block
    // nodes are refused even when the target is their own row.
    const struct {
        int32_t kind;
        int32_t from;
        int32_t to;
        int32_t toColumn;
        int32_t answer;
    } cases[] = {
        {SfcKind::Step, 4, 7, 1, 0},         {SfcKind::Step, 4, 5, 1, -1},
        {SfcKind::Transition, 2, 2, 3, 0},   {SfcKind::InitialStep, 4, 1, 1, 0},
        {SfcKind::InitialStep, 4, 2, 1, -1}, {SfcKind::LadderBlockNode, 4, 7, 1, -1},
        {SfcKind::ILBlockNode, 4, 4, 1, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(chart.CanMoveBetweenRows(c.kind, c.from, c.to, c.toColumn), c.answer)
            << c.kind << " " << c.from;
}

} // namespace
} // namespace qv

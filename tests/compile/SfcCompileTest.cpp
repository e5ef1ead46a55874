// The compile of a chart into STL statements: the statements of each chart
// shape, the error slot of each failure, and the program compile around it
// (RET, ladder and IL blocks, the message of a block that does not compile).
#include "support/sfc/SfcTestSupport.h"

#include "compile/SFCProgramCompile.h"
#include "core/il/CBooleanProgram.h"
#include "core/ladder/CLadderProgram.h"
#include "core/sfc/CSFCElement.h"
#include "core/sfc/CSFCProgram.h"
#include "tests/support/LadderRowText.h"
#include "tests/support/sfc/SfcChartText.h"

#include <gtest/gtest.h>

namespace qv::test {
namespace {

class SfcCompileTest : public SfcTestBase {};

struct ShapeCase {
    const char* what;
    const char* chart;
    std::vector<std::string> lines;
};

// Steps act on M(1000 + number), transition t reads M t (see SfcTestBase).
const ShapeCase kShapeCases[] = {
    {"initial step, transition, step, transition, jump",
     "1: I0\n2: T0\n3: |\n4: S20\n5: T1\n6: |\n7: J0\n",
     {"STL S0", "OUT M1000", "LD M0", "SET S20", "STL S20", "OUT M1020", "LD M1", "OUT S0"}},
    {"initial step, transition, step, transition, end naming S0",
     "1: I0\n2: T0\n3: |\n4: S10\n5: T1\n6: |\n7: E0\n",
     {"STL S0", "OUT M1000", "LD M0", "SET S10", "STL S10", "OUT M1010", "LD M1", "RST S0"}},
    {"selection divergence into S11 and S12, converging into S13",
     "1: I0\n2: s< s>v\n3: T0 T1\n4: S11 S12\n5: T2 T3\n6: s</1 s>^\n7: S13\n8: T4\n9: |\n10: J0\n",
     {"STL S0", "OUT M1000", "LD M0", "SET S11", "LD M1", "SET S12", "STL S11", "OUT M1011", "LD M2",
      "SET S13", "STL S12", "OUT M1012", "LD M3", "SET S13", "STL S13", "OUT M1013", "LD M4", "OUT S0"}},
    {"parallel divergence of three branches, converging into S14",
     "1: I0\n2: T0\n3: p< pv p>v\n4: S11 S12 S13\n5: p</1 p^ p>^\n6: T1\n7: S14\n8: T2\n9: |\n10: J0\n",
     {"STL S0",    "OUT M1000", "LD M0",     "SET S11", "SET S12",   "SET S13", "STL S11",
      "OUT M1011", "STL S12",   "OUT M1012", "STL S13", "OUT M1013", "STL S11", "STL S12",
      "STL S13",   "LD M1",     "SET S14",   "STL S14", "OUT M1014", "LD M2",   "OUT S0"}},
    {"steps of one level are output from the left column on",
     "1: I0\n2: s< sv s>v\n3: T0 T1 T2\n4: S11 S12 S13\n5: T3 T4 T5\n6: | | |\n7: J0 E0 J0\n",
     {"STL S0",  "OUT M1000", "LD M0",     "SET S11",   "LD M1",  "SET S12", "LD M2",
      "SET S13", "STL S11",   "OUT M1011", "LD M3",     "OUT S0", "STL S12", "OUT M1012",
      "LD M4",   "RST S0",    "STL S13",   "OUT M1013", "LD M5",  "OUT S0"}},
};

TEST_F(SfcCompileTest, EachShapeGivesItsStatements) {
    for (const ShapeCase& c : kShapeCases) {
        SCOPED_TRACE(c.what);
        CSFCChart chart(nullptr, &converter);
        ASSERT_TRUE(BuildChart(chart, c.chart));
        ASSERT_EQ(chart.Compile(), 1)
            << chart.errorSlot.code << " " << chart.errorSlot.row << " " << chart.errorSlot.column;
        EXPECT_EQ(TextsOf(chart.m_steps), c.lines);
    }
}

TEST_F(SfcCompileTest, EveryLineCountsItsWords) {
    CSFCChart chart(nullptr, &converter);
    ASSERT_TRUE(BuildChart(chart, kShapeCases[0].chart));
    ASSERT_EQ(chart.Compile(), 1);
    for (const TextEntry& line : chart.m_steps) {
        EXPECT_EQ(line.kind, TextEntryKind::Statement);
        EXPECT_GT(line.stepCount, 0) << line.text;
    }
}

// A condition contributes its statements without a final TRAN; one whose
// statements have no TRAN at the end (an output instead) contributes all.
TEST_F(SfcCompileTest, ConditionsLoseOnlyTheirFinalTran) {
    struct Case {
        std::vector<std::string> condition;
        std::vector<std::string> contributed;
    };
    const Case cases[] = {
        {{"LD M7", "TRAN"}, {"LD M7"}},
        {{"LD M7", "AND M8", "TRAN"}, {"LD M7", "AND M8"}},
        {{"LD M7", "OUT M9"}, {"LD M7", "OUT M9"}},
    };
    for (const Case& c : cases) {
        CSFCChart chart(nullptr, &converter);
        ASSERT_TRUE(BuildChart(chart, "1: I0\n2: T0\n3: |\n4: J0\n"));
        SetBlock(chart, 2, 1, c.condition);
        ASSERT_EQ(chart.Compile(), 1);
        std::vector<std::string> expected{"STL S0", "OUT M1000"};
        expected.insert(expected.end(), c.contributed.begin(), c.contributed.end());
        expected.push_back("OUT S0");
        EXPECT_EQ(TextsOf(chart.m_steps), expected);
    }
}

struct ErrorCase {
    const char* what;
    const char* chart;
    SfcErrorSlot slot;
};

const ErrorCase kErrorCases[] = {
    {"a step where the initial step belongs", "1: S10\n2: T0\n3: |\n4: J10\n", {2, 1, 1}},
    {"an initial step without transition", "1: I0\n", {2, 2, 1}},
    {"a gap in the sequence", "1: I0\n2: T0\n4: S10\n5: T1\n6: |\n7: J0\n", {2, 3, 1}},
    {"a convergence branch without a step above its line",
     "1: I0\n2: T0\n3: |\n4: S10\n5: s< s>v\n6: T1 T2\n7: S11 |\n8: T3 T4\n9: s</1 s>^\n10: S12\n11: T5\n12: "
     "|\n"
     "13: J0\n",
     {3, 5, 2}},
    {"a parallel structure that starts in a selection branch and ends outside it",
     "1: I0\n2: s< s>v\n3: T0 T1\n4: S11 S12\n5: T2 T3\n6: | p< p>v\n7: | S13 S14\n8: T4 | |\n"
     "9: s</1 s>^ |\n10: S15 . |\n11: p</1 p-/1 p>^\n",
     {9, 6, 2}},
    {"a selection structure that starts in a parallel branch and ends outside it",
     "1: I0\n2: T0\n3: p< p>v\n4: S11 S12\n5: T1 T2\n6: | s< s>v\n7: | T3 T4\n8: | S13 S14\n"
     "9: p</1 p>^ |\n10: T5 . |\n11: s</1 s-/1 s>^\n",
     {12, 6, 2}},
    {"a selection branch with two transitions",
     "1: I0\n2: s< s>v\n3: T0 T1\n4: S11 T2\n5: T3 |\n6: | |\n7: J0 J0\n",
     {13, 3, 2}},
};

TEST_F(SfcCompileTest, EachFailureNamesItsCell) {
    for (const ErrorCase& c : kErrorCases) {
        SCOPED_TRACE(c.what);
        CSFCChart chart(nullptr, &converter);
        ASSERT_TRUE(BuildChart(chart, c.chart));
        EXPECT_EQ(chart.Compile(), 0);
        EXPECT_EQ(chart.errorSlot, c.slot)
            << chart.errorSlot.code << " " << chart.errorSlot.row << " " << chart.errorSlot.column;
    }
}

// A step or transition whose block does not compile fails the chart at
// its cell, instead of leaving the STL line without its statements.
TEST_F(SfcCompileTest, ABlockThatDoesNotCompileFailsAtItsElement) {
    struct Case {
        int32_t row;
        int32_t column;
    };
    for (const Case& c : {Case{1, 1}, Case{4, 1}, Case{5, 1}}) {
        CSFCChart chart(nullptr, &converter);
        ASSERT_TRUE(BuildChart(chart, kShapeCases[0].chart));
        BreakBlock(*chart.GetLadderBlockAt(c.row, c.column));
        EXPECT_EQ(chart.Compile(), 0);
        EXPECT_EQ(chart.errorSlot, (SfcErrorSlot{kSfcBlockCompileError, c.row, c.column}));
    }
}

// Pairing the outer divergence with the inner convergence walks an empty
// cell and writes code 2 there; the compile still succeeds and the slot
// keeps the code (callers decide by the result).
TEST_F(SfcCompileTest, ASuccessfulCompileMayLeaveCodeTwoInTheSlot) {
    CSFCChart chart(nullptr, &converter);
    ASSERT_TRUE(BuildChart(chart, "1: I4\n2: s< s>v\n3: T0 T1\n4: S50 S51\n5: T2 s< s>v\n6: | T3 T4\n"
                                  "7: | S52 S53\n8: | T5 T6\n9: | s</1 s>^\n10: | S54\n11: | T7\n"
                                  "12: s</1 s>^\n13: S55\n14: T8\n15: |\n16: J4\n"));
    EXPECT_EQ(chart.Compile(), 1);
    EXPECT_EQ(chart.errorSlot, (SfcErrorSlot{2, 2, 3}));
}

TEST_F(SfcCompileTest, StatementIndicesOfElements) {
    CSFCChart chart(nullptr, &converter);
    ASSERT_TRUE(BuildChart(chart, kShapeCases[0].chart));
    ASSERT_EQ(chart.Compile(), 1);
    struct Case {
        int32_t row, column, first, last;
    };
    for (const Case& c : {Case{1, 1, 0, 1}, Case{2, 1, 2, 2}, Case{4, 1, 4, 5}, Case{7, 1, 7, 8}}) {
        const CSFCElement* element = chart.GetElement(c.row, c.column);
        EXPECT_EQ(element->firstStatementIndex, c.first) << c.row;
        EXPECT_EQ(element->lastStatementIndex, c.last) << c.row;
    }
}

// ---- The program compile ----------------------------------------------------------

TEST_F(SfcCompileTest, ProgramJoinsItsBlocksAndEndsEachChartWithRet) {
    CSFCProgram program(nullptr, &converter);
    auto ladder = std::make_unique<CLadderProgram>(ProgramStandalone);
    SetStatements(*ladder, {"LD X000", "OUT Y000"});
    program.AddLadderBlock("", std::move(ladder));
    auto chart = std::make_unique<CSFCChart>(&program, &converter);
    ASSERT_TRUE(BuildChart(*chart, "1: I0\n2: T0\n3: |\n4: S10\n5: T1\n6: |\n7: E0\n"));
    program.AddChartBlock("", std::move(chart));
    auto il = std::make_unique<CBooleanProgram>();
    il->m_steps = Lines({"LD X001", "OUT Y001", "END"});
    program.AddILBlock("", std::move(il));
    program.RebuildChart();

    RecordingReport report;
    ASSERT_EQ(CompileSFCProgram(program, report.Report(0)), 1);
    EXPECT_EQ(
        TextsOf(program.m_steps),
        (std::vector<std::string>{"LD X000", "OUT Y000", "STL S0", "OUT M1000", "LD M0", "SET S10", "STL S10",
                                  "OUT M1010", "LD M1", "RST S0", "RET", "LD X001", "OUT Y001", "END"}));
    EXPECT_TRUE(report.messages.empty());
}

// Message 61597 for a block that does not compile, but not while compile-all
// runs; a chart error shows its text only outside compile-all. Either way
// the program's statements stay as they were.
TEST_F(SfcCompileTest, FailuresAreReportedOutsideCompileAll) {
    struct Case {
        const char* what;
        bool ladderBlock; // the failing block: a ladder block of the list, else a chart's transition
        int32_t compileAll;
        std::vector<int32_t> messages;
        std::vector<int32_t> chartErrors; // showText of each chart error shown
    };
    const Case cases[] = {
        {"ladder block", true, 0, {61597}, {}},
        {"ladder block during compile-all", true, 1, {}, {}},
        {"chart", false, 0, {}, {1}},
        {"chart during compile-all", false, 1, {}, {0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CSFCProgram program(nullptr, &converter);
        auto ladder = std::make_unique<CLadderProgram>(ProgramStandalone);
        SetStatements(*ladder, {"LD X000", "OUT Y000"});
        if (c.ladderBlock) BreakBlock(*ladder);
        program.AddLadderBlock("", std::move(ladder));
        auto chart = std::make_unique<CSFCChart>(&program, &converter);
        ASSERT_TRUE(BuildChart(*chart, kShapeCases[0].chart));
        if (!c.ladderBlock) BreakBlock(*chart->GetLadderBlockAt(5, 1));
        program.AddChartBlock("", std::move(chart));
        program.RebuildChart();
        program.m_steps = Lines({"NOP"});

        RecordingReport report;
        EXPECT_EQ(CompileSFCProgram(program, report.Report(c.compileAll)), 0);
        EXPECT_EQ(report.messages, c.messages);
        EXPECT_EQ(report.chartErrors, c.chartErrors);
        EXPECT_EQ(TextsOf(program.m_steps), std::vector<std::string>{"NOP"});
    }
}

TEST_F(SfcCompileTest, TheCursorTransitionGetsItsTran) {
    CSFCProgram program(nullptr, &converter);
    auto chart = std::make_unique<CSFCChart>(&program, &converter);
    ASSERT_TRUE(BuildChart(*chart, kShapeCases[0].chart));
    program.AddChartBlock("", std::move(chart));
    program.RebuildChart();
    CSFCChart& master = *program.GetChart();
    master.cursorRow = 5;
    master.cursorColumn = 1;
    RecordingReport report;
    ASSERT_EQ(CompileSFCProgram(program, report.Report(0)), 1);
    EXPECT_EQ(TextsOf(master.GetLadderBlockAt(5, 1)->m_steps), (std::vector<std::string>{"LD M1", "TRAN"}));
    EXPECT_EQ(program.m_steps.back().text, "RET");
}

// A chart whose transitions have no condition fails at the first of them
// however often it is compiled, wherever the cursor stands: the compile of
// the block under the cursor gives an empty condition no statement.
TEST_F(SfcCompileTest, TransitionsWithoutConditionFailEveryTime) {
    CSFCProgram program(nullptr, &converter);
    auto chart = std::make_unique<CSFCChart>(&program, &converter);
    ASSERT_TRUE(ChartFromText(*chart, "1: I0\n2: T0\n3: |\n4: S20\n5: T1\n6: |\n7: J0\n"));
    SetBlock(*chart, 1, 1, {"OUT M1000"});
    SetBlock(*chart, 4, 1, {"OUT M1020"});
    program.AddChartBlock("", std::move(chart));
    program.RebuildChart();
    CSFCChart& master = *program.GetChart();
    for (const int32_t cursorRow : {5, 2, 2}) {
        SCOPED_TRACE(cursorRow);
        master.cursorRow = cursorRow;
        master.cursorColumn = 1;
        RecordingReport report;
        EXPECT_EQ(CompileSFCProgram(program, report.Report(1)), 0);
        EXPECT_EQ(report.chartErrors, std::vector<int32_t>{0});
        // The compile fails in the chart block, which the program rebuilds
        // from the master chart each time.
        const auto& block = *static_cast<const CSFCChart*>(program.Blocks().at(0).object);
        EXPECT_EQ(block.errorSlot, (SfcErrorSlot{SfcError::Structure, 2, 1}));
        for (const int32_t row : {2, 5})
            EXPECT_TRUE(master.GetLadderBlockAt(row, 1)->m_steps.empty()) << row;
    }
}

} // namespace
} // namespace qv::test

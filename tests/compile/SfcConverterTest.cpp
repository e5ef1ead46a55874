// The conversion of STL statements into an SFC program: the chart layouts it
// builds, the blocks around the charts, and round trips through the compile
// and the file block.
#include "support/Fnv1a.h"
#include "support/sfc/SfcLargeChart.h"
#include "support/sfc/SfcTestPrograms.h"
#include "support/sfc/SfcTestSupport.h"

#include "compile/CSTLToSFCConverter.h"
#include "compile/SFCProgramCompile.h"
#include "core/il/CBooleanProgram.h"
#include "core/sfc/CSFCProgram.h"
#include "platform/Paths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <regex>
#include <string_view>

namespace qv::test {
namespace {

class SfcConverterTest : public SfcTestBase {
protected:
    // The program the converter makes of the statements, its master chart
    // rebuilt.
    std::unique_ptr<CSFCProgram> Convert(std::vector<TextEntry> statements) {
        auto program = std::make_unique<CSFCProgram>(&project, &converter);
        CSTLToSFCConverter stl;
        stl.statements = &statements;
        stl.program = program.get();
        stl.ladderConverter = &converter;
        EXPECT_EQ(stl.Convert(), 1);
        program->RebuildChart();
        return program;
    }
    static std::vector<int32_t> BlockTypes(const CSFCProgram& program) {
        std::vector<int32_t> types;
        for (const SFCBlockEntry& block : program.Blocks())
            types.push_back(block.type);
        return types;
    }
    // The STL statements of a chart written as text, ending in RET.
    std::vector<TextEntry> ChartStatements(const char* text) {
        CSFCChart chart(nullptr, &converter);
        EXPECT_TRUE(BuildChart(chart, text));
        EXPECT_EQ(chart.Compile(), 1) << text;
        std::vector<TextEntry> lines = chart.m_steps;
        lines.push_back({1, TextEntryKind::Statement, "RET", 0});
        return lines;
    }

    FakeSfcProject project;
};

constexpr int32_t kChart = SfcBlockType::Chart;
constexpr int32_t kLadder = SfcBlockType::Ladder;
constexpr int32_t kIL = SfcBlockType::IL;

// The converter's transitions carry flow role 0.
struct LayoutCase {
    const char* what;
    std::vector<std::string> statements;
    std::vector<int32_t> blocks;
    const char* chart; // the master chart's rows
};

const LayoutCase kLayoutCases[] = {
    {"a sequence ending in a jump, with its RET",
     {"STL S0", "OUT M1000", "LD M0", "SET S20", "STL S20", "OUT M1020", "LD M1", "SET S21", "STL S21",
      "LD M2", "OUT S0", "RET"},
     {kChart},
     "1: I0\n2: T0/0\n3: |\n4: S20\n5: T1/0\n6: |\n7: S21\n8: T2/0\n9: |\n10: J0\n"},
    {"a selection divergence",
     {"STL S0", "LD M0", "SET S20", "STL S20", "LD M1", "SET S21", "LD M2", "SET S31", "STL S21", "LD M3",
      "OUT S0", "STL S31", "LD M4", "OUT S0", "RET"},
     {kChart},
     "1: I0\n2: T0/0\n3: |\n4: S20\n5: s< s>v\n6: T1/0 T2/0\n7: S21 S31\n8: T3/0 T4/0\n9: | |\n10: J0 J0\n"},
    {"a parallel divergence",
     {"STL S0", "LD M0", "SET S20", "STL S20", "LD M1", "SET S21", "SET S31", "STL S21", "LD M2", "OUT S0",
      "STL S31", "LD M3", "RST S0", "RET"},
     {kChart},
     "1: I0\n2: T0/0\n3: |\n4: S20\n5: T1/0\n6: p< p>v\n7: S21 S31\n8: T2/0 T3/0\n9: | |\n10: J0 E0\n"},
    {"a parallel convergence three rows below the lower step",
     {"STL S0", "LD M0", "SET S20", "STL S20", "LD M1", "SET S21", "SET S31", "STL S21", "STL S31", "LD M2",
      "SET S40", "STL S40", "LD M3", "OUT S0", "RET"},
     {kChart},
     "1: I0\n2: T0/0\n3: |\n4: S20\n5: T1/0\n6: p< p>v\n7: S21 S31\n8: p</1 p>^\n9: T2/0\n10: S40\n11: "
     "T3/0\n12: |\n"
     "13: J0\n"},
    {"statements before the chart form a ladder block above it",
     {"LD X000", "OUT Y000", "STL S0", "LD M0", "OUT S0", "RET"},
     {kLadder, kChart},
     "1: LAD\n4: I0\n5: T0/0\n6: |\n7: J0\n"},
    // Transitions are numbered from 0 in each chart.
    {"a second initial step starts a second chart; what stands between is a block",
     {"STL S0", "LD M0", "OUT S0", "RET", "LD X000", "OUT Y000", "STL S1", "LD M1", "OUT S1", "RET"},
     {kChart, kLadder, kChart},
     "1: I0\n2: T0/0\n3: |\n4: J0\n7: LAD\n10: I1\n11: T0/0\n12: |\n13: J1\n"},
    {"without an initial step there is no chart", {"STL S20", "LD X000", "OUT Y000"}, {kLadder}, "1: LAD\n"},
    {"a last step without target drops the chart",
     {"STL S0", "LD M0", "SET S20", "STL S20", "OUT M1020"},
     {kLadder},
     "1: LAD\n"},
    {"a SET of an initial step drops the chart", {"STL S0", "LD M0", "SET S1", "RET"}, {kLadder}, "1: LAD\n"},
    {"statements that are no ladder become an IL block", {"LD X000", "MPP"}, {kIL}, "1: IL\n"},
    {"an empty program is one empty block", {}, {kLadder}, "1: LAD\n"},
};

TEST_F(SfcConverterTest, Layouts) {
    for (const LayoutCase& c : kLayoutCases) {
        SCOPED_TRACE(c.what);
        auto program = Convert(Lines(c.statements));
        EXPECT_EQ(BlockTypes(*program), c.blocks);
        EXPECT_EQ(ChartToText(*program->GetChart()), c.chart);
    }
}

// Actions and conditions land in the blocks of their steps and transitions.
TEST_F(SfcConverterTest, ActionsAndConditionsGoToTheirElements) {
    auto program = Convert(Lines({"STL S0", "OUT M1000", "LD M0", "SET S20", "STL S20", "OUT M1020", "LD M1",
                                  "AND M2", "OUT S0", "RET"}));
    const CSFCChart& chart = *program->GetChart();
    struct Case {
        int32_t row;
        std::vector<std::string> statements;
    };
    for (const Case& c : {Case{1, {"OUT M1000"}}, Case{2, {"LD M0", "TRAN"}}, Case{4, {"OUT M1020"}},
                          Case{5, {"LD M1", "AND M2", "TRAN"}}}) {
        CLadderProgram* block = chart.GetLadderBlockAt(c.row, 1);
        ASSERT_NE(block, nullptr);
        ASSERT_EQ(block->CompileToStatements(), 1);
        EXPECT_EQ(TextsOf(block->m_steps), c.statements) << c.row;
    }
}

// A ';' or '<' line right after the chart's last statement, the RET after
// it and a '<' line after the RET belong to the chart; what follows them
// forms a block.
TEST_F(SfcConverterTest, CommentLinesAndTheRetAfterAChartBelongToIt) {
    struct Case {
        std::vector<int32_t> tail; // line kinds after OUT S0: 1 RET, 2 ';', 3 '<', 4 a statement
        std::vector<int32_t> blocks;
    };
    const Case cases[] = {
        {{2, 1, 3}, {kChart}},          {{3, 1}, {kChart}},          {{1, 3, 3}, {kChart, kLadder}},
        {{2, 2, 1}, {kChart, kLadder}}, {{4, 1}, {kChart, kLadder}},
    };
    for (const Case& c : cases) {
        std::vector<TextEntry> statements = Lines({"STL S0", "LD M0", "OUT S0"});
        for (int32_t kind : c.tail) {
            if (kind == 1) statements.push_back({1, TextEntryKind::Statement, "RET", 0});
            if (kind == 2) statements.push_back({0, 2, ";M0=start", 0});
            if (kind == 3) statements.push_back({0, 3, "<lamp", 0});
            if (kind == 4) statements.push_back({1, TextEntryKind::Statement, "LD X000", 0});
        }
        auto program = Convert(statements);
        EXPECT_EQ(BlockTypes(*program), c.blocks) << ::testing::PrintToString(c.tail);
    }
}

// The converter's check accepts a chart whose first row holds no initial
// step, though the compile refuses it (the converter never builds one; the
// check is shown on a chart made by hand).
TEST_F(SfcConverterTest, TheConverterCheckAcceptsAChartWithoutInitialStep) {
    CSFCChart chart(nullptr, &converter);
    ASSERT_TRUE(BuildChart(chart, "1: S10\n2: T0\n3: |\n4: J10\n"));
    EXPECT_EQ(chart.CheckBranchStructure(), 1);
    EXPECT_EQ(chart.Compile(), 0);
}

// ---- Round trips --------------------------------------------------------------------

// Charts of the shapes the compile writes, each with initial step of its
// own number so that any two can stand in one program.
const char* const kRoundTripCharts[] = {
    // sequence ending in a jump
    "1: I0\n2: T0\n3: |\n4: S10\n5: T1\n6: |\n7: S11\n8: T2\n9: |\n10: J0\n",
    // sequence ending in an end that resets the initial step
    "1: I1\n2: T0\n3: |\n4: S20\n5: T1\n6: |\n7: E1\n",
    // selection with a longer right branch
    "1: I2\n2: s< s>v\n3: T0 T1\n4: S30 S31\n5: T2 T3\n6: | |\n7: | S32\n8: | T4\n9: s</1 s>^\n10: S33\n11: "
    "T5\n"
    "12: |\n13: J2\n",
    // parallel of three branches
    "1: I3\n2: T0\n3: p< pv p>v\n4: S40 S41 S42\n5: p</1 p^ p>^\n6: T1\n7: S43\n8: T2\n9: |\n10: J3\n",
    // selection nested in a selection branch
    "1: I4\n2: s< s>v\n3: T0 T1\n4: S50 S51\n5: T2 s< s>v\n6: | T3 T4\n7: | S52 S53\n8: | T5 T6\n9: | s</1 "
    "s>^\n"
    "10: | S54\n11: | T7\n12: s</1 s>^\n13: S55\n14: T8\n15: |\n16: J4\n",
    // parallel nested in a selection branch
    "1: I5\n2: s< s>v\n3: T0 T1\n4: S60 S61\n5: T2 T3\n6: | p< p>v\n7: | S62 S63\n8: | p</1 p>^\n9: | T4\n"
    "10: | S64\n11: | T5\n12: s</1 s>^\n13: S65\n14: T6\n15: |\n16: J5\n",
    // selection into jumps and ends
    "1: I6\n2: s< sv s>v\n3: T0 T1 T2\n4: S70 S71 S72\n5: T3 T4 T5\n6: | | |\n7: J6 E70 J6\n",
    // a jump back to a step inside the chart and an end of the step itself
    "1: I8\n2: T0\n3: |\n4: S90\n5: T1\n6: |\n7: S91\n8: s< s>v\n9: T2 T3\n10: J90 E91\n",
    // parallel whose branches end in different rows
    "1: I7\n2: T0\n3: p< p>v\n4: S80 S82\n5: T1 |\n6: | |\n7: S81 |\n8: p</1 p>^\n9: T2\n10: S83\n11: "
    "T3\n12: |\n"
    "13: J7\n",
};

const std::vector<std::string> kAroundStatements[] = {
    {},
    {"LD X000", "OUT Y000"},
    {"LD X001", "AND X002", "OUT Y001", "LD X003", "OUT Y002"},
};

TEST_F(SfcConverterTest, EachChartComesBackAsItWas) {
    for (const char* text : kRoundTripCharts) {
        SCOPED_TRACE(text);
        CSFCChart chart(nullptr, &converter);
        ASSERT_TRUE(BuildChart(chart, text));
        ASSERT_EQ(chart.Compile(), 1);
        std::vector<TextEntry> statements = ChartStatements(text);
        auto program = Convert(statements);
        EXPECT_EQ(BlockTypes(*program), std::vector<int32_t>{kChart});
        EXPECT_EQ(NormalizedChartText(ChartToText(*program->GetChart())),
                  NormalizedChartText(std::regex_replace(text, std::regex("\\bT(\\d+)\\b"), "T$1/0")));
    }
}

// Programs of charts with statements before, between and after them: the
// conversion compiles back to the same statements, and the program writes,
// reads and writes the same bytes.
TEST_F(SfcConverterTest, GeneratedProgramsRoundTrip) {
    const size_t charts = std::size(kRoundTripCharts);
    for (size_t first = 0; first < charts; ++first)
        for (size_t shift = 0; shift < charts; ++shift) {
            const size_t second = (first + shift) % charts;
            const std::vector<std::string>& before = kAroundStatements[shift % 3];
            const std::vector<std::string>& between = kAroundStatements[(shift + 1) % 3];
            const std::vector<std::string>& after = kAroundStatements[(first + shift + 2) % 3];
            std::vector<TextEntry> statements = Lines(before);
            const std::vector<TextEntry> a = ChartStatements(kRoundTripCharts[first]);
            statements.insert(statements.end(), a.begin(), a.end());
            if (second != first) {
                const std::vector<TextEntry> middle = Lines(between);
                statements.insert(statements.end(), middle.begin(), middle.end());
                const std::vector<TextEntry> b = ChartStatements(kRoundTripCharts[second]);
                statements.insert(statements.end(), b.begin(), b.end());
            }
            const std::vector<TextEntry> tail = Lines(after);
            statements.insert(statements.end(), tail.begin(), tail.end());
            SCOPED_TRACE(::testing::PrintToString(TextsOf(statements)));

            auto program = Convert(statements);
            size_t chartBlocks = 0;
            for (int32_t type : BlockTypes(*program))
                chartBlocks += type == kChart;
            EXPECT_EQ(chartBlocks, second != first ? 2u : 1u);
            RecordingReport report;
            ASSERT_EQ(CompileSFCProgram(*program, report.Report(0)), 1);
            EXPECT_EQ(TextsOf(program->m_steps), TextsOf(statements));

            const std::string bytes = WrittenBytes(*program);
            CSFCProgram read(&project, &converter);
            std::string error;
            ASSERT_TRUE(ReadBytes(read, bytes, &error)) << error;
            EXPECT_EQ(WrittenBytes(read), bytes);
            ASSERT_EQ(CompileSFCProgram(read, report.Report(0)), 1);
            EXPECT_EQ(TextsOf(read.m_steps), TextsOf(statements));
        }
}

// The benchmark's chart (24,000 steps, ten parallel branches of 97 steps)
// converts to the same program as it always has: a digest of the bytes the
// program writes, taken once.
TEST_F(SfcConverterTest, LargeChartConvertsToTheSameProgram) {
    if (!std::filesystem::exists(JoinPath(ExecutableDir(), kVorbixLibraryFileName)))
        GTEST_SKIP() << "the conversion library is not built";
    const std::vector<TextEntry>& statements = LargeChartStatements();
    ASSERT_EQ(StepsOf(statements), 24048);
    auto program = Convert(statements);
    EXPECT_EQ(BlockTypes(*program), std::vector<int32_t>{kChart});
    const std::string bytes = WrittenBytes(*program);
    Fnv1a digest;
    digest.Add(bytes);
    EXPECT_EQ(bytes.size(), 1810015u);
    EXPECT_EQ(digest.Value(), 15602553804968244221ull);
}

// A block of a branch layout that cannot be drawn is left out: the chart
// stands, and the element the block belongs to keeps an empty block. Only a
// block of a step in a plain sequence fails the chart, whose statements then
// stay in a block of their own.
TEST_F(SfcConverterTest, ABranchBlockThatCannotBeDrawnIsLeftEmpty) {
    struct Cell {
        int32_t row, column;
        std::vector<std::string> statements; // empty: the block is empty
    };
    struct Case {
        const char* what;
        std::vector<std::string> statements;
        const char* chart;
        std::vector<Cell> blocks;
    };
    const Case cases[] = {
        {"selection divergence of the initial step: its first condition",
         {"STL S0", "LD X000", "MPP", "SET S20", "LD X001", "SET S30", "STL S20", "LD X002", "OUT S0",
          "STL S30", "LD X003", "OUT S0", "RET"},
         "1: I0\n2: s< s>v\n3: T0/0 T1/0\n4: S20 S30\n5: T2/0 T3/0\n6: | |\n7: J0 J0\n",
         {{1, 1, {}}, {3, 1, {}}, {3, 2, {"LD X001", "TRAN"}}, {5, 1, {"LD X002", "TRAN"}}}},
        {"selection divergence: the action and first condition",
         {"STL S0", "LD M0", "SET S20", "STL S20", "MPP", "LD M1", "SET S21", "LD M2", "SET S31", "STL S21",
          "LD M3", "OUT S0", "STL S31", "LD M4", "OUT S0", "RET"},
         "1: I0\n2: T0/0\n3: |\n4: S20\n5: s< s>v\n6: T1/0 T2/0\n7: S21 S31\n8: T3/0 T4/0\n9: | |\n10: J0 "
         "J0\n",
         {{4, 1, {}}, {6, 1, {}}, {6, 2, {"LD M2", "TRAN"}}}},
        {"selection divergence: a further condition",
         {"STL S0", "LD M0", "SET S20", "STL S20", "LD M1", "SET S21", "MPP", "LD M2", "SET S31", "STL S21",
          "LD M3", "OUT S0", "STL S31", "LD M4", "OUT S0", "RET"},
         "1: I0\n2: T0/0\n3: |\n4: S20\n5: s< s>v\n6: T1/0 T2/0\n7: S21 S31\n8: T3/0 T4/0\n9: | |\n10: J0 "
         "J0\n",
         {{6, 1, {"LD M1", "TRAN"}}, {6, 2, {}}, {8, 2, {"LD M4", "TRAN"}}}},
        {"parallel divergence: the common condition",
         {"STL S0", "LD M0", "SET S20", "STL S20", "MPP", "LD M1", "SET S21", "SET S31", "STL S21", "LD M2",
          "OUT S0", "STL S31", "LD M3", "RST S0", "RET"},
         "1: I0\n2: T0/0\n3: |\n4: S20\n5: T1/0\n6: p< p>v\n7: S21 S31\n8: T2/0 T3/0\n9: | |\n10: J0 E0\n",
         {{4, 1, {}}, {5, 1, {}}, {8, 1, {"LD M2", "TRAN"}}}},
        {"parallel convergence: a merging step's action",
         {"STL S0",  "LD M0",   "SET S20", "STL S20", "LD M1",   "SET S21", "SET S31",
          "STL S21", "MPP",     "OUT M1",  "STL S31", "OUT M31", "STL S21", "STL S31",
          "LD M2",   "SET S40", "STL S40", "LD M3",   "OUT S0",  "RET"},
         "1: I0\n2: T0/0\n3: |\n4: S20\n5: T1/0\n6: p< p>v\n7: S21 S31\n8: p</1 p>^\n9: T2/0\n10: S40\n11: "
         "T3/0\n12: |\n13: J0\n",
         {{7, 1, {}}, {7, 2, {"OUT M31"}}, {9, 1, {"LD M2", "TRAN"}}}},
        {"parallel convergence: the common condition",
         {"STL S0", "LD M0", "SET S20", "STL S20", "LD M1", "SET S21", "SET S31", "STL S21", "STL S31", "MPP",
          "LD M2", "SET S40", "STL S40", "LD M3", "OUT S0", "RET"},
         "1: I0\n2: T0/0\n3: |\n4: S20\n5: T1/0\n6: p< p>v\n7: S21 S31\n8: p</1 p>^\n9: T2/0\n10: S40\n11: "
         "T3/0\n12: |\n13: J0\n",
         {{9, 1, {}}, {11, 1, {"LD M3", "TRAN"}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto program = Convert(Lines(c.statements));
        ASSERT_EQ(BlockTypes(*program), std::vector<int32_t>{kChart});
        const CSFCChart& chart = *program->GetChart();
        EXPECT_EQ(ChartToText(chart), c.chart);
        for (const Cell& cell : c.blocks) {
            SCOPED_TRACE(std::to_string(cell.row) + "," + std::to_string(cell.column));
            CLadderProgram* block = chart.GetLadderBlockAt(cell.row, cell.column);
            ASSERT_NE(block, nullptr);
            ASSERT_EQ(block->CompileToStatements(), 1);
            EXPECT_EQ(TextsOf(block->m_steps), cell.statements);
        }
    }

    // In a plain sequence the block fails the chart.
    const std::vector<std::string> sequence = {"STL S0",  "LD M0",   "SET S20", "STL S20", "MPP", "LD M1",
                                               "SET S21", "STL S21", "LD M2",   "OUT S0",  "RET"};
    auto program = Convert(Lines(sequence));
    ASSERT_EQ(BlockTypes(*program), std::vector<int32_t>{kIL});
    const auto* il = static_cast<const CBooleanProgram*>(program->Blocks().front().object);
    EXPECT_EQ(TextsOf(il->m_steps), sequence);
}

// A line of a test program: ";" starts a device comment, "<" an output
// comment, "*" a network comment, anything else a statement.
std::vector<TextEntry> KindedLines(const std::vector<std::string>& texts) {
    std::vector<TextEntry> lines;
    for (const std::string& text : texts) {
        const char first = text.empty() ? '\0' : text[0];
        if (first == ';')
            lines.push_back({0, BoolRowDeviceComment, text, 0});
        else if (first == '<')
            lines.push_back({0, BoolRowOutputComment, text, 0});
        else if (first == '*')
            lines.push_back({0, BoolRowBlockComment, text, 0});
        else
            lines.push_back({GetVorbixLib().GetStepCount(text), TextEntryKind::Statement, text, 0});
    }
    return lines;
}

// The statements of a step's block: its action and the condition of its
// transition, with what the ladder conversion treats apart.
struct BlockFragment {
    const char* what;
    std::vector<std::string> lines;
    // Per chart shape (BlockFragmentChart): the program's block types
    // ("C" chart, "L" ladder, "I" IL) and a digest of them and the bytes the
    // program writes.
    std::array<std::pair<std::string_view, uint64_t>, 3> expected;
};

// The fragment as the block of one step: 0 in a sequence, 1 on the first
// branch of a selection divergence, 2 as the action of a step whose branch
// a parallel convergence closes.
std::vector<std::string> BlockFragmentChart(int32_t shape, const std::vector<std::string>& fragment) {
    std::vector<std::string> lines;
    auto add = [&lines](std::initializer_list<const char*> texts) {
        lines.insert(lines.end(), texts.begin(), texts.end());
    };
    switch (shape) {
    case 0:
        add({"STL S0", "LD M0", "SET S20", "STL S20"});
        lines.insert(lines.end(), fragment.begin(), fragment.end());
        add({"SET S21", "STL S21", "OUT M21", "LD M2", "OUT S0", "RET"});
        break;
    case 1:
        add({"STL S0", "LD M0", "SET S20", "STL S20"});
        lines.insert(lines.end(), fragment.begin(), fragment.end());
        add({"SET S21", "LD M2", "SET S31", "STL S21", "LD M3", "OUT S0", "STL S31", "LD M4", "OUT S0",
             "RET"});
        break;
    default:
        add({"STL S0", "LD M0", "SET S20", "STL S20", "LD M1", "SET S21", "SET S31", "STL S21"});
        lines.insert(lines.end(), fragment.begin(), fragment.end());
        add({"STL S31", "OUT M31", "STL S21", "STL S31", "LD M2", "SET S40", "STL S40", "LD M3", "OUT S0",
             "RET"});
        break;
    }
    return lines;
}

const BlockFragment kBlockFragments[] = {
    {"an action and a condition",
     {"OUT M1", "LD M2", "AND M3"},
     {{{"C", 3415208420756876657ull}, {"C", 2901050569714972825ull}, {"C", 16638077114279833226ull}}}},
    {"a condition alone",
     {"LD M1"},
     {{{"C", 356968687542181057ull}, {"C", 4129125514686813637ull}, {"C", 7648845989993687504ull}}}},
    {"an action alone",
     {"OUT M1"},
     {{{"C", 11203335839426391781ull}, {"C", 11781189487038312689ull}, {"C", 6785790895662506537ull}}}},
    {"nothing",
     {},
     {{{"C", 5983366044284662001ull}, {"C", 2009878152727211309ull}, {"C", 16351908896310075425ull}}}},
    {"a box and a condition",
     {"MOV K1 D0", "LD M1", "AND M2"},
     {{{"C", 3969375609036433555ull}, {"C", 489916607151648059ull}, {"C", 5887862157030675354ull}}}},
    {"an action of branches",
     {"LD X0", "MPS", "AND X1", "OUT Y0", "MRD", "OUT Y1", "MPP", "OUT Y2", "LD M1"},
     {{{"C", 14370097104399301920ull}, {"C", 9394163628389950460ull}, {"C", 15193804436091594798ull}}}},
    // In a sequence the block fails the chart; in a branch layout it is left
    // out, as if it held nothing (ABranchBlockThatCannotBeDrawnIsLeftEmpty).
    {"an MPP without MPS",
     {"MPP", "LD M1"},
     {{{"I", 16162255901373646067ull}, {"C", 2009878152727211309ull}, {"C", 16351908896310075425ull}}}},
    {"an MRD without MPS",
     {"LD X0", "OUT Y0", "MRD", "LD M1"},
     {{{"C", 6935620611450784741ull}, {"C", 8111038731215629621ull}, {"C", 13606286981231477738ull}}}},
    {"an MPS left open",
     {"LD M1", "MPS", "AND M2"},
     {{{"C", 4711702483612318637ull}, {"C", 2039576166861164341ull}, {"C", 15660007590612999095ull}}}},
    {"statement and output comments",
     {"LD X0<input", "OUT Y0", "<the output", "LD M1<cond"},
     {{{"C", 3837715462545790959ull}, {"C", 9366568970018358579ull}, {"C", 16819901454952271460ull}}}},
    {"an output comment first",
     {"<lead", "OUT M1", "LD M1"},
     {{{"C", 15062611847154404205ull}, {"C", 8170775276785601305ull}, {"C", 6926523678365204507ull}}}},
    {"a device comment",
     {";X0=START", "OUT M1", "LD X0"},
     {{{"C", 18437826685892217637ull}, {"C", 1731486301283782577ull}, {"C", 2861604365433565485ull}}}},
    {"a network comment",
     {"*the network", "LD X0", "OUT Y0", "LD M1"},
     {{{"C", 13062452481738303948ull}, {"C", 5499283959892595472ull}, {"C", 9885926775100249023ull}}}},
    {"a network comment inside a network",
     {"LD X0", "*inside", "OUT Y0", "LD M1"},
     {{{"C", 7336698760251195640ull}, {"C", 52835461849697044ull}, {"C", 2535334576303105576ull}}}},
    {"a P label",
     {"P10", "LD X0", "OUT Y0", "LD M1"},
     {{{"C", 17311408393857141033ull}, {"C", 17621473568922993965ull}, {"C", 15651455979221573311ull}}}},
    {"two labels",
     {"P10", "P11", "LD X0", "OUT Y0", "LD M1"},
     {{{"C", 2842754674202173354ull}, {"C", 12605740036783778726ull}, {"C", 894686771901016447ull}}}},
    {"a label inside a network",
     {"LD X0", "P12", "OUT Y0", "LD M1"},
     {{{"C", 15525658094946048052ull}, {"C", 6016004928284445208ull}, {"C", 15497463819238911820ull}}}},
    {"an inverter first",
     {"INV", "OUT Y0", "LD M1"},
     {{{"C", 824374082080724611ull}, {"C", 2490426874510146751ull}, {"C", 15255830915841712749ull}}}},
    {"an inverted block in series",
     {"LD X0", "LD X1", "INV", "ANB", "OUT Y0", "LD M1"},
     {{{"C", 13527657097685095469ull}, {"C", 2166791981166166873ull}, {"C", 906712775865178131ull}}}},
    {"blocks joined",
     {"LD X0", "LD X1", "AND X2", "ORB", "LD X3", "OR X4", "ANB", "OUT Y0", "LD M1"},
     {{{"C", 17850080592609438923ull}, {"C", 9575892048422750375ull}, {"C", 3435820147241801464ull}}}},
    {"an AND with nothing before it",
     {"AND X0", "OUT Y0", "LD M1"},
     {{{"C", 11381697287515833522ull}, {"C", 17586387583901861326ull}, {"C", 18352212640564889846ull}}}},
    {"an ANB with one block",
     {"LD X0", "OUT Y0", "LD M1", "OR M2", "ANB"},
     {{{"C", 13220868815579747641ull}, {"C", 5281118480290674361ull}, {"C", 18404396921975548006ull}}}},
    {"an ORB with nothing to join",
     {"ORB", "LD M1"},
     {{{"C", 773584393603644409ull}, {"C", 3118669606013272753ull}, {"C", 6415309396758301783ull}}}},
    {"comparisons",
     {"LD= D0 K10", "OUT Y0", "LD< D1 K5<cmp", "AND> D2 K1"},
     {{{"C", 11517394913187179342ull}, {"C", 2463567487833833574ull}, {"C", 13894758599417617235ull}}}},
    {"a text box",
     {"ASC ABCDEFGH D0", "LD M1"},
     {{{"C", 3246644025090639503ull}, {"C", 5283871929064455651ull}, {"C", 9193198836576090969ull}}}},
    {"a long box with its comment",
     {"DMOVP K123456789 D100<a comment longer than a cell", "LD M1"},
     {{{"C", 10769172433554090509ull}, {"C", 3432039531186476089ull}, {"C", 8285443115267172875ull}}}},
    {"NOP lines",
     {"NOP", "OUT M1", "NOP", "LD M1", "NOP"},
     {{{"C", 15926511808220280762ull}, {"C", 1641522823862777602ull}, {"C", 16558797429368955354ull}}}},
    {"a standalone instruction",
     {"FEND", "LD M1"},
     {{{"C", 10578395575258619363ull}, {"C", 17927719737803039647ull}, {"C", 12169661743745779749ull}}}},
    {"an END",
     {"OUT M1", "END", "LD M1"},
     {{{"C", 9279359904941387035ull}, {"C", 6118839357979220567ull}, {"C", 14162572011476909320ull}}}},
    {"outputs after the condition",
     {"LD M1", "OUT M5", "AND M2"},
     {{{"C", 18425831022943893219ull}, {"C", 2172505224890080947ull}, {"C", 16915452603624737978ull}}}},
    {"two networks in the action",
     {"LD X0", "OUT Y0", "LD X1", "OUT Y1", "LD M1"},
     {{{"C", 7405558211219142890ull}, {"C", 11101709313699420262ull}, {"C", 10296579307033264833ull}}}},
    {"a network without output",
     {"LD X0", "AND X1", "LD M1", "AND M2"},
     {{{"C", 15890678906283592995ull}, {"C", 10856408245423723371ull}, {"C", 17429297655751203228ull}}}},
    {"a rising and a falling contact",
     {"LDP X0", "ANDF X1", "OUT Y0", "LDI M1", "ORP M2"},
     {{{"C", 4267505075588897594ull}, {"C", 7816126409387049146ull}, {"C", 1767433932727105704ull}}}},
    {"an inverted output",
     {"OUTI Y0", "LD M1"},
     {{{"C", 12587182793611819617ull}, {"C", 10071764156703131749ull}, {"C", 9667140691556360567ull}}}},
    {"a TRAN of its own",
     {"OUT M1", "LD M1", "TRAN"},
     {{{"C", 4226053458985250351ull}, {"C", 16722125709255761779ull}, {"C", 14381599865303724494ull}}}},
};

// Every fragment in each shape of chart, then every fragment as the block of
// one step after every fragment as the block of the step before it: the
// conversion accepts and refuses as it did and writes the same program.
TEST_F(SfcConverterTest, EdgeCaseBlocksConvertAsBefore) {
    std::string report;
    for (const BlockFragment& fragment : kBlockFragments)
        for (int32_t shape = 0; shape < 3; ++shape) {
            SCOPED_TRACE(std::string(fragment.what) + ", shape " + std::to_string(shape));
            auto program = Convert(KindedLines(BlockFragmentChart(shape, fragment.lines)));
            std::string types;
            for (int32_t type : BlockTypes(*program))
                types += type == kChart ? 'C' : type == kLadder ? 'L' : 'I';
            Fnv1a fold;
            fold.Add(types);
            fold.Add(WrittenBytes(*program));
            const uint64_t digest = fold.Value();
            EXPECT_EQ(types, fragment.expected[size_t(shape)].first);
            EXPECT_EQ(digest, fragment.expected[size_t(shape)].second);
            report += "{\"" + types + "\", " + std::to_string(digest) + "ull}" + (shape < 2 ? ", " : "\n");
        }
    Fnv1a pairs;
    size_t charts = 0;
    for (const BlockFragment& first : kBlockFragments)
        for (const BlockFragment& second : kBlockFragments) {
            std::vector<std::string> lines = {"STL S0", "LD M0", "SET S20", "STL S20"};
            lines.insert(lines.end(), first.lines.begin(), first.lines.end());
            lines.insert(lines.end(), {"SET S21", "STL S21"});
            lines.insert(lines.end(), second.lines.begin(), second.lines.end());
            lines.insert(lines.end(), {"OUT S0", "RET"});
            auto program = Convert(KindedLines(lines));
            const std::vector<int32_t> types = BlockTypes(*program);
            charts += std::count(types.begin(), types.end(), kChart);
            pairs.Add(std::to_string(types.size()));
            pairs.Add(WrittenBytes(*program));
        }
    EXPECT_EQ(charts, 1156u);
    EXPECT_EQ(pairs.Value(), 13535868365986419991ull);
    if (HasFailure())
        std::printf("%spairs %zu %lluull\n", report.c_str(), charts, (unsigned long long)pairs.Value());
}

// A chart whose only step has no transition (no SET, OUT or RST of a step
// follows it) is no chart: the whole program, END or not, stays one ladder
// block and compiles back to the statements it came from.
TEST_F(SfcConverterTest, AStepWithoutTransitionStaysInTheBlockAroundIt) {
    const std::vector<std::string> programs[] = {
        {"LD M8002", "SET S0", "STL S0", "OUT Y030", "RET"},
        {"LD M8002", "SET S0", "STL S0", "OUT Y030", "RET", "END"},
    };
    for (const std::vector<std::string>& statements : programs) {
        SCOPED_TRACE(statements.size());
        auto program = Convert(Lines(statements));
        EXPECT_EQ(BlockTypes(*program), std::vector<int32_t>{kLadder});
        EXPECT_EQ(ChartToText(*program->GetChart()), "1: LAD\n");
        RecordingReport report;
        ASSERT_EQ(CompileSFCProgram(*program, report.Report(0)), 1);
        EXPECT_EQ(TextsOf(program->m_steps), statements);
    }
}

} // namespace
} // namespace qv::test

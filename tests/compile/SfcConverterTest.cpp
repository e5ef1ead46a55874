// The conversion of STL statements into an SFC program: the chart layouts it
// builds, the blocks around the charts, and round trips through the compile
// and the file block.
#include "support/sfc/SfcLargeChart.h"
#include "support/sfc/SfcTestPrograms.h"
#include "support/sfc/SfcTestSupport.h"

#include "compile/CSTLToSFCConverter.h"
#include "compile/SFCProgramCompile.h"
#include "core/il/CBooleanProgram.h"
#include "core/sfc/CSFCProgram.h"
#include "platform/Paths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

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
    uint64_t digest = 0xcbf29ce484222325ull;
    for (char byte : bytes) {
        digest ^= uint8_t(byte);
        digest *= 0x100000001b3ull;
    }
    EXPECT_EQ(bytes.size(), 1810015u);
    EXPECT_EQ(digest, 15602553804968244221ull);
}

} // namespace
} // namespace qv::test

// IL drawn as ladder compiles back to the same IL, with the conversion
// library counting the steps. Every network the drawing shows is stored as
// changed first, as an edit leaves it, so that the compile reads the cells
// rather than replaying the statements the drawing recorded; a network the
// ladder cannot show (the MATH family) keeps its statements and is replayed.
#include "ILToLadderTestSupport.h"
#include "LadderCompileTestSupport.h"
#include "core/catalogue/InstrQueries.h"
#include "core/services/CVorbixLib.h"
#include "platform/Paths.h"
#include "support/Fnv1a.h"
#include "support/ScriptedUiServices.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

namespace qv {
namespace {

using test::IlCorpus;
using test::IlCorpusCase;
using LadderCompileRoundTripLines = std::vector<std::string>;

class RealLibrary : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(JoinPath(ExecutableDir(), kVorbixLibraryFileName)))
            GTEST_SKIP() << "the conversion library is not built";
        ReplaceVorbixLib(nullptr);
        ASSERT_TRUE(GetVorbixLib().IsLoaded());
        InstallCompileHooks();
    }
    void TearDown() override { ReplaceVorbixLib(nullptr); }
    test::ScriptedUiServices ui;
};

// The lines drawn as ladder at the given column count (wrapped where the
// drawing is wider), every drawn network stored as changed.
void Draw(CLadderProgram& program, std::vector<TextEntry>& rows, int32_t columns) {
    CBooleanToLadder converter;
    converter.statements = &rows;
    converter.program = &program;
    ASSERT_EQ(converter.Convert(), 1);
    if (columns != program.maxColumns) {
        program.maxColumns = columns;
        program.LayoutNetworks();
        program.RebuildRowGroups();
    }
    std::vector<CompiledNetwork> kept;
    for (CompiledNetwork& network : program.compiledNetworks) {
        if (network.compileWordB)
            kept.push_back(std::move(network));
        else
            program.networkRanges.push_back(network.Range());
    }
    program.compiledNetworks = std::move(kept);
}

std::vector<TextEntry> Counted(const LadderCompileRoundTripLines& lines) {
    return test::IlRows(lines, [](const std::string& line) { return GetVorbixLib().GetStepCount(line); });
}

LadderCompileRoundTripLines ExpectedBack(const std::vector<IlCorpusCase>& cases) {
    LadderCompileRoundTripLines lines;
    for (const IlCorpusCase& c : cases)
        lines.insert(lines.end(), c.ExpectedBack().begin(), c.ExpectedBack().end());
    return lines;
}

void ExpectCompilesBack(CLadderProgram& program, const LadderCompileRoundTripLines& expected) {
    ASSERT_EQ(program.Compile(), 1) << test::ErrorOf(program);
    EXPECT_EQ(test::TextsOf(program.m_steps), expected);
    for (const TextEntry& step : program.m_steps) {
        const int32_t words = step.kind == LineKind::Statement ? GetVorbixLib().GetStepCount(step.text) : 0;
        EXPECT_EQ(step.stepCount, words) << step.text;
        if (step.kind == LineKind::Statement) {
            EXPECT_GT(step.stepCount, 0) << step.text;
        }
    }
}

class CorpusRoundTrip : public RealLibrary, public ::testing::WithParamInterface<IlCorpusCase> {};

TEST_P(CorpusRoundTrip, CompilesBackToItsIL) {
    const IlCorpusCase& c = GetParam();
    for (int32_t columns : {10, 8, 6, 5}) {
        SCOPED_TRACE(columns);
        std::vector<TextEntry> rows = Counted(c.lines);
        CLadderProgram program;
        Draw(program, rows, columns);
        ExpectCompilesBack(program, c.ExpectedBack());
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, CorpusRoundTrip, ::testing::ValuesIn(IlCorpus()), [](const auto& info) {
    std::string name = std::to_string(info.index) + "_" + info.param.name;
    for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return name;
});

// The whole corpus as one program: networks after an STL step, labels and
// comments between networks, wrapped rungs among unwrapped ones.
TEST_F(RealLibrary, TheCorpusAsOneProgramCompilesBack) {
    for (int32_t columns : {10, 7}) {
        SCOPED_TRACE(columns);
        std::vector<TextEntry> rows = Counted(test::IlCorpusLines());
        CLadderProgram program;
        Draw(program, rows, columns);
        ExpectCompilesBack(program, ExpectedBack(IlCorpus()));
    }
}

// Networks whose drawing must compute what their statements compute: either
// drawn and read back the same, or kept as statements (not drawable).
TEST_F(RealLibrary, DrawingsComputeWhatTheirStatementsCompute) {
    const struct {
        const char* name;
        LadderCompileRoundTripLines lines;
        bool drawable;
    } cases[] = {
        // Drawn in series, the inverter would invert X0 with the block.
        {"inverted block joined in series", {"LD X0", "LD X1", "AND X2", "INV", "ANB", "OUT Y0"}, false},
        {"inverted block after an output's condition",
         {"LD X0", "OUT Y0", "LD X1", "INV", "ANB", "OUT Y1"},
         false},
        {"inverted parallel branch", {"LD X0", "LD X1", "LD X2", "INV", "ORB", "ANB", "OUT Y0"}, true},
        {"inverter after the whole condition", {"LD X0", "AND X1", "AND X2", "INV", "OUT Y0"}, true},
        // A label alone on its row above a commented network.
        {"label row before a commented network", {"P0", "* note", "LD X0", "OUT Y0"}, true},
        {"label row before two comments",
         {"LD X1", "OUT Y1", "P1", "* one", "* two", "LD X0", "OUT Y0"},
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<TextEntry> rows = Counted(c.lines);
        CLadderProgram program;
        Draw(program, rows, 10);
        bool kept = false;
        for (const CompiledNetwork& network : program.compiledNetworks)
            kept |= network.compileWordB != 0;
        EXPECT_EQ(kept, !c.drawable) << test::Joined(test::DescribeRows(program));
        ExpectCompilesBack(program, c.lines);
    }
}

// A branch that hangs from a continued row, with no row below the row it
// continues: the join gives the branch a row of its own there.
TEST_F(RealLibrary, ABranchUnderAContinuedRowCompilesBack) {
    const LadderCompileRoundTripLines lines{"LD X0", "AND X1", "AND X2", "AND X3", "AND X4",
                                            "LD X5", "OR X7",  "ANB",    "AND X6", "OUT Y0"};
    for (int32_t columns : {5, 6}) {
        SCOPED_TRACE(columns);
        std::vector<TextEntry> rows = Counted(lines);
        CLadderProgram program;
        Draw(program, rows, columns);
        ExpectCompilesBack(program, lines);
    }
}

// Joining the wrapped rows of every network at once gives what joining
// them network by network gives.
TEST_F(RealLibrary, JoiningAllNetworksAtOnceMatchesOneByOne) {
    std::vector<TextEntry> rows = Counted(test::IlCorpusLines());
    CLadderProgram together, oneByOne;
    Draw(together, rows, 5);
    oneByOne.CopyFrom(together);
    ASSERT_GT(together.rowCount, 0);
    together.JoinAllContinuedRows();
    for (uint32_t i = 0; i < oneByOne.networkRanges.size(); ++i)
        oneByOne.JoinContinuedRows(i, NetworkList::Ranges);
    for (uint32_t j = 0; j < oneByOne.compiledNetworks.size(); ++j)
        oneByOne.JoinContinuedRows(j, NetworkList::Compiled);
    EXPECT_EQ(test::DescribeRows(together), test::DescribeRows(oneByOne));
    EXPECT_EQ(together.networkRanges, oneByOne.networkRanges);
    EXPECT_EQ(together.compiledNetworks, oneByOne.compiledNetworks);
    EXPECT_EQ(together.rowGroups, oneByOne.rowGroups);
    EXPECT_EQ(together.rowCount, oneByOne.rowCount);
    for (int32_t r = 0; r < together.rowCount; ++r)
        EXPECT_EQ(together.rows[size_t(r)]->rowNumber, r);
}

// The join gives the drawings it always gave, every cell counted with its
// column and link: the corpus laid out at each width from 3 to 10 columns,
// joined all at once and network by network, in one digest taken once.
TEST_F(RealLibrary, JoinedDrawingsOfTheCorpusAreAsBefore) {
    test::Fnv1a digest;
    auto mix = [&digest](const std::string& text) { digest.Add(text); };
    // And boxes wider than the row, after contacts and under branches.
    LadderCompileRoundTripLines lines = test::IlCorpusLines();
    for (const char* line : {"LD X000", "DXORP D0 D2 D4", "LD X1", "OR X2", "DMOVP D0 D2", "LD X3", "AND X4",
                             "LD X5", "OR X6", "ANB", "DXORP D0 D2 D4", "OUT Y1"})
        lines.push_back(line);
    for (int32_t columns = 3; columns <= 10; ++columns) {
        std::vector<TextEntry> rows = Counted(lines);
        CLadderProgram together, oneByOne;
        Draw(together, rows, columns);
        oneByOne.CopyFrom(together);
        together.JoinAllContinuedRows();
        for (uint32_t i = 0; i < oneByOne.networkRanges.size(); ++i)
            oneByOne.JoinContinuedRows(i, NetworkList::Ranges);
        for (const CLadderProgram* program : {&together, &oneByOne}) {
            for (const auto& row : program->rows) {
                mix(test::DescribeRow(*row) + "#" + std::to_string(row->CellCount()));
                for (const auto& cell : row->cells)
                    mix(std::to_string(cell->column) + "," + std::to_string(cell->verticalLink) + ";");
            }
            for (const RowRange& range : program->networkRanges)
                mix(std::to_string(range.firstRow) + "-" + std::to_string(range.lastRow));
            for (const RowRange& group : program->rowGroups)
                mix(std::to_string(group.firstRow) + "-" + std::to_string(group.lastRow));
        }
    }
    EXPECT_EQ(digest.Value(), 8492940024415980833ull);
}

// Everything of a drawing that a failed compile must leave as it was, each
// row and cell with the object that holds it, so that a row or cell put back
// by a copy, or left with a stale owner, column or link, shows.
std::vector<std::string> DrawingOf(const CLadderProgram& program) {
    std::vector<std::string> out;
    for (size_t r = 0; r < program.rows.size(); ++r) {
        const CLadderRow& row = *program.rows[r];
        std::ostringstream line;
        line << &row << " #" << row.rowNumber << (row.ownerProgram == &program ? "" : " foreign") << " k"
             << int32_t(row.kind) << " " << row.blockCommentText << "|" << row.outputCommentText << ":";
        for (size_t i = 0; i < row.cells.size(); ++i) {
            const CLadderCell& cell = *row.cells[i];
            line << " [" << &cell << (cell.ownerRow == &row ? "" : " stray") << " c" << cell.column << " k"
                 << int32_t(cell.kind) << " " << cell.text << "/" << cell.fullText << "/" << cell.commentText
                 << " s" << cell.span << " l" << cell.isLast << " v" << cell.verticalLink << " x"
                 << cell.selected << "]";
        }
        out.push_back(line.str());
    }
    return out;
}

// A compile that fails after every wrapped network was joined (a faulty
// network after them all) gives back the very rows and cells it joined, in
// every layout of the corpus: rows moved, made, padded and emptied by the
// join, branches under continuations, output comments above them.
TEST_F(RealLibrary, AFailedCompileTakesBackEveryJoin) {
    for (int32_t columns : {8, 7, 6, 5}) {
        SCOPED_TRACE(columns);
        std::vector<TextEntry> rows = Counted(test::IlCorpusLines());
        CLadderProgram program;
        Draw(program, rows, columns);
        // The program's last, empty row becomes a network with a contact alone.
        const int32_t last = program.rowCount - 1;
        CLadderCell& contact = *program.rows[size_t(last)]->cells[1];
        contact.kind = CellOpenContact;
        contact.text = "X7";
        program.networkRanges.push_back({last, last});
        program.NoteAllRowsChanged();

        CLadderProgram joined;
        joined.CopyFrom(program);
        joined.JoinAllContinuedRows();
        ASSERT_NE(test::DescribeRows(joined), test::DescribeRows(program)) << "the layout wraps no network";

        const std::vector<std::string> drawing = DrawingOf(program);
        const std::vector<RowRange> ranges = program.networkRanges, groups = program.rowGroups;
        const std::vector<CompiledNetwork> compiled = program.compiledNetworks;
        const int32_t maxColumns = program.maxColumns;
        EXPECT_EQ(program.Compile(), 0);
        // An open circuit (code 0), named on the drawing's last row.
        EXPECT_EQ(test::ErrorOf(program), (test::CompileError{0, last, 1}));
        EXPECT_EQ(DrawingOf(program), drawing);
        EXPECT_EQ(program.rowCount, int32_t(drawing.size()));
        EXPECT_EQ(program.networkRanges, ranges);
        EXPECT_EQ(program.rowGroups, groups);
        EXPECT_EQ(program.compiledNetworks, compiled);
        EXPECT_EQ(program.maxColumns, maxColumns);
    }
}

// The code words of a compile counted while encoding, each statement read
// once, are those of the statements one by one.
TEST_F(RealLibrary, CodeWordsOfTheCompileMatchTheStatements) {
    std::vector<TextEntry> rows = Counted(test::IlCorpusLines());
    CLadderProgram program;
    Draw(program, rows, 8);
    std::vector<uint8_t> code;
    ASSERT_EQ(CLadderCompiler::Compile(program, &code), 1);
    std::vector<uint8_t> expected;
    uint8_t buffer[4096];
    for (const TextEntry& step : program.m_steps) {
        if (step.kind != LineKind::Statement) continue;
        const int32_t words = GetVorbixLib().EncodeStatement(step.text, buffer, sizeof buffer);
        ASSERT_GT(words, 0) << step.text;
        EXPECT_EQ(step.stepCount, words) << step.text;
        expected.insert(expected.end(), buffer, buffer + 2 * words);
    }
    EXPECT_EQ(code, expected);
}

// The benchmark's program (the corpus repeated to 24,000 steps, drawn at 8
// columns so that wide rungs wrap over connectors) compiles to the same step
// list and code words as it always has: a digest of both, taken once.
TEST_F(RealLibrary, BenchmarkProgramCompilesToTheSameStepsAndCode) {
    std::vector<TextEntry> rows = test::IlCorpusProgram(24000);
    CLadderProgram program;
    Draw(program, rows, 8);
    std::vector<uint8_t> code;
    ASSERT_EQ(CLadderCompiler::Compile(program, &code), 1) << test::ErrorOf(program);
    test::Fnv1a digest;
    digest.Add(code.data(), code.size());
    for (const TextEntry& step : program.m_steps) {
        const int32_t fields[] = {step.kind, step.stepCount, int32_t(step.text.size())};
        digest.Add(fields, sizeof fields);
        digest.Add(step.text);
    }
    EXPECT_EQ(code.size(), 50272u);
    EXPECT_EQ(program.m_steps.size(), 6592u);
    EXPECT_EQ(digest.Value(), 15902743643547850085ull);
}

} // namespace
} // namespace qv

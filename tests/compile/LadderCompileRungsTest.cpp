// Rungs in the row-text form and the IL they compile to: series and
// parallel contacts, nested parallel groups, branch points written with
// MPS, MRD and MPP, coils on one junction, comparisons, inverters, boxes
// (MATH and ASC among them), comments, labels, STL steps and SFC blocks.
#include "LadderCompileTestSupport.h"
#include "core/file/CScrambledFile.h"
#include "support/FakeVorbix.h"
#include "support/ScriptedUiServices.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

using test::Texts;

struct RungCase {
    const char* name;
    std::vector<std::string> rows;
    Texts il;
    LadderProgramKind kind = ProgramStandalone;
    int32_t role = 0;
};

void PrintTo(const RungCase& c, std::ostream* out) {
    *out << c.name;
}

const std::vector<RungCase>& RungCases() {
    static const std::vector<RungCase> cases = {
        {"series", {". X:X000 X:X001 - - (:Y000"}, {"LD X000", "AND X001", "OUT Y000"}},
        {"contact forms in series and parallel",
         {". /:X0 ^:X1| v:X2 - (/:Y0", ". ^:X3 v:X4 . . ."},
         {"LDI X0", "ANDP X1", "LDP X3", "ANDF X4", "ORB", "ANDF X2", "OUTI Y0"}},
        {"parallel", {". X:X0| - - - (:Y0", ". X:X1 . . . ."}, {"LD X0", "OR X1", "OUT Y0"}},
        {"three in parallel",
         {". X:X0| - - - (:Y0", ". X:X1| . . . .", ". X:X2 . . . ."},
         {"LD X0", "OR X1", "OR X2", "OUT Y0"}},
        {"parallel series blocks",
         {". X:X0 X:X1| - - (:Y0", ". X:X2 X:X3 . . ."},
         {"LD X0", "AND X1", "LD X2", "AND X3", "ORB", "OUT Y0"}},
        {"parallel blocks in series",
         {". X:X0| X:X1| - - (:Y0", ". X:X2 X:X3 . . ."},
         {"LD X0", "OR X2", "LD X1", "OR X3", "ANB", "OUT Y0"}},
        {"nested parallel",
         {". X:X0| X:X1| -| - (:Y0", ". . X:X2 .| . .", ". X:X3 - - . ."},
         {"LD X0", "LD X1", "OR X2", "ANB", "OR X3", "OUT Y0"}},
        {"two branch points",
         {". X:X0| X:X1 - - (:Y0", ". . X:X2 - - (:Y1"},
         {"LD X0", "MPS", "AND X1", "OUT Y0", "MPP", "AND X2", "OUT Y1"}},
        {"three branches",
         {". X:X0| X:X1 - - (:Y0", ". .| X:X2 - - (:Y1", ". . X:X3 - - (:Y2"},
         {"LD X0", "MPS", "AND X1", "OUT Y0", "MRD", "AND X2", "OUT Y1", "MPP", "AND X3", "OUT Y2"}},
        {"coils on one junction",
         {". X:X0| - - - (:Y0", ". .| - - - (:Y1", ". . - - B:SET#2 E:M0"},
         {"LD X0", "OUT Y0", "OUT Y1", "SET M0"}},
        {"output on the branch point, last",
         {". X:X0| X:X1 - - (:Y0", ". . - - - (:Y1"},
         {"LD X0", "MPS", "AND X1", "OUT Y0", "MPP", "OUT Y1"}},
        {"output on the branch point, first",
         {". X:X0| - - - (:Y0", ". . X:X1 - - (:Y1"},
         {"LD X0", "OUT Y0", "AND X1", "OUT Y1"}},
        {"comparisons: load, parallel 32-bit, pulse in series",
         {". =:=#3 c:D0 C:K10| =:P>#3 c:D2 C:K5 (:Y0", ". =:D>=#3 c:D10 C:D20 . . . ."},
         {"LD= D0 K10", "DOR>= D10 D20", "ANDP> D2 K5", "OUT Y0"}},
        {"comparison in series", {". X:X0 =:<>#3 c:D0 C:K1 (:Y1"}, {"LD X0", "AND<> D0 K1", "OUT Y1"}},
        {"inverter", {". X:X0 I - - (:Y0"}, {"LD X0", "INV", "OUT Y0"}},
        {"box", {". X:X0 - B:MOV#3 b:K1 E:D0"}, {"LD X0", "MOV K1 D0"}},
        {"ASC with a comment sign in its text",
         {"<x", ". X:X0 - B:ASC#3 b:AB<CDEFG E:D0"},
         {"LD X0", "ASC AB<CDEFG D0", "<x"}},
        {"output comment row", {"<lamp on", ". X:X0 - - - (:Y0"}, {"LD X0", "OUT Y0", "<lamp on"}},
        {"label and block comments",
         {"*first", "*second", "L:P1 X:X0 - - - (:Y0"},
         {"*first", "*second", "P1", "LD X0", "OUT Y0"}},
        {"unconditional instruction", {". - - - - S:FEND"}, {"FEND"}},
        {"unconditional box", {". - - - B:FOR#2 E:K3"}, {"FOR K3"}},
        {"STL context",
         {". - - - B:STL#2 E:S20", ". - - - - (:Y0", ". X:X0 - - - (:Y1"},
         {"STL S20", "OUT Y0", "LD X0", "OUT Y1"}},
        {"STL context, a rung without contacts",
         {". - - - B:STL#2 E:S20", ". - -| - - (:Y1", ". . . - - (:Y2"},
         {"STL S20", "OUT Y1", "OUT Y2"}},
        {"transition block",
         {". X:X0| - - - S:TRAN", ". X:X1 . . . ."},
         {"LD X0", "OR X1"},
         ProgramSfcBlock,
         1},
        {"action block: outputs on the rail",
         {". - - - - (:Y0", ". X:X0 - - - (:Y1"},
         {"OUT Y0", "LD X0", "OUT Y1"},
         ProgramSfcBlock,
         2},
        {"action block: branches from the rail",
         {". -| X:X1 - - (:Y0", ". . X:X2 - - (:Y1"},
         {"MPS", "AND X1", "OUT Y0", "MPP", "AND X2", "OUT Y1"},
         ProgramSfcBlock,
         2},
        {"an empty network gives nothing", {". . . . . ."}, {}},
        // Junctions joined by a plain line are one point: what arrives at
        // it is what arrives at either.
        {"junctions joined by a plain line",
         {". - - - X:X4| X:X5| - (:Y0", ". - - - X:X14 . -| (:Y1", ". - - - - X:X25 - (:Y2"},
         {"LD X4", "OR X14", "AND X5", "OR X25", "OUT Y0", "OUT Y1", "OUT Y2"}},
        // A later branch meeting the first one again at its junction is
        // grouped once.
        {"branches meeting again at a shared junction",
         {". X:X1| X:X2| - X:X4| - X:X6 (:Y0", ". X:X11| X:X12 X:X13| - - - (:Y1",
          ". X:X21 - X:X23 - - - (:Y2"},
         {"LD X1", "OR X11", "OR X21", "LD X2", "OR X12", "LD X4", "OR X13", "ANB", "OR X23", "ANB", "MPS",
          "AND X6", "OUT Y0", "MPP", "OUT Y1", "OUT Y2"}},
        {"a join closed before its junction's outputs",
         {". X:X1| X:X2 X:X3 - - -| (:Y0", ". . X:X12| X:X13| - - - (:Y1", ". . . X:X23 X:X24 - - (:Y2"},
         {"LD X1", "LD X2", "AND X3", "LD X12", "LD X13", "OR X23", "ANB", "ORB", "ANB", "OUT Y0", "OUT Y1",
          "AND X24", "OUT Y2"}},
        // A network narrower than another of the program is widened in front
        // of its output; the junction at the output's input stays in place.
        {"a box right after a junction beside a wider network",
         {". X:X0 X:X1| B:MOV#3 b:K1 E:D0", ". X:X2 X:X3 . . .", ". X:X4 - - - - - - (:Y0"},
         {"LD X0", "AND X1", "LD X2", "AND X3", "ORB", "MOV K1 D0", "LD X4", "OUT Y0"}},
        {"a coil right after a junction beside a wider network",
         {". X:X0 X:X1| (:Y0", ". X:X2 X:X3 .", ". X:X4 - - - (:Y1"},
         {"LD X0", "AND X1", "LD X2", "AND X3", "ORB", "OUT Y0", "LD X4", "OUT Y1"}},
    };
    return cases;
}

// Writes the program as a project file holds it and reads it into opened, as
// saving and opening the project does; false with the reason in error.
bool Reopened(CLadderProgram& saved, CLadderProgram& opened, std::string& error) {
    CMemFile mem;
    CScrambledFile out(mem);
    if (!saved.Write(out)) {
        error = "not written";
        return false;
    }
    CMemFile in(mem.Data());
    CScrambledFile file(in);
    return opened.Read(file, &error);
}

class Rungs : public ::testing::TestWithParam<RungCase> {
protected:
    test::ScopedFakeVorbix fake;
    test::ScriptedUiServices ui;
};

TEST_P(Rungs, CompileToTheirIL) {
    const RungCase& c = GetParam();
    test::LadderCompileRun run(c.rows, c.kind, c.role);
    ASSERT_EQ(run.Compile(), 1) << run.Error();
    EXPECT_EQ(run.Lines(), c.il);
    EXPECT_TRUE(run.program.networkRanges.empty());
    EXPECT_TRUE(run.program.compiledNetworks.empty());
    EXPECT_EQ(run.program.compiledFlag, 1);
}

INSTANTIATE_TEST_SUITE_P(Table, Rungs, ::testing::ValuesIn(RungCases()), [](const auto& info) {
    std::string name = info.param.name;
    for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return name;
});

class RungDetails : public ::testing::Test {
protected:
    test::ScopedFakeVorbix fake;
    test::ScriptedUiServices ui;
};

// A box of the MATH family is written from its shown parts; a part drawn
// without them (as the IL conversion would draw one) keeps its text.
TEST_F(RungDetails, MathBoxesAreWrittenFromTheirParts) {
    test::LadderCompileRun shown({". X:X0 - B:MATH#3 b:D0= E:D1+D..."});
    CLadderRow& row = *shown.program.rows[0];
    row.cells[4]->fullText = "D0=";
    row.cells[5]->fullText = "D1+D2";
    ASSERT_EQ(shown.Compile(), 1);
    EXPECT_EQ(shown.Lines(), (Texts{"LD X0", "MATH D0= D1+D2"}));

    test::LadderCompileRun drawn({". X:X0 - B:DMATHP#3 b:D10= E:(D0+D2)*D4"});
    ASSERT_EQ(drawn.Compile(), 1);
    EXPECT_EQ(drawn.Lines(), (Texts{"LD X0", "DMATHP D10= (D0+D2)*D4"}));

    // Other boxes keep their cell texts.
    test::LadderCompileRun other({". X:X0 - B:MOV#3 b:K1 E:D0"});
    other.program.rows[0]->cells[5]->fullText = "D100";
    ASSERT_EQ(other.Compile(), 1);
    EXPECT_EQ(other.Lines(), (Texts{"LD X0", "MOV K1 D0"}));
}

// The IL conversion leaves an output comment on the row of its output.
TEST_F(RungDetails, AnOutputCommentOnTheRowFollowsItsOutput) {
    test::LadderCompileRun run({". X:X0 - - - (:Y0", ". X:X1 - B:MOV#3 b:K1 E:D0"});
    run.program.rows[0]->outputCommentText = "<lamp";
    run.program.rows[1]->outputCommentText = "<preset";
    ASSERT_EQ(run.Compile(), 1);
    EXPECT_EQ(run.Lines(), (Texts{"LD X0", "OUT Y0", "<lamp", "LD X1", "MOV K1 D0", "<preset"}));
}

// Step counts come from the conversion library; lines that are not
// statements count nothing.
TEST_F(RungDetails, StepCountsComeFromTheConversionLibrary) {
    test::LadderCompileRun run({"*comment", "L:P1 X:X0 - B:MOV#3 b:K1 E:D0"});
    ASSERT_EQ(run.Compile(), 1);
    std::vector<std::pair<int32_t, int32_t>> counts;
    for (const TextEntry& step : run.program.m_steps)
        counts.push_back({step.kind, step.stepCount});
    EXPECT_EQ(counts, (std::vector<std::pair<int32_t, int32_t>>{{4, 0}, {1, 1}, {1, 1}, {1, 5}}));
}

// Two networks of one compile, and one network holding two rungs.
TEST_F(RungDetails, NetworksAndTheirBlocksGoInRowOrder) {
    test::LadderCompileRun run(
        {"L:P0 X:X0 - - - (:Y0", "*second rung", ". X:X1 - - - (:Y1", ". X:X2 - - - (:Y2"});
    run.program.networkRanges = {{0, 2}, {3, 3}};
    CLadderCompiler compiler(run.program);
    ASSERT_EQ(compiler.CompileToStatements(), 1);
    EXPECT_EQ(run.Lines(),
              (Texts{"P0", "LD X0", "OUT Y0", "*second rung", "LD X1", "OUT Y1", "LD X2", "OUT Y2"}));
    EXPECT_EQ(test::CompiledRanges(run.program), (std::vector<RowRange>{{0, 0}, {1, 2}, {3, 3}}));
    for (const CompiledNetwork& network : run.program.compiledNetworks) {
        EXPECT_EQ(network.firstStep, -1);
        EXPECT_EQ(network.lastStep, -1);
        EXPECT_EQ(network.compileWordB, 0);
    }
    EXPECT_TRUE(run.program.networkRanges.empty());
}

// A compiled network kept from before is written in its place among the
// newly compiled ones; a network that gives no statement is dropped.
TEST_F(RungDetails, KeptNetworksTakeTheirPlaceInTheStepList) {
    test::LadderCompileRun run(
        {". X:X0 - - - (:Y0", ". X:X1 - - - (:Y1", ". . . . . .", ". X:X2 - - - (:Y2"});
    run.program.networkRanges = {{0, 0}, {2, 2}, {3, 3}};
    run.program.compiledNetworks = {{1, 1, 4, 5, 0, 0, {"LD X11", "OUT Y11"}}};
    ASSERT_EQ(CLadderCompiler(run.program).CompileToStatements(), 1);
    EXPECT_EQ(run.Lines(), (Texts{"LD X0", "OUT Y0", "LD X11", "OUT Y11", "LD X2", "OUT Y2"}));
    EXPECT_EQ(test::CompiledRanges(run.program), (std::vector<RowRange>{{0, 0}, {1, 1}, {3, 3}}));
}

// A network whose rows are stored as two, the upper part ending on a row
// whose link reaches an element of the row below (as pasting once left
// them), compiles as the one network drawn once saved and read again;
// networks stored as the rows divide them compile as they are.
TEST_F(RungDetails, ANetworkStoredSplitBelowALinkCompilesWhole) {
    const std::vector<std::string> latchTwice{". X:X0| /:X1 - - (:Y0", ". X:Y0 . . . .", ". X:X0| /:X1 - - (:Y0",
                                              ". X:Y0 . . . ."};
    const Texts latch{"LD X0", "OR Y0", "ANI X1", "OUT Y0"};
    Texts latchTwiceLines = latch;
    latchTwiceLines.insert(latchTwiceLines.end(), latch.begin(), latch.end());
    struct Case {
        const char* what;
        std::vector<std::string> rows;
        bool firstCompiled; // the first stored range is a compiled network
        std::vector<RowRange> stored;
        Texts lines;
        std::vector<RowRange> compiledAfter;
    } cases[] = {
        {"both parts stored", latchTwice, false, {{0, 1}, {2, 2}, {3, 3}}, latchTwiceLines, {{0, 1}, {2, 3}}},
        {"below a compiled network", latchTwice, true, {{0, 1}, {2, 2}, {3, 3}}, latchTwiceLines, {{0, 1}, {2, 3}}},
        {"stored whole", latchTwice, false, {{0, 1}, {2, 3}}, latchTwiceLines, {{0, 1}, {2, 3}}},
        {"networks without links",
         {". X:X0 - - - (:Y0", ". X:X1 - - - (:Y1"},
         false,
         {{0, 0}, {1, 1}},
         {"LD X0", "OUT Y0", "LD X1", "OUT Y1"},
         {{0, 0}, {1, 1}}},
    };
    for (const Case& c : cases) {
        test::LadderCompileRun run(c.rows);
        CLadderProgram& saved = run.program;
        saved.networkRanges = c.stored;
        if (c.firstCompiled) {
            saved.networkRanges.erase(saved.networkRanges.begin());
            saved.compiledNetworks = {{c.stored[0].firstRow, c.stored[0].lastRow, 0, 3, 0, 0, latch}};
        }
        CLadderProgram opened(ProgramStandalone);
        std::string error;
        ASSERT_TRUE(Reopened(saved, opened, error)) << c.what << ": " << error;

        EXPECT_EQ(CLadderCompiler(opened).CompileToStatements(), 1)
            << c.what << ": error " << opened.compileErrorCode << " at row " << opened.compileErrorRow;
        EXPECT_EQ(test::TextsOf(opened.m_steps), c.lines) << c.what;
        EXPECT_EQ(test::CompiledRanges(opened), c.compiledAfter) << c.what;
        EXPECT_TRUE(opened.networkRanges.empty()) << c.what;
    }
}

// Networks stored apart below a link, as a project saved by an earlier
// version holds them, saved and read again. A link hanging over the block
// comment that heads the network below reaches nothing there and joins
// nothing: the networks compile as the same rows without the link would,
// stored or compiled before. Networks compiled apart keep their statements
// when the program is compiled again; stored apart below a link that
// reaches the lower one's element, which does not compile on its own, they
// compile as the one network drawn.
TEST_F(RungDetails, NetworksStoredApartBelowALinkCompileAsTheyDid) {
    const std::vector<std::string> overComment{". X:X5 - - - (:Y5", ". X:X0| /:X1 - - (:Y0", "* pump",
                                               ". X:X6 - - - (:Y6"};
    const Texts overCommentLines{"LD X5", "OUT Y5", "LD X0", "ANI X1", "OUT Y0", "* pump", "LD X6", "OUT Y6"};
    const std::vector<std::string> onto{". X:X0| /:X1 - - (:Y0", ". X:X6 - - - (:Y6"};
    const Texts upper{"LD X0", "ANI X1", "OUT Y0"};
    const Texts lower{"LD X6", "OUT Y6"};
    struct Case {
        const char* what;
        std::vector<std::string> rows;
        std::vector<RowRange> stored;
        std::vector<CompiledNetwork> compiled;
        Texts lines;
        std::vector<RowRange> compiledAfter;
    } cases[] = {
        {"a hanging link above a block comment, stored",
         overComment,
         {{0, 0}, {1, 1}, {2, 3}},
         {},
         overCommentLines,
         {{0, 0}, {1, 1}, {2, 3}}},
        {"a hanging link above a block comment, the lower part stored",
         overComment,
         {{2, 3}},
         {{0, 0, 0, 1, 0, 0, {"LD X5", "OUT Y5"}}, {1, 1, 2, 4, 0, 0, upper}},
         overCommentLines,
         {{0, 0}, {1, 1}, {2, 3}}},
        {"a link onto a one-row network, compiled apart",
         onto,
         {},
         {{0, 0, 0, 2, 0, 0, upper}, {1, 1, 3, 4, 0, 0, lower}},
         {"LD X0", "ANI X1", "OUT Y0", "LD X6", "OUT Y6"},
         {{0, 0}, {1, 1}}},
        {"a link onto a one-row network, stored apart",
         onto,
         {{0, 0}, {1, 1}},
         {},
         {"LD X0", "OR X6", "MPS", "ANI X1", "OUT Y0", "MPP", "OUT Y6"},
         {{0, 1}}},
    };
    for (const Case& c : cases) {
        test::LadderCompileRun run(c.rows);
        CLadderProgram& saved = run.program;
        saved.networkRanges = c.stored;
        saved.compiledNetworks = c.compiled;
        CLadderProgram opened(ProgramStandalone);
        std::string error;
        ASSERT_TRUE(Reopened(saved, opened, error)) << c.what << ": " << error;

        EXPECT_EQ(CLadderCompiler(opened).CompileToStatements(), 1)
            << c.what << ": error " << opened.compileErrorCode << " at row " << opened.compileErrorRow;
        EXPECT_EQ(test::TextsOf(opened.m_steps), c.lines) << c.what;
        EXPECT_EQ(test::CompiledRanges(opened), c.compiledAfter) << c.what;
    }
}

// A compile that fails leaves the network lists as they were, also where
// a link reaches from one stored network into the next: they are not
// joined behind the user's back, and the error is that of the program as
// stored.
TEST_F(RungDetails, AFailedCompileLeavesTheNetworksApart) {
    test::LadderCompileRun run({". X:X0| - - - (:Y0", ". X:X1 - - - (:Y1", ". X:X2 . . . ."});
    CLadderProgram& program = run.program;
    program.networkRanges = {{0, 0}, {1, 2}};
    // The lower network alone gives the error of the program as stored.
    CLadderProgram alone(ProgramStandalone);
    alone.CopyFrom(program);
    alone.networkRanges = {{1, 2}};
    ASSERT_EQ(CLadderCompiler(alone).CompileToStatements(), 0);

    EXPECT_EQ(CLadderCompiler(program).CompileToStatements(), 0);
    EXPECT_EQ(program.networkRanges, (std::vector<RowRange>{{0, 0}, {1, 2}}));
    EXPECT_TRUE(program.compiledNetworks.empty());
    EXPECT_EQ(program.compileErrorCode, alone.compileErrorCode);
    EXPECT_EQ(program.compileErrorRow, alone.compileErrorRow);
}

// Networks handed over out of row order still come out ordered.
TEST_F(RungDetails, CompiledNetworksStayOrderedByFirstRow) {
    test::LadderCompileRun run({". X:X0 - - - (:Y0"});
    CLadderCompiler compiler(run.program);
    for (int32_t first : {4, 0, 9, 2, 7})
        compiler.InsertCompiledNetwork({first, first + 1, -1, -1, 0, 0, {}});
    std::vector<int32_t> firsts;
    for (const CompiledNetwork& network : compiler.compiledNew)
        firsts.push_back(network.firstRow);
    EXPECT_EQ(firsts, (std::vector<int32_t>{0, 2, 4, 7, 9}));
}

// Without the compile library's hook both entry points refuse.
TEST_F(RungDetails, WithoutTheHookTheCompileAnswersZero) {
    test::LadderCompileRun run({". X:X0 - - - (:Y0"});
    SetLadderCompileHook({});
    EXPECT_EQ(run.program.Compile(), 0);
    EXPECT_EQ(run.program.CompileToStatements(), 0);
    EXPECT_TRUE(run.program.m_steps.empty());
    InstallCompileHooks();
    EXPECT_EQ(run.program.CompileToStatements(), 1);
}

} // namespace
} // namespace qv

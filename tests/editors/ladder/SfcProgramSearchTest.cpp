// Find and replace across a project that holds an SFC program between its
// ladder programs: the searches of the other editors run on into the chart's
// ladder blocks and give the node of the hit; the replace in every program
// rewrites the ladder blocks and leaves the IL blocks as they are.
#include "LadderSearchFixture.h"
#include "core/sfc/CSFCElement.h"
#include "core/sfc/CSFCProgram.h"
#include "document/CDeviceCommentStore.h"
#include "editors/ladder/LadderFind.h"
#include "editors/ladder/LadderReplace.h"
#include "support/sfc/SfcChartText.h"

#include <set>

namespace qv::test {
namespace {

// IL (0), the shown ladder program (1), the SFC program (2), the other
// ladder program (3) and the FBD program (4).
class SfcProjectSearch : public ::testing::Test, public WithFakeVorbix {
protected:
    // Indices into project.programs after SetUp has put the chart in at 2; the programs that stood
    // from 2 onwards move up by one.
    static constexpr int32_t kIL = 0, kShown = 1, kSfc = 2, kOther = 3, kFbd = 4;

    // The tests with case tables call this again for each case, so it must build the whole project
    // anew and keep nothing from the case before.
    void SetUp() override {
        project = SearchProject();
        auto sfc = std::make_unique<CSFCProgram>();
        CSFCChart& chart = *sfc->GetChart();
        // The number before each colon is the chart row and the nodes in it count from column 1,
        // so S10 is at (4, 1) and S11 at (4, 2). A failed parse leaves SetUp here, before the
        // blocks below are fetched.
        ASSERT_TRUE(
            ChartFromText(chart, "1: I0\n2: T0\n3: |\n4: S10 S11\n5: T1\n6: |\n7: J0\n10: LAD\n13: IL\n"));
        BuildRows(*chart.GetLadderBlockAt(1, 1), {". X:X000 (:M1"});
        BuildRows(*chart.GetLadderBlockAt(2, 1), {". X:M1 (:M11"});
        BuildRows(*chart.GetLadderBlockAt(4, 1), {". X:X010 (:Y010"});
        BuildRows(*chart.GetLadderBlockAt(4, 2), {". X:X010 X:M1 (:Y011"});
        BuildRows(*chart.GetLadderBlockAt(10, 1), {". X:X012 B:MOV b:D1 E:D12"});
        // X010 also stands in both step blocks, so a search or replace that wrongly touched the IL
        // block would show up in the hit or the count.
        chart.GetElement(13, 1)->GetILBlock()->Rows() = IlRows({"LD X010", "OUT Y013", "MOV D1 D12"});
        std::vector<ProgramEntry> list;
        for (ProgramEntry& entry : project.programs)
            list.push_back(std::move(entry));
        // The position has to equal kSfc, because the tests and Sfc() find the chart by that
        // index.
        list.insert(list.begin() + kSfc, ProgramEntry{ProgramKind::SFC, std::move(sfc), "sfc", kSfc});
        project.programs = std::move(list);
    }
    // The cast is unchecked and holds only while the entry at kSfc is the CSFCProgram that SetUp
    // inserted.
    CSFCProgram& Sfc() { return static_cast<CSFCProgram&>(*project.programs[kSfc].program); }
    CSFCChart& Chart() { return *Sfc().GetChart(); }
    std::vector<std::string> Block(int32_t row, int32_t column) {
        return DescribeRows(*Chart().GetLadderBlockAt(row, column));
    }
    // Returns a copy, so rows taken before a replace can be compared with those after it.
    std::vector<TextEntry> ILBlock() { return Chart().GetElement(13, 1)->GetILBlock()->Rows(); }

    SearchProject project;
};

// For a hit in the chart, row and column name the node and not the cell inside its block: X010 is
// the first contact of S10's block, yet the expected place is (4, 1).
struct SfcProjectFindCase {
    const char* name;
    // With -1 the forward field is not used.
    int32_t from; // the program the search goes on from; -1: from the first
    bool forward;
    const char* text;
    // Selects request code 11 instead of 1 when the request is parsed.
    bool instruction;
    int32_t program, kind, row, column; // program -1: no hit
};

TEST_F(SfcProjectSearch, SearchesRunIntoTheChartAndOnThroughTheOtherPrograms) {
    constexpr int32_t S = ProgramKind::SFC, L = ProgramKind::Ladder, I = ProgramKind::IL,
                      F = ProgramKind::FBD;
    // The direction decides between equal hits: X010 stands in S10 and S11, so going down finds
    // (4, 1) and going up (4, 2). The two cases without wrapping look for devices that do exist in
    // the chart, but on the side the search has already left behind. MOV D1 from the first program
    // stops in the IL program, although the chart's ladder block holds MOV D1 D12 as well.
    const SfcProjectFindCase cases[] = {
        {"down from the ladder program into a step", kShown, true, "X010", false, kSfc, S, 4, 1},
        {"down into a parallel step's block", kShown, true, "Y011", false, kSfc, S, 4, 2},
        {"down into a ladder block node", kShown, true, "MOV D1 D12", true, kSfc, S, 10, 1},
        {"up from the ladder program after it, the last node first", kOther, false, "X010", false, kSfc, S, 4,
         2},
        {"up into a transition", kFbd, false, "M11", false, kSfc, S, 2, 1},
        {"an IL block is never searched", kShown, true, "Y013", false, -1, 0, 0, 0},
        {"down from the chart into the next program", kSfc, true, "Y002", false, kOther, L, 0, 1},
        {"down from the chart past a ladder program into FBD", kSfc, true, "Y010", false, kFbd, F, 0, 1},
        {"up from the chart into the previous program", kSfc, false, "X001", false, kShown, L, 3, 0},
        {"up from the chart into the IL program", kSfc, false, "MOV D1 D20", true, kIL, I, 2, 0},
        {"no wrap at the end", kFbd, true, "X000", false, -1, 0, 0, 0},
        {"no wrap at the start", kIL, false, "Y010", false, -1, 0, 0, 0},
        {"from the first program into the chart", -1, true, "X012", false, kSfc, S, 10, 1},
        {"from the first program, an earlier program first", -1, true, "MOV D1", true, kIL, I, 2, 0},
    };
    for (const SfcProjectFindCase& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        FindTarget target;
        int32_t direction = 0;
        // Only the target is used further; the parsed direction is ignored because each case gives
        // its own.
        ASSERT_EQ(ParseFindRequest(FindRequest{c.instruction ? 11 : 1, c.text}, target, direction),
                  LadderFindMessage::None);
        LadderFindResult result;
        const bool hit = c.from < 0
                             ? SearchFromFirstProgram(project.programs, target, result)
                             : SearchOtherPrograms(project.programs, c.from, target, c.forward, result);
        // Ends the test on a mismatch, so the result fields below are read only after a real hit.
        ASSERT_EQ(hit, c.program >= 0);
        if (!hit) continue;
        EXPECT_EQ(result.program, c.program);
        EXPECT_EQ(result.kind, c.kind);
        EXPECT_EQ(result.row, c.row);
        EXPECT_EQ(result.column, c.column);
    }
}

TEST_F(SfcProjectSearch, TheLadderViewsFindLandsInTheChartAndEndsWithoutWrapping) {
    CLadderProgram& shown = project.Ladder(kShown);
    project.PutCursor(shown, 4, 0);
    // The typed x10 has to match the device X010, so this also covers lower case and missing
    // leading zeros.
    LadderFindResult result = RunLadderFind(project.programs, kShown, shown, FindRequest{1, "x10"});
    ASSERT_TRUE(result.Found());
    EXPECT_EQ(result.program, kSfc);
    EXPECT_EQ(result.kind, ProgramKind::SFC);
    EXPECT_EQ(result.row, 4);
    EXPECT_EQ(result.column, 1);
    result = RunLadderFind(project.programs, kShown, shown, FindRequest{2, "Y011"});
    EXPECT_EQ(result.program, kSfc);
    EXPECT_EQ(result.column, 2);
    // In the chart Y013 stands only in the IL block, so the search passes the chart and reports
    // the end.
    EXPECT_EQ(RunLadderFind(project.programs, kShown, shown, FindRequest{1, "Y013"}).message,
              LadderFindMessage::ReachedEnd);
}

TEST_F(SfcProjectSearch, ReplaceChangesTheLadderBlocksAndLeavesTheILBlocks) {
    struct Case {
        const char* name;
        const char* oldDevice;
        const char* newDevice;
        const char* refuse; // a statement the library refuses, or ""
        // Counts replacements over all ladder blocks of the chart, not just the two blocks
        // compared below.
        int32_t replaced;
        const char* step;       // the block of S10 afterwards
        const char* transition; // the block of T0 afterwards
    };
    // X010 to X020 counts 2, one contact each in S10 and S11, with the IL block's LD X010 left
    // out. M1 to M11 counts 3: the coil in the block at (1, 1) and the contacts in T0 and S11.
    // T0's own coil M11 is a different device and stays, and a contact just turned into M11 is not
    // replaced again. Refusing LD X020 blocks both step contacts, as each begins its rung, so the
    // count is 0.
    const Case cases[] = {
        {"a contact in two step blocks", "X010", "X020", "", 2, ". X:X020 (:Y010", ". X:M1 (:M11"},
        {"a new device holding the old one, each match once", "M1", "M11", "", 3, ". X:X010 (:Y010",
         ". X:M11 (:M11"},
        {"a refused statement stays", "X010", "X020", "LD X020", 0, ". X:X010 (:Y010", ". X:M1 (:M11"},
        {"no such device", "X777", "X020", "", 0, ". X:X010 (:Y010", ". X:M1 (:M11"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        const std::vector<TextEntry> ilBefore = ILBlock();
        CDeviceCommentStore comments;
        const std::string refused = c.refuse;
        // The callback returns true to accept a statement. It holds refused by reference, so that
        // string has to outlive the replace calls.
        LadderReplace replace(comments, [&](const std::string& statement) { return statement != refused; });
        EXPECT_EQ(replace.ReplaceInProgram(project.programs[kSfc], c.oldDevice, c.newDevice,
                                           LadderReplace::LeaveComment),
                  c.replaced);
        EXPECT_EQ(Block(4, 1), std::vector<std::string>{c.step});
        EXPECT_EQ(Block(2, 1), std::vector<std::string>{c.transition});
        EXPECT_EQ(ILBlock(), ilBefore);
    }
}

// X012 occurs once in the chart, hence the count of 1. The move has two halves to check: the new
// device carries the text and the old one no longer does.
TEST_F(SfcProjectSearch, ReplaceInTheChartMovesTheComment) {
    CDeviceCommentStore comments;
    comments.SetComment("X012", "start");
    LadderReplace replace(comments, [](const std::string&) { return true; });
    EXPECT_EQ(replace.ReplaceInProgram(project.programs[kSfc], "X012", "X022", LadderReplace::MoveComment),
              1);
    // The operands D1 and D12 stay as they were, since only the device X012 is matched.
    EXPECT_EQ(Block(10, 1), std::vector<std::string>{". X:X022 B:MOV b:D1 E:D12"});
    EXPECT_EQ(comments.GetComment("X022"), "start");
    EXPECT_EQ(comments.GetComment("X012"), "");
}

} // namespace
} // namespace qv::test

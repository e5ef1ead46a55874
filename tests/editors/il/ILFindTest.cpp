#include "editors/il/ILFind.h"

#include "FakeILGrid.h"
#include "core/il/CBooleanProgram.h"
#include "core/ladder/CLadderProgram.h"
#include "core/sfc/CSFCElement.h"
#include "core/sfc/CSFCProgram.h"
#include "support/IlCorpus.h"
#include "support/LadderRowText.h"
#include "support/sfc/SfcChartText.h"

#include <gtest/gtest.h>

#include <memory>

namespace qv::test {

namespace {

// Item i of the shown list shows row i of the shown program.
FakeILGrid GridOf(const std::vector<FakeILGrid::Cells>& items) {
    FakeILGrid grid;
    for (const auto& cells : items)
        grid.Add(cells, grid.ItemCount());
    return grid;
}

// An IL program, the shown IL program, a ladder program and a last IL
// program, in that list order.
class ILFindTest : public ::testing::Test {
protected:
    static constexpr int32_t kFirst = 0, kShown = 1, kLadder = 2, kLast = 3;

    void SetUp() override {
        AddIL({"LD X000", "OUT Y010", "MOV D0 D9"});
        AddIL({"LD X000", "OUT Y000", "MOV D0 D1", "P10", "END"});
        auto ladder = std::make_unique<CLadderProgram>(ProgramStandalone);
        BuildRows(*ladder, {". X:X000 (:Y020", ". X:X003 (:Y021"});
        programs.push_back({ProgramKind::Ladder, std::move(ladder), "ladder", 0});
        AddIL({"LD X000", "OUT Y030", "MOV D0 D1"});
    }

    void AddIL(const std::vector<std::string>& lines) {
        auto program = std::make_unique<CBooleanProgram>();
        program->Rows() = IlRows(lines);
        programs.push_back({ProgramKind::IL, std::move(program), "il", 0});
    }

    ILFindResult Find(int32_t selected, int32_t mode, const std::string& text) {
        return RunILFind(programs, kShown, grid, selected, FindRequest{mode, text});
    }

    std::vector<ProgramEntry> programs;
    FakeILGrid grid = GridOf({
        {"0", "LD", "X000"},
        {"1", "OUT", "Y000"},
        {"2", "MOV", "D0", "D1"},
        {"7", "P10"},
        {"8", "END"},
    });
};

void ExpectHit(const ILFindResult& result, int32_t program, int32_t item, int32_t row = 0) {
    EXPECT_EQ(result.outcome, ILFindResult::Hit);
    EXPECT_EQ(result.program, program);
    EXPECT_EQ(result.item, item);
    if (item < 0) {
        EXPECT_EQ(result.row, row);
    }
}

TEST_F(ILFindTest, DeviceTextIsNormalisedFirst) {
    // Lower case and the short octal form find the canonical operand.
    ExpectHit(Find(-1, 2, "x0"), kFirst, -1, 0);
    ExpectHit(Find(1, 0, "X0"), kShown, 0);
}

TEST_F(ILFindTest, SearchesReachTheLadderBlocksOfAnSfcProgram) {
    constexpr int32_t kSfc = 4;
    auto sfc = std::make_unique<CSFCProgram>();
    ASSERT_TRUE(ChartFromText(*sfc->GetChart(), "1: I0\n2: T0\n3: |\n4: S10\n7: IL\n"));
    BuildRows(*sfc->GetChart()->GetLadderBlockAt(4, 1), {". X:X007 (:Y007"});
    sfc->GetChart()->GetElement(7, 1)->GetILBlock()->Rows() = IlRows({"LD X017", "OUT Y030"});
    programs.push_back({ProgramKind::SFC, std::move(sfc), "sfc", kSfc});
    const FakeILGrid block = GridOf({{"0", "LD", "X017"}, {"1", "OUT", "Y030"}});
    struct Case {
        const char* name;
        int32_t active, selected, mode;
        const char* text;
        int32_t program, kind, row, column; // program -1: not found
    };
    const Case cases[] = {
        {"down from the shown program into a step's block", kShown, 0, 1, "x7", kSfc, ProgramKind::SFC, 4, 1},
        {"an instruction from the first program", kShown, 0, 12, "OUT Y007", kSfc, ProgramKind::SFC, 4, 1},
        {"the chart's IL block is not searched", kShown, 0, 1, "X017", -1, 0, 0, 0},
        {"an IL block shown: up into the program before", kSfc, 1, 0, "Y030", kLast, ProgramKind::IL, 1, 0},
        {"an IL block shown: its own rows first", kSfc, 1, 0, "X017", kSfc, ProgramKind::IL, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ILFindResult result = RunILFind(programs, c.active, c.active == kSfc ? block : grid, c.selected,
                                              FindRequest{c.mode, c.text});
        if (c.program < 0) {
            EXPECT_EQ(result.outcome, ILFindResult::NotFound);
            continue;
        }
        ASSERT_EQ(result.outcome, ILFindResult::Hit);
        EXPECT_EQ(result.program, c.program);
        EXPECT_EQ(result.kind, c.kind);
        if (result.item < 0) {
            EXPECT_EQ(result.row, c.row);
            EXPECT_EQ(result.column, c.column);
        }
    }
}

TEST_F(ILFindTest, RefusedTexts) {
    struct Case {
        int32_t mode;
        const char* text;
        ILFindResult::Outcome outcome;
    } cases[] = {
        {1, "K5", ILFindResult::NoDevice},
        {2, "", ILFindResult::NoDevice},
        {11, "FOO D0", ILFindResult::InvalidInstruction},
        {12, "  ", ILFindResult::InvalidInstruction},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Find(0, c.mode, c.text).outcome, c.outcome) << c.text;
}

TEST_F(ILFindTest, DeviceSearchInTheShownList) {
    // Down from the selection; the selected item itself is no hit.
    ExpectHit(Find(0, 1, "D1"), kShown, 2);
    ExpectHit(Find(4, 0, "Y000"), kShown, 1);
    // A label in the instruction column counts, a mnemonic never does.
    ExpectHit(Find(0, 1, "P10"), kShown, 3);
    EXPECT_FALSE(ILItemHasDevice(grid, 1, "OUT"));
}

TEST_F(ILFindTest, FindOrderOverProgramsWithoutWrap) {
    // Past the end of the list the search goes on with the next programs.
    ExpectHit(Find(2, 1, "X000"), kLadder, -1, 0);
    ExpectHit(Find(2, 1, "Y030"), kLast, -1, 1);
    // Upward past the start: the programs before, never the ones after.
    ExpectHit(Find(1, 0, "D9"), kFirst, -1, 2);
    EXPECT_EQ(Find(1, 0, "Y030").outcome, ILFindResult::NotFound);
    // No wrap: downward never comes back to the earlier programs.
    EXPECT_EQ(Find(0, 1, "D9").outcome, ILFindResult::NotFound);
}

TEST_F(ILFindTest, WithoutSelectionTheShownListIsSkipped) {
    ExpectHit(Find(-1, 1, "X000"), kLadder, -1, 0);
    ExpectHit(Find(-1, 0, "D0"), kFirst, -1, 2);
}

TEST_F(ILFindTest, FromTheFirstProgram) {
    // The shown program is searched in its turn, before the later ones.
    ExpectHit(Find(3, 2, "Y000"), kShown, -1, 1);
    ExpectHit(Find(3, 2, "D1"), kShown, -1, 2);
    ExpectHit(Find(3, 12, "mov d0"), kFirst, -1, 2);
    EXPECT_EQ(Find(3, 2, "D500").outcome, ILFindResult::NotFound);
}

TEST_F(ILFindTest, InstructionSearch) {
    ExpectHit(Find(0, 11, "mov"), kShown, 2);
    ExpectHit(Find(0, 11, " MOV D0 "), kShown, 2);
    ExpectHit(Find(0, 11, "MOV  D0 D1"), kShown, 2);
    // A third operand meets an empty column: the search runs on elsewhere.
    EXPECT_EQ(Find(0, 11, "MOV D0 D1 D2").outcome, ILFindResult::NotFound);
    ExpectHit(Find(1, 10, "MOV D0 D9"), kFirst, -1, 2);
}

TEST(ILItemMatchesInstructionTest, Operands) {
    const FakeILGrid grid = GridOf({
        {"0", "MOV", "D0", "D1"},
        {"5", "ASC", "AB CD", "D10"},
        {"9", "MOV", "d0", "D1"},
    });
    struct Case {
        int32_t item;
        const char* statement;
        bool hit;
    } cases[] = {
        {0, "MOV", true},
        {0, "MOV D0", true},
        {0, "MOV D1", false},
        {0, "MOV D0 D1", true},
        {0, "MOV D0 D2", false},
        {0, "MOV D0 D1 D2", false},
        {0, "LD", false},
        // Operands are compared as typed, not normalised.
        {0, "MOV D0 D01", false},
        // The text operand of ASC runs to the last blank.
        {1, "ASC AB CD D10", true},
        {1, "ASC AB CD", false},
        {1, "ASC AB CD D11", false},
        // A cell is upper-cased before it is compared.
        {2, "MOV D0 D1", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ILItemMatchesInstruction(grid, c.item, c.statement), c.hit) << c.statement;
}

} // namespace

} // namespace qv::test

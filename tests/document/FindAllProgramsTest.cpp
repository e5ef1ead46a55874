// The search over every program of a project, its text normalisation, and
// the find dialog's request modes.
#include "ProjectTestSupport.h"
#include "core/catalogue/InstrCatalogue.h"
#include "document/FindAllSearch.h"
#include "document/FindAllText.h"
#include "document/FindRequest.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace qv::test {
namespace {

struct TextCase {
    const char* typed;
    const char* normalised;
};

TEST(FindAllText, NormalisesTheTypedText) {
    // ASC is the special case: its text operand fills eight places and one blank follows, so "abc"
    // has six blanks after it, five of padding and the separator. With fewer than two operands, as
    // in "asc abc", only the mnemonic is left.
    const TextCase cases[] = {
        {"x0", "X0"},
        {"  ld x0  ", "LD X0"},
        {"mov k10 d0", "MOV K10 D0"},
        {"asc abc d0", "ASC abc      D0"},          // operand padded to eight, case kept
        {"ASC abcdefghij d0  ", "ASC abcdefgh D0"}, // cut to its first eight
        {"asc a b d0", "ASC a b      D0"},          // blanks inside the operand stay
        {"asc 温度 d0", "ASC 温度     D0"},         // a hanzi takes two of the eight
        {"asc 温度温度温 d0", "ASC 温度温度 D0"},
        {"asc abc", "ASC"},
        {"asc", "ASC"},
        {"   ", ""},
        {"", ""},
    };
    for (const TextCase& c : cases)
        EXPECT_EQ(NormalizeFindAllText(c.typed), c.normalised) << c.typed;
}

// A statement is valid when it has operands and a catalogued mnemonic.
bool AcceptsStatement(const std::string& text) {
    const size_t blank = text.find(' ');
    // The npos test comes first: substr(0, npos) would take the whole text, and a bare mnemonic
    // such as "MOV" would pass as a statement.
    return blank != std::string::npos && FindMnemonic(text.substr(0, blank)) >= 0;
}

class FindAllPrograms : public ProjectTest {
protected:
    std::vector<FindHit> Find(std::string_view text) {
        return FindInAllPrograms(programs, text, AcceptsStatement);
    }
    void Add(int32_t kind, std::unique_ptr<CProgramUnit> program) {
        // The size is read before the push, so name and number are the program's position in the
        // list: p0 and 0, then p1 and 1.
        programs.push_back(
            {kind, std::move(program), "p" + std::to_string(programs.size()), int32_t(programs.size())});
    }
    std::vector<ProgramEntry> programs;
};

TEST_F(FindAllPrograms, NothingToSearchGivesNoHits) {
    EXPECT_TRUE(Find("X0").empty());
    Add(ProgramKind::IL, MakeIL(SampleLines()));
    // Blanks alone normalise to an empty text, which must find nothing rather than match every
    // row.
    EXPECT_TRUE(Find("   ").empty());
    EXPECT_TRUE(Find("X7").empty());
}

TEST_F(FindAllPrograms, IlHitsCarryTheStepAddressBeforeTheRow) {
    Add(ProgramKind::IL, MakeIL(SampleLines()));
    const auto& rows = static_cast<CBooleanProgram&>(*programs[0].program).Rows();
    // The steps of rows 0 to 4 add up to the address at which row 5, the MOV, begins.
    int32_t before = 0;
    for (int32_t r = 0; r < 5; ++r)
        before += rows[size_t(r)].stepCount;

    const std::vector<FindHit> device = Find("d0");
    ASSERT_EQ(device.size(), 1u);
    EXPECT_EQ(device[0].row, 5);
    EXPECT_EQ(device[0].step, before);
    EXPECT_EQ(device[0].text, "MOV K10 D0");

    const std::vector<FindHit> first = Find("x0");
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].step, 0);
    EXPECT_EQ(first[0].row, 0);

    // A whole statement is found as a row, not only word by word.
    const std::vector<FindHit> statement = Find("mov k10 d0");
    ASSERT_EQ(statement.size(), 1u);
    EXPECT_EQ(statement[0].row, 5);
}

TEST_F(FindAllPrograms, AscIsSearchedWithItsPaddedTextOperand) {
    // Rows 1 and 2 differ only in the case of the text operand. The typed abc keeps its lower
    // case, so row 1 alone matches.
    Add(ProgramKind::IL, MakeIL({"LD X000", "ASC abc      D0", "ASC ABC      D0", "END"}));
    const std::vector<FindHit> hits = Find("asc abc d0");
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].row, 1);
}

TEST_F(FindAllPrograms, HitsAreGroupedByProgramInListOrder) {
    Add(ProgramKind::FBD, MakeFbd(SampleLines()));
    Add(ProgramKind::IL, MakeIL(SampleLines()));
    Add(ProgramKind::Ladder, MakeLadder(SampleLines()));
    const std::vector<FindHit> lower = Find("y0");
    EXPECT_EQ(lower, Find("Y0"));
    ASSERT_FALSE(lower.empty());
    // Program numbers may repeat but must not go down. That would also hold if a program had no
    // hits, so the loop after it asks for at least one hit from each of the three.
    int32_t program = 0;
    for (const FindHit& hit : lower) {
        ASSERT_GE(hit.program, program);
        program = hit.program;
        EXPECT_EQ(hit.kind, programs[size_t(hit.program)].kind);
    }
    for (int32_t p = 0; p < 3; ++p)
        EXPECT_TRUE(std::any_of(lower.begin(), lower.end(), [&](const FindHit& h) { return h.program == p; }))
            << "program " << p;
    for (const FindHit& hit : lower) {
        if (hit.kind == ProgramKind::FBD) {
            EXPECT_EQ(hit.step, hit.row);
        }
        if (hit.kind == ProgramKind::IL) {
            EXPECT_EQ(hit.column, 0);
        }
    }
}

TEST_F(FindAllPrograms, LadderHitsInRowOrderAndTheCursorStays) {
    Add(ProgramKind::Ladder, MakeLadder({"LD X000", "AND X000", "OUT Y000", "LD X000", "OUT Y001", "END"}));
    auto& ladder = static_cast<CLadderProgram&>(*programs[0].program);
    // Set away from 0,0 so that a search which moves the cursor, or puts it back to the start, is
    // noticed.
    ladder.cursorRow = 1;
    ladder.cursorColumn = 2;
    const std::vector<FindHit> hits = Find("X0");
    ASSERT_EQ(hits.size(), 3u);
    // Strictly rising by row, then by column: this also rules out the same cell reported twice.
    for (size_t i = 1; i < hits.size(); ++i)
        EXPECT_TRUE(hits[i - 1].row < hits[i].row ||
                    (hits[i - 1].row == hits[i].row && hits[i - 1].column < hits[i].column));
    for (const FindHit& hit : hits) {
        EXPECT_EQ(hit.text, ladder.GetCellText(hit.row, hit.column));
        // A row in no compiled network has no step address, and its hit carries -1 instead.
        const int32_t network = ladder.FindCompiledNetworkOfRow(hit.row);
        EXPECT_EQ(hit.step, network >= 0 ? ladder.compiledNetworks[size_t(network)].firstStep : -1);
    }
    EXPECT_EQ(ladder.cursorRow, 1);
    EXPECT_EQ(ladder.cursorColumn, 2);
}

TEST_F(FindAllPrograms, AComparisonOrBoxCountsOnce) {
    Add(ProgramKind::Ladder, MakeLadder({"LD= D0 D0", "MOV D0 D0", "END"}));
    // D0 stands twice in each of the two instructions, yet there are two hits and not four.
    const std::vector<FindHit> hits = Find("D0");
    EXPECT_EQ(hits.size(), 2u);
}

struct RequestCase {
    int32_t kind;
    int32_t direction;
    bool rearm;
    int32_t mode;
};

TEST(FindRequest, ModesFollowTheFirstSearchFlag) {
    // The rows share one builder, so their order counts. The mode is ten times the kind plus the
    // direction, except that direction 2 adds 2 only on the first search or after Rearm, and 1
    // otherwise: kind 1 gives 11, then 12 once rearmed.
    const RequestCase cases[] = {
        {0, 2, false, 2},  {0, 2, false, 1}, {1, 2, false, 11}, {1, 2, true, 12},
        {1, 0, false, 10}, {0, 1, false, 1}, {0, 2, false, 1},
    };
    FindRequestBuilder builder;
    for (const RequestCase& c : cases) {
        if (c.rearm) builder.Rearm();
        const FindRequest request = builder.Next(c.kind, c.direction, "X0");
        EXPECT_EQ(request.mode, c.mode) << c.kind << " " << c.direction;
        EXPECT_EQ(request.text, "X0");
    }
}

} // namespace
} // namespace qv::test

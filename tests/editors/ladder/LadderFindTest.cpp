// The ladder view's find: devices and instructions from the cursor in both
// directions, continued through the other programs, from the first program,
// the refusals of the request, and the preset of the list find.
#include "editors/ladder/LadderFind.h"
#include "LadderSearchFixture.h"

namespace qv::test {
namespace {

// One search with its start and its expected outcome. Only a case whose message is 0 has its last
// four fields compared with the result; the others carry fillers there. For a hit in an FBD
// program, row and column hold the network and the element.
struct FindCase {
    const char* name;
    int32_t cursorRow, cursorColumn;
    // The units digit gives the direction: 0 backward, 1 forward, 2 from the first program. Adding
    // 10 searches for an instruction instead of a device.
    int32_t mode;
    const char* text;
    int32_t message; // 0 for a hit
    int32_t program, kind, row, column;
};

// gtest builds a new fixture object for each test, so a test may move cursors or take programs out
// of the inherited project without affecting the next one.
class LadderFind : public ::testing::Test, public WithFakeVorbix, public SearchProject {};

TEST_F(LadderFind, FindsFromTheCursorAndThroughTheOtherPrograms) {
    constexpr int32_t L = ProgramKind::Ladder, I = ProgramKind::IL, F = ProgramKind::FBD;
    constexpr int32_t kEnd = LadderFindMessage::ReachedEnd;
    // In a box, a device hit names the operand's cell and an instruction hit the cell of the
    // mnemonic. Row 4 of the shown program has both: MOV K4M0 D10V0 is reported at column 1, M0 at
    // column 2 inside its digit group, and V0 at column 3 as the index of D10.
    const FindCase cases[] = {
        {"D1 is not found in D10", 0, 0, 1, "D1", 0, kShown, L, 3, 2},
        {"an index register is a token", 0, 0, 1, "V0", 0, kShown, L, 4, 3},
        {"the device of a digit group", 3, 0, 1, "M0", 0, kShown, L, 4, 2},
        {"the element at the cursor is skipped", 0, 1, 1, "M0", 0, kShown, L, 4, 2},
        {"the cell right after a comparison", 1, 0, 1, "Y001", 0, kShown, L, 1, 3},
        {"inside the comparison at the cursor", 1, 0, 1, "D2", kEnd, -1, L, 0, 0},
        {"backward starts before the cursor", 1, 0, 0, "X000", 0, kShown, L, 0, 0},
        {"backward into the IL program", 0, 0, 0, "Y000", 0, kIL, I, 1, 0},
        {"forward into the next ladder program", 0, 0, 1, "Y002", 0, kOther, L, 0, 1},
        {"forward into the FBD program", 0, 0, 1, "Y010", 0, kFbd, F, 0, 1},
        {"lower case in canonical form", 4, 0, 1, "x0", 0, kOther, L, 0, 0},
        {"no further hit anywhere", 4, 3, 1, "D20", kEnd, -1, L, 0, 0},
        {"from the start: an earlier program first", 4, 0, 2, "Y000", 0, kIL, I, 1, 0},
        {"from the start: before the cursor", 4, 0, 2, "X001", 0, kShown, L, 3, 0},
        {"a constant is no device", 0, 0, 1, "K10", LadderFindMessage::InvalidDevice, -1, L, 0, 0},
        {"a box by its mnemonic", 0, 0, 11, "MOV", 0, kShown, L, 3, 1},
        {"the box at the cursor is skipped", 3, 1, 11, "mov", 0, kShown, L, 4, 1},
        {"a box by its operands", 0, 0, 11, "MOV D1 D30", 0, kOther, L, 1, 0},
        {"operands after normalisation", 0, 0, 11, "MOV K4M0 D10V0", 0, kShown, L, 4, 1},
        {"LD finds open contacts only", 1, 0, 11, "LD", 0, kShown, L, 3, 0},
        {"a 32-bit comparison", 0, 0, 11, "DLD>=", 0, kShown, L, 1, 0},
        {"a 16-bit operator does not match", 0, 0, 11, "LD>=", kEnd, -1, L, 0, 0},
        {"backward instruction into IL", 0, 0, 10, "OUT", 0, kIL, I, 1, 0},
        {"instruction from the start", 4, 3, 12, "MOV", 0, kIL, I, 2, 0},
        {"END in its own cell", 0, 0, 11, "END", 0, kShown, L, 5, 0},
        {"an unknown mnemonic", 0, 0, 11, "FOO X0", LadderFindMessage::InvalidInstruction, -1, L, 0, 0},
    };
    for (const FindCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A hit moves the cursor that the next search would start from, so each case gets its own
        // project; a shared one would make the results depend on the order of the table.
        SearchProject fresh;
        fresh.PutCursor(fresh.Shown(), c.cursorRow, c.cursorColumn);
        const LadderFindResult result =
            RunLadderFind(fresh.programs, kShown, fresh.Shown(), FindRequest{c.mode, c.text});
        EXPECT_EQ(result.message, c.message);
        if (c.message != 0) {
            // Nothing moves when nothing is found.
            EXPECT_EQ(fresh.Shown().cursorRow, c.cursorRow);
            EXPECT_EQ(fresh.Shown().cursorColumn, c.cursorColumn);
            // The search may have run through the other ladder program before giving up; its
            // cursor must still stand on row 0.
            EXPECT_EQ(fresh.Ladder(kOther).cursorRow, 0);
            continue;
        }
        EXPECT_EQ(result.program, c.program);
        EXPECT_EQ(result.kind, c.kind);
        EXPECT_EQ(result.row, c.row);
        EXPECT_EQ(result.column, c.column);
        // The hit must also become the FBD program's current position: Y010 is expected at row 0,
        // column 1, so network 0 and element 1 have to be current.
        if (c.kind == ProgramKind::FBD) {
            EXPECT_EQ(fresh.Fbd().m_currentNetwork, c.row);
            EXPECT_EQ(fresh.Fbd().m_currentElement, c.column);
        }
        // The hit may lie outside the shown program, so the cursor is read from the program the
        // case names: Y002 has to move the one at kOther. For IL hits only the returned result is
        // checked.
        if (c.kind == ProgramKind::Ladder) {
            CLadderProgram& holder = fresh.Ladder(c.program);
            EXPECT_EQ(holder.cursorRow, c.row);
            EXPECT_EQ(holder.cursorColumn, c.column);
        }
    }
}

TEST_F(LadderFind, SuccessiveRequestsWalkFromHitToHit) {
    // The cursor is set once and then left to the search: the hit at (3, 3) is where the second
    // request starts, which skips that cell and finds (4, 3).
    PutCursor(Shown(), 0, 0);
    std::vector<std::pair<int32_t, int32_t>> walk;
    // One request more than the two expected hits, so that an unwanted third hit would lengthen
    // the walk and fail the comparison.
    for (int i = 0; i < 3; ++i) {
        const LadderFindResult result = RunLadderFind(programs, kShown, Shown(), FindRequest{1, "D10"});
        if (!result.Found()) break;
        walk.emplace_back(result.row, result.column);
    }
    EXPECT_EQ(walk, (std::vector<std::pair<int32_t, int32_t>>{{3, 3}, {4, 3}}));
}

TEST_F(LadderFind, BackwardReachesTheLastCellOfAnEarlierLadderProgram) {
    std::vector<ProgramEntry> list;
    auto earlier = std::make_unique<CLadderProgram>(ProgramStandalone);
    BuildRows(*earlier, {". X:X000 (:Y005"});
    list.push_back({ProgramKind::Ladder, std::move(earlier), "a", 0});
    // This takes the program out of the fixture's list, so Shown() must not be used from here on;
    // the reference below comes from the new owner instead.
    list.push_back({ProgramKind::Ladder, std::move(programs[kShown].program), "b", 1});
    CLadderProgram& shown = static_cast<CLadderProgram&>(*list[1].program);
    PutCursor(shown, 0, 0);
    // Nothing precedes the cursor at (0, 0) in program 1, so the search has to go on in program 0,
    // where Y005 sits in column 1 behind X000.
    const LadderFindResult result = RunLadderFind(list, 1, shown, FindRequest{0, "Y005"});
    ASSERT_TRUE(result.Found());
    EXPECT_EQ(result.program, 0);
    EXPECT_EQ(result.column, 1);
}

TEST_F(LadderFind, AShownBlockOutsideTheListSearchesOnlyItself) {
    CLadderProgram block(ProgramSfcBlock);
    BuildRows(block, {". X:X000 (:Y000"});
    PutCursor(block, 0, 1);
    // The index -1 stands for a block that is not in the list. Y002 does occur in another ladder
    // program there, so reaching the end shows that the list was not entered.
    EXPECT_EQ(RunLadderFind(programs, -1, block, FindRequest{1, "Y002"}).message,
              LadderFindMessage::ReachedEnd);
    const LadderFindResult back = RunLadderFind(programs, -1, block, FindRequest{0, "X000"});
    EXPECT_TRUE(back.Found());
    EXPECT_EQ(back.program, -1);
}

struct PresetCase {
    int32_t row, column;
    // The expected return value of ListFindPreset. It can be true with an empty preset, as on the
    // comment row.
    bool opens;
    const char* preset;
};

TEST_F(LadderFind, ListFindIsPresetWithTheDeviceAtTheCursor) {
    CLadderProgram program(ProgramStandalone);
    // The first token of a row is the label cell, column -1. In row 1 the comparison therefore
    // starts at column 0 and MOV at column 3, and either one presets the device of its first
    // operand: D0, and M0 taken out of K4M0.
    BuildRows(program, {". X:X000 I - (:Y000", "L:I001 =:> c:D0 C:K10 B:MOV b:K4M0 E:D1", "*note", ""});
    const PresetCase cases[] = {
        {0, 0, true, "X000"}, {0, 1, true, ""},   {0, 2, true, ""},   {0, 3, true, "Y000"},
        {1, 0, true, "D0"},   {1, 3, true, "M0"}, {1, 4, true, "M0"}, {1, -1, true, "I001"},
        {2, -2, true, ""},    {3, 0, false, ""},  {9, 0, false, ""},
    };
    for (const PresetCase& c : cases) {
        program.cursorRow = c.row;
        program.cursorColumn = c.column;
        // The leftover text shows that the preset is overwritten in every case, also where false
        // is returned.
        std::string preset = "stale";
        EXPECT_EQ(ListFindPreset(program, preset), c.opens) << c.row << "," << c.column;
        EXPECT_EQ(preset, c.preset) << c.row << "," << c.column;
    }
}

} // namespace
} // namespace qv::test

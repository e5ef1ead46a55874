// The follow scrolling of the ladder editor: the cursor row by its pitch,
// the hit cell or its whole element by cell widths.
#include "editors/ladder/LadderFollowScroll.h"

#include "core/ladder/CLadderProgram.h"
#include "support/LadderRowText.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

TEST(LadderFollowScroll, TheCursorRowStaysInView) {
    CLadderProgram program(ProgramSfcBlock);
    test::BuildRows(program, {". X:X0 - - - (:Y0", "<out", ". X:X1 - - - (:Y1", ". . . . . ."});
    program.rows[0]->yPosition = 0;
    program.rows[1]->yPosition = 100;
    program.rows[2]->yPosition = 100;
    const struct {
        const char* name;
        int32_t row;
        int32_t position;
        int32_t height;
        int32_t after;
    } cases[] = {
        // A normal row's pitch is 4/5 of 73 = 58; a comment row's 18 at zoom 1.
        {"a row cut by the bottom edge scrolls down a pitch", 2, 0, 150, 58},
        {"a row inside the view stays", 2, 0, 300, 0},
        {"a row at the top edge scrolls up a pitch", 2, 95, 300, 37},
        {"row 0 never scrolls up", 0, 0, 300, 0},
        {"a comment row by its own pitch", 1, 0, 110, 18},
    };
    for (const auto& c : cases) {
        program.cursorRow = c.row;
        EXPECT_EQ(FollowCursorRow(program, 1.0, 73, 1, {c.position, c.height}), c.after) << c.name;
    }
}

TEST(LadderFollowScroll, TheHitCellOrItsElementStaysInView) {
    CLadderProgram program(ProgramSfcBlock);
    test::BuildRows(program, {". X:X1 . B:MOV#3 b:D0 E:D1", "*note", ". . . . . ."});
    const struct {
        const char* name;
        int32_t row;
        int32_t column;
        int32_t position;
        int32_t width;
        int32_t after;
    } cases[] = {
        // Column c spans [(c + 1.3) x 73, (c + 2.3) x 73): column 0 [94, 167).
        {"a cell cut by the right edge scrolls right a cell", 0, 1, 0, 200, 73},
        {"a cell cut by the left edge scrolls left a cell", 0, 0, 100, 350, 27},
        {"a cell in view stays", 0, 0, 0, 350, 0},
        {"the label column scrolls to 0", 0, -1, 50, 350, 0},
        {"a box beyond the right edge scrolls right by whole cells", 0, 3, 0, 350, 146},
        {"a box covering the view stays", 0, 4, 300, 100, 300},
        {"a box cut by the left edge scrolls left by whole cells", 0, 2, 300, 400, 227},
        {"a comment row does nothing", 1, -2, 300, 100, 300},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FollowHitCell(program, c.row, c.column, 73, {c.position, c.width}), c.after) << c.name;
}

} // namespace
} // namespace qv

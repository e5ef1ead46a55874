// Row positions, comment line breaking, the row under a y and the scrollable
// size of the ladder view.
#include "editors/ladder/LadderViewGeometry.h"

#include "support/LadderRowText.h"
#include "support/StringCopyWarnings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qv {
namespace {

// Checks the ladder view's geometry on small programs built from row texts. Metrics are made from
// a zoom factor, the layout uses them to store a y position in each row, and the tests read those
// positions back or look up the row under a given y. The breaking of comment text into lines and
// the scrollable size are checked on their own. The expected pixel values are for zoom 1.0 except
// where the zoom itself is tested.
std::vector<int32_t> RowYs(const CLadderProgram& program) {
    std::vector<int32_t> ys;
    for (const auto& row : program.rows)
        ys.push_back(row->yPosition);
    return ys;
}

TEST(LadderViewMetrics, FollowTheZoom) {
    struct Case {
        double zoom;
        // The sizes cannot be had by scaling the rounded values of zoom 1.0: a row height of 94
        // goes with 48 and 189, not 47 and 188. Half of the cell width 73 is 36.5 and is expected
        // as 37.
        int32_t cellWidth, rowHeight, pitch, commentLine;
    } cases[] = {{1.0, 73, 94, 58, 18}, {0.5, 37, 48, 29, 9}, {2.0, 146, 189, 116, 36}};
    for (const Case& c : cases) {
        const LadderViewMetrics m = MakeLadderViewMetrics(c.zoom, nullptr);
        EXPECT_EQ(m.cellWidth, c.cellWidth) << c.zoom;
        EXPECT_EQ(m.rowHeight, c.rowHeight) << c.zoom;
        EXPECT_EQ(m.pitch, c.pitch) << c.zoom;
        EXPECT_EQ(m.commentLineHeight, c.commentLine) << c.zoom;
    }
}

TEST(LadderRowLayout, PlacesRowsByTheCommentFlags) {
    struct Case {
        std::array<int32_t, 4> flags;
        // A normal row advances y by 58 and a comment row by 18, so the first case runs 0, 58, 76,
        // 94. Setting flags[0] makes the normal row advance by 116. Clearing flags[1] hides the
        // block comment and clearing flags[2] the output comment; a hidden row gets -1 and takes
        // no space.
        std::vector<int32_t> ys;
    } cases[] = {
        {{0, 1, 1, 0}, {0, 58, 76, 94}},
        {{1, 1, 1, 0}, {0, 116, 134, 152}},
        {{0, 0, 1, 0}, {0, -1, 58, 76}},
        {{0, 0, 0, 0}, {0, -1, -1, 58}},
    };
    for (const Case& c : cases) {
        CLadderProgram program;
        test::BuildRows(program, {"X:X0 (:Y0", "*note", "<lamp", "X:X1 (:Y1"});
        program.commentDisplayFlags = c.flags;
        LayoutLadderRows(program, MakeLadderViewMetrics(1.0, &program));
        EXPECT_EQ(RowYs(program), c.ys) << c.flags[0] << c.flags[1] << c.flags[2];
    }
}

TEST(LadderRowLayout, ACursorOnAHiddenCommentRowMovesToTheNextRow) {
    CLadderProgram program;
    test::BuildRows(program, {"X:X0 (:Y0", "*note", "<lamp", "X:X1 (:Y1"});
    program.commentDisplayFlags = {0, 0, 1, 0};
    program.cursorRow = 1;
    program.cursorColumn = -2;
    program.cursorRowKind = RowBlockComment;
    LayoutLadderRows(program, MakeLadderViewMetrics(1.0, &program));
    // The next row is a visible comment row, so the column stays at -2 and only the row and its
    // kind change.
    EXPECT_EQ(program.cursorRow, 2);
    EXPECT_EQ(program.cursorColumn, -2);
    EXPECT_EQ(program.cursorRowKind, RowOutputComment);

    // Now both comment rows are hidden and the cursor lands on a normal row. The column -2 left
    // from above must become 0.
    program.commentDisplayFlags = {0, 0, 0, 0};
    program.cursorRow = 2;
    LayoutLadderRows(program, MakeLadderViewMetrics(1.0, &program));
    EXPECT_EQ(program.cursorRow, 3);
    EXPECT_EQ(program.cursorColumn, 0);
    EXPECT_EQ(program.cursorRowKind, RowNormal);
}

QV_BEGIN_STRING_TABLE
TEST(CommentLines, BreakAt110ColumnsWithoutSplittingDoubleByteCharacters) {
    const std::string dbcs = "\xb5\xc6"; // one GBK character
    // A line breaks after 110 bytes: 120 gives 110 and 10, and 222 gives 110, 110 and 2. An
    // existing line end also starts a new line, and an empty text still counts as one line.
    struct Case {
        std::string text;
        int32_t lines;
    } cases[] = {
        {std::string(110, 'a'), 1},
        {std::string(111, 'a'), 1}, // the last byte never starts a line
        {std::string(120, 'a'), 2},
        {"ab\r\ncd", 2},
        {std::string(109, 'a') + dbcs + "xy", 2},
        {std::string(221, 'a') + "b", 3},
        {"", 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CountCommentLines(c.text), c.lines) << c.text.size();
    // A double-byte character starting at column 109 ends the line at 111.
    const std::string broken = BreakCommentLines(std::string(109, 'a') + dbcs + "xy");
    EXPECT_EQ(broken, std::string(109, 'a') + dbcs + "\r\nxy");
}
QV_END_STRING_TABLE

TEST(LadderRowFromY, APointOnABoundaryBelongsToTheUpperRow) {
    CLadderProgram program;
    test::BuildRows(program, {"X:X0 (:Y0", "X:X1 (:Y1", "X:X2 (:Y2"});
    const LadderViewMetrics m = MakeLadderViewMetrics(1.0, &program);
    LayoutLadderRows(program, m);
    struct Case {
        // Row tops are 0, 58 and 116. The shared edge 58 gives row 0 and 59 gives row 1; 174 is
        // the last y that hits a row, and -1 stands for no row.
        int32_t y, row;
    } cases[] = {{-1, -1}, {0, 0}, {57, 0}, {58, 0}, {59, 1}, {116, 1}, {117, 2}, {174, 2}, {175, -1}};
    for (const Case& c : cases)
        EXPECT_EQ(LadderRowFromY(program, m, c.y), c.row) << c.y;
    CLadderProgram empty;
    empty.DeleteAllRows();
    // Set by hand so that the case does not depend on what DeleteAllRows leaves in the count.
    empty.rowCount = 0;
    EXPECT_EQ(LadderRowFromY(empty, m, 0), -1);
    EXPECT_EQ(LadderRowsBottom(empty, m), -1);
}

TEST(LadderDocumentSize, CoversTheRowsAndOneScreenfulMore) {
    struct Case {
        int32_t rows;
        // A view 580 high shows ten rows of 58. Sixty rows plus ten give 70 slots, while ten rows
        // plus ten would give 20 and are raised to 50.
        int32_t rowSlots;
    } cases[] = {{10, 50}, {60, 70}};
    for (const Case& c : cases) {
        CLadderProgram program;
        test::BuildRows(program, std::vector<std::string>(size_t(c.rows), ". X:X0 - - - - - - - - (:Y0"));
        const LadderViewMetrics m = MakeLadderViewMetrics(1.0, &program);
        Size size{};
        int32_t slots = 0;
        ASSERT_TRUE(ComputeLadderDocumentSize(program, m, {400, 580}, size, slots));
        EXPECT_EQ(slots, c.rowSlots);
        EXPECT_EQ(size.cy, 58 * c.rowSlots);
        // 12.3 times 73 is 897.9, which the cast cuts to 897.
        EXPECT_EQ(size.cx, int32_t((9 + 3.3) * 73));
    }
}

TEST(LadderDocumentSize, WidensTheColumnCountToTheWidestRow) {
    CLadderProgram program;
    program.maxColumns = 5;
    test::BuildRows(program, {". X:X0 - - - - - - - - (:Y0"});
    Size size{};
    int32_t slots = 0;
    ComputeLadderDocumentSize(program, MakeLadderViewMetrics(1.0, &program), {400, 580}, size, slots);
    // The contact, eight line cells and the coil make ten columns; the leading "." is not counted.
    EXPECT_EQ(program.maxColumns, 10);
}

} // namespace
} // namespace qv

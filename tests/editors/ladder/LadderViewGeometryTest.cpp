#include "editors/ladder/LadderViewGeometry.h"

#include "editors/ladder/LadderZoom.h"
#include "support/LadderRowText.h"

#include <gtest/gtest.h>

#include <array>

namespace qv {
namespace {

class LadderViewGeometryTest : public ::testing::Test {
protected:
    void SetUp() override { SetLadderZoomFactor(1.0f); }
    void TearDown() override { SetLadderZoomFactor(1.0f); }

    // An element row, a one-line block comment, an output comment and the
    // trailing element row.
    void BuildFourRows() { test::BuildRows(program, {". X:X0 - - (:Y0", "*start", "<out", ". . . . ."}); }
    std::vector<int32_t> Ys() const {
        std::vector<int32_t> ys;
        for (const auto& row : program.rows)
            ys.push_back(row->yPosition);
        return ys;
    }

    CLadderProgram program;
    LadderViewGeometry geometry;
};

TEST_F(LadderViewGeometryTest, RowsArePlacedByTheCommentFlags) {
    BuildFourRows();
    struct Case {
        std::array<int32_t, 3> flags;
        std::vector<int32_t> ys;
    } cases[] = {
        {{0, 1, 1}, {0, 58, 76, 94}}, {{1, 1, 1}, {0, 116, 134, 152}}, {{0, 0, 1}, {0, -1, 58, 76}},
        {{0, 1, 0}, {0, 58, -1, 76}}, {{0, 0, 0}, {0, -1, -1, 58}},
    };
    for (const Case& c : cases) {
        program.commentDisplayFlags = {c.flags[0], c.flags[1], c.flags[2], 0};
        geometry.LayoutRows(program);
        EXPECT_EQ(Ys(), c.ys) << c.flags[0] << c.flags[1] << c.flags[2];
    }
}

TEST_F(LadderViewGeometryTest, LongBlockCommentsTakeOneLinePerBrokenLine) {
    test::BuildRows(program, {"*" + std::string(150, 'c'), ". X:X0 (:Y0", ". ."});
    program.commentDisplayFlags = {0, 1, 1, 0};
    geometry.LayoutRows(program);
    EXPECT_EQ(Ys(), (std::vector<int32_t>{0, 36, 94}));
}

TEST_F(LadderViewGeometryTest, ACursorOnAHiddenCommentRowMovesToTheNextRow) {
    test::BuildRows(program, {"*first", "<out", ". X:X0 (:Y0", "*mid", "<out2", ". ."});
    program.commentDisplayFlags = {0, 0, 1, 0};
    struct Case {
        int32_t cursorRow;
        int32_t row, column;
        LadderRowKind kind;
    } cases[] = {
        {0, 1, -2, RowOutputComment}, // hidden first row; the next is a shown comment
        {3, 4, -2, RowOutputComment},
        {1, 1, -2, RowOutputComment}, // shown: stays
    };
    for (const Case& c : cases) {
        program.cursorRow = c.cursorRow;
        program.cursorColumn = -2;
        program.cursorRowKind = program.rows[size_t(c.cursorRow)]->kind;
        geometry.LayoutRows(program);
        EXPECT_EQ(program.cursorRow, c.row) << c.cursorRow;
        EXPECT_EQ(program.cursorColumn, c.column) << c.cursorRow;
        EXPECT_EQ(program.cursorRowKind, c.kind) << c.cursorRow;
    }
    program.commentDisplayFlags = {0, 0, 0, 0};
    program.cursorRow = 4;
    geometry.LayoutRows(program);
    EXPECT_EQ(program.cursorRow, 5);
    EXPECT_EQ(program.cursorColumn, 0);
    EXPECT_EQ(program.cursorRowKind, RowNormal);
}

TEST_F(LadderViewGeometryTest, PrintOffsetMovesRowsUpButNotAboveZero) {
    BuildFourRows();
    program.commentDisplayFlags = {0, 0, 1, 0};
    geometry.printYOffset = 60;
    geometry.LayoutRows(program);
    EXPECT_EQ(Ys(), (std::vector<int32_t>{0, -1, 0, 16}));
}

TEST_F(LadderViewGeometryTest, HitTests) {
    BuildFourRows();
    program.commentDisplayFlags = {0, 1, 1, 0};
    geometry.SetRowSpanFrom(program);
    geometry.LayoutRows(program); // 0, 58, 76, 94; bottom 152
    struct Case {
        Point p;
        LadderHit hit;
    } cases[] = {
        {{100, 30}, {0, 0, RowNormal}},
        {{100, 58}, {0, 0, RowNormal}}, // a boundary belongs to the upper row
        {{100, 59}, {1, -2, RowBlockComment}},
        {{100, 80}, {2, -2, RowOutputComment}},
        {{100, 120}, {3, 0, RowNormal}},
        {{100, 152}, {3, 0, RowNormal}},
        {{100, 153}, {-1, -3, RowNormal}}, // below the rows
        {{94, 30}, {0, -1, RowNormal}},    // the row-number margin
        {{95, 30}, {0, 0, RowNormal}},
        {{168, 30}, {0, 1, RowNormal}},
        {{385, 30}, {0, 3, RowNormal}},  // the last column
        {{387, 30}, {0, -3, RowNormal}}, // beyond trunc((cells - 2 + 2.3) x w)
        {{100, 0}, {0, -3, RowNormal}},  // the top line gives no column
        {{-1, 30}, {0, -3, RowNormal}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(geometry.CellFromPoint(program, c.p), c.hit) << c.p.x << "," << c.p.y;
    EXPECT_EQ(geometry.RowFromY(program, -1), -1);
    EXPECT_EQ(geometry.GetRowsBottom(program), 152);
}

TEST_F(LadderViewGeometryTest, APointOnACellOfItsGroup) {
    BuildFourRows();
    program.commentDisplayFlags = {0, 1, 1, 0};
    geometry.SetRowSpanFrom(program);
    geometry.LayoutRows(program);
    ASSERT_GE(program.FindRowGroup(0), 0);
    EXPECT_EQ(geometry.IsPointOnCell(program, {100, 30}), 1);
    EXPECT_EQ(geometry.IsPointOnCell(program, {10, 30}), 1);   // the label column
    EXPECT_EQ(geometry.IsPointOnCell(program, {600, 30}), 0);  // beyond the row
    EXPECT_EQ(geometry.IsPointOnCell(program, {100, 500}), 0); // below the rows
}

TEST_F(LadderViewGeometryTest, ProgramsWithoutRows) {
    program.DeleteAllRows();
    program.rowCount = 0;
    EXPECT_EQ(geometry.GetRowsBottom(program), -1);
    EXPECT_EQ(geometry.RowFromY(program, 10), -1);
    EXPECT_EQ(geometry.CellFromPoint(program, {100, 10}), (LadderHit{-1, -3, RowNormal}));
    EXPECT_EQ(geometry.IsPointOnCell(program, {100, 10}), 0);
    geometry.LayoutRows(program); // nothing to do
    const LadderScrollSizes sizes = geometry.UpdateScrollSizes(program, {800, 580});
    EXPECT_FALSE(sizes.set);
}

TEST_F(LadderViewGeometryTest, ScrollSizesCoverTheRowsAndOneScreenMore) {
    struct Case {
        int32_t rows;
        int32_t elementComments;
        int32_t slots;
        Size total;
    } cases[] = {
        {10, 0, 50, {824, 58 * 50}},
        {60, 0, 70, {824, 58 * 70}},
        {60, 1, 70, {824, 58 * 70 * 2}},
    };
    for (const Case& c : cases) {
        // Ten cells: the widest used column is 8, (8 + 3.3) x 73 = 824 wide.
        std::vector<std::string> rows(size_t(c.rows), ". X:X0 - - - - - - - (:Y0");
        test::BuildRows(program, rows);
        program.commentDisplayFlags[0] = c.elementComments;
        const LadderScrollSizes sizes = geometry.UpdateScrollSizes(program, {800, 580});
        EXPECT_TRUE(sizes.set);
        EXPECT_EQ(geometry.rowSlots, c.slots) << c.rows;
        EXPECT_EQ(sizes.total, c.total) << c.rows;
        EXPECT_EQ(geometry.documentSize, c.total);
        EXPECT_EQ(sizes.page, (Size{73, 730}));
    }
    // A client wider than the drawing widens it; an unchanged size asks for
    // no repaint.
    EXPECT_EQ(geometry.UpdateScrollSizes(program, {1000, 580}).total.cx, 1000);
    EXPECT_TRUE(geometry.UpdateScrollSizes(program, {300, 580}).changed);
    EXPECT_FALSE(geometry.UpdateScrollSizes(program, {300, 580}).changed);
}

TEST_F(LadderViewGeometryTest, ScrollSizesRaiseTheColumnCountToTheWidestRow) {
    std::string wide = ". X:X0";
    for (int i = 0; i < 11; ++i)
        wide += " -";
    test::BuildRows(program, {wide + " (:Y0", ". ."}); // 14 cells: last column 12
    program.maxColumns = 10;
    geometry.UpdateScrollSizes(program, {800, 580});
    EXPECT_EQ(program.maxColumns, 13);
    EXPECT_EQ(program.pendingColumns, 13);
}

TEST_F(LadderViewGeometryTest, TheCursorIsScrolledIntoView) {
    std::vector<std::string> rows(40, ". X:X0 - - - - - - - - (:Y0");
    test::BuildRows(program, rows);
    geometry.SetRowSpanFrom(program);
    geometry.LayoutRows(program); // row n at 58 n
    const Size client{400, 290};  // five rows, a little over five cells
    const Point maxScroll{2000, 3000};
    struct Case {
        Point scroll;
        int32_t row, column;
        Point expected;
    } cases[] = {
        {{0, 0}, 2, 0, {0, 0}},      // visible: nothing moves
        {{0, 0}, 20, 0, {0, 1160}},  // below the window: its top comes to the row
        {{0, 1160}, 3, 0, {0, 174}}, // above the window
        {{0, 0}, 4, 0, {0, 58}},     // on the last visible row: one row further
        {{0, 0}, 2, 8, {584, 0}},    // right of the window
        {{584, 0}, 2, 1, {73, 0}},   // left of the window
        {{584, 0}, 2, -1, {0, 0}},   // the label column
        {{0, 0}, 2, 30, {2000, 0}},  // kept inside the scroll range
    };
    for (const Case& c : cases) {
        program.cursorRow = c.row;
        program.cursorColumn = c.column;
        EXPECT_EQ(geometry.EnsureCursorVisible(program, c.scroll, client, maxScroll), c.expected)
            << c.row << "," << c.column;
    }
}

} // namespace
} // namespace qv

#include "controls/ListCtrlHitTestCell.h"
#include "ListFixtures.h"
#include "controls/KeyListLogic.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

using test::MakeGeometry;

TEST(ListGeometry, RowsAndCellsLieWhereTheScrollPutsThem) {
    const ListGeometry g = MakeGeometry(50, {40, 60, 250}, 10, {300, 200}, 30);
    EXPECT_EQ(g.RowBounds(10), (Rect{-30, 0, 320, 20}));
    EXPECT_EQ(g.RowBounds(9), (Rect{-30, -20, 320, 0}));
    EXPECT_EQ(g.SubItemRect(12, 1), (Rect{10, 40, 70, 60}));
    // A cell is cut at the client area's right edge.
    EXPECT_EQ(g.CellRect(12, 2), (Rect{70, 40, 300, 60}));
    EXPECT_EQ(g.CountPerPage(), 10);
    EXPECT_EQ(g.LastVisibleRow(), 19);
    EXPECT_EQ(MakeGeometry(50, {40}, 0, {300, 205}).LastVisibleRow(), 10);
    EXPECT_EQ(MakeGeometry(5, {40}, 0, {300, 205}).LastVisibleRow(), 4);
}

TEST(ListCtrlHitTestCell, FindsTheCellUnderAPoint) {
    const ListGeometry g = MakeGeometry(30, {40, 60, 80}, 5);
    struct Case {
        Point p;
        int32_t row, column;
    };
    const Case cases[] = {
        {{0, 0}, 5, 0},     {{39, 19}, 5, 0},
        {{40, 20}, 6, 0},                      // the line between columns 0 and 1 belongs to column 0
        {{41, 20}, 6, 1},   {{100, 30}, 6, 1}, // and that between 1 and 2 to column 1
        {{101, 30}, 6, 2},  {{179, 199}, 14, 2},
        {{180, 50}, -1, 0}, // right of the last column
        {{10, -1}, -1, 0},  // above the rows
        {{10, 200}, 15, 0}, // the row one page below the top is still tried
        {{10, 220}, -1, 0}, // but not beyond it
    };
    for (const Case& c : cases) {
        int32_t column = 7;
        EXPECT_EQ(ListCtrlHitTestCell(g, c.p, column), c.row) << c.p.x << "," << c.p.y;
        EXPECT_EQ(column, c.column) << c.p.x << "," << c.p.y;
    }
}

TEST(ListCtrlHitTestCell, StopsAtTheLastRowAndFollowsTheHorizontalScroll) {
    const ListGeometry few = MakeGeometry(3, {40, 60}, 0);
    int32_t column = 0;
    EXPECT_EQ(ListCtrlHitTestCell(few, Point{10, 50}, column), 2);
    EXPECT_EQ(ListCtrlHitTestCell(few, Point{10, 60}, column), -1);
    const ListGeometry scrolled = MakeGeometry(3, {40, 60}, 0, {300, 200}, 30);
    EXPECT_EQ(ListCtrlHitTestCell(scrolled, Point{11, 5}, column), 0);
    EXPECT_EQ(column, 1);
}

TEST(ListCtrlHitTestCell, OutsideReportViewTheListsOwnHitTestAnswers) {
    ListGeometry g = MakeGeometry(3, {40, 60}, 0);
    g.reportView = false;
    int32_t column = 5;
    EXPECT_EQ(ListCtrlHitTestCell(g, Point{70, 25}, column), 1);
    EXPECT_EQ(column, 0);
}

TEST(KeyListHitTestEx, FindsCellsAndOverNoRowTheHeaderItem) {
    const ListGeometry g = MakeGeometry(12, {40, 60, 80}, 0, {300, 300});
    struct Case {
        Point p;
        int32_t row, column;
    };
    const Case cases[] = {
        {{40, 5}, 0, 0},    {{41, 5}, 0, 1}, {{150, 230}, 11, 2}, {{150, 245}, -1, 0}, // below the last row
        {{50, -5}, -1, 1},                                                             // over the header
        {{190, -5}, -1, 0}, // over the header beyond its items
    };
    for (const Case& c : cases) {
        int32_t column = 7;
        EXPECT_EQ(KeyListLogic::HitTestEx(g, c.p, column), c.row) << c.p.x << "," << c.p.y;
        EXPECT_EQ(column, c.column) << c.p.x << "," << c.p.y;
    }
}

} // namespace
} // namespace qv

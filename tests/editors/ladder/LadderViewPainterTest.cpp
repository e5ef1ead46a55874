// The ladder view's painting over a recording context: widening of short
// rows, the visible range, the cursor frame, step numbers, the locked
// program and the pending cursor.
#include "editors/ladder/LadderViewPainter.h"

#include "core/ladder/LadderCellPainter.h"
#include "support/LadderRowText.h"
#include "support/RecordingDrawContext.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qv {
namespace {

using test::RecordingDrawContext;

// Keeps a program, its painter and a recording context together for one test. A test builds rows
// from their text form, sets program fields where it needs them, calls Paint and then reads the
// recorded calls or the changed program. Painter and program live on between paints, so what they
// keep carries over to the next one.
struct PaintRig {
    explicit PaintRig(const std::vector<std::string>& rows) { test::BuildRows(program, rows); }

    bool Paint(Rect visible = {0, 0, 800, 580}, bool editingAllowed = true, bool selectionEmpty = true) {
        // Starts a fresh recording, so the assertions see the calls of the latest paint alone.
        dc = RecordingDrawContext();
        LadderPaintInput input;
        input.visible = visible;
        input.client = {visible.Width(), visible.Height()};
        input.editingAllowed = editingAllowed;
        input.lockedMessage = "locked";
        input.selectionEmpty = selectionEmpty;
        return painter.Paint(dc, &program, input, 1.0);
    }
    // The outline drawn in the cursor's red pen; "" when none.
    std::string CursorFrame() const {
        // The frame is recognised by two neighbouring calls: the pen change and the rectangle
        // right after it. The bound i + 1 keeps the second access in range and also holds for an
        // empty list. substr(10) cuts off "rectangle " and leaves the corners.
        for (size_t i = 0; i + 1 < dc.calls.size(); ++i)
            if (dc.calls[i] == "pen 0 0 #ff0000" && dc.calls[i + 1].rfind("rectangle ", 0) == 0)
                return dc.calls[i + 1].substr(10);
        return "";
    }

    CLadderProgram program;
    // Must stay above painter, which is constructed from it: members are initialised in the order
    // of their declaration.
    SimpleLadderCellPainter cells{1.0};
    LadderViewPainter painter{cells};
    RecordingDrawContext dc;
};

TEST(LadderViewPaint, WidensShortRowsSoThatOutputsEndInOneColumn) {
    PaintRig rig({
        ". X:X0 - - - - - - - - (:Y0",
        ". X:X1 (:Y1",
        ". X:X2 B:MOV b:K1 E:D0",
        ". X:X3 .",
        ". X:X4 - - - - - - - - (:Y4",
    });
    rig.Paint();
    // Painting rewrites the program's own rows. The widest row ends in column 9, so the coil of
    // row 1 moves there behind eight links and the three-cell box of row 2 behind six. Row 3 ends
    // in an empty cell and is filled with empty cells instead of links.
    EXPECT_EQ(test::DescribeRows(rig.program), (std::vector<std::string>{
                                                   ". X:X0 - - - - - - - - (:Y0",
                                                   ". X:X1 - - - - - - - - (:Y1",
                                                   ". X:X2 - - - - - - B:MOV b:K1 E:D0",
                                                   ". X:X3 . . . . . . . . .",
                                                   ". X:X4 - - - - - - - - (:Y4",
                                               }));
}

// The painter keeps the measured width between paints: every kind of change
// to the rows must still show in the next paint.
TEST(LadderViewPaint, AnEditBetweenPaintsShowsInTheNextPaint) {
    struct Case {
        const char* name;
        // A plain function pointer is enough, as the lambdas capture nothing and get the program
        // passed in.
        void (*edit)(CLadderProgram&);
        int32_t usedColumn;
        std::vector<std::string> rows;
    };
    const Case cases[] = {
        {"blank cell opened in a row",
         [](CLadderProgram& p) { p.rows[1]->InsertBlankCell(1, 0); },
         4,
         {". X:X0 - - - (:Y0", ". X:X1 - - - (:Y1"}},
        {"rows replaced by narrower ones",
         [](CLadderProgram& p) { test::BuildRows(p, {". X:X5 (:Y5"}); },
         1,
         {". X:X5 (:Y5"}},
        {"wider row read in",
         [](CLadderProgram& p) {
             test::BuildRows(p, {". X:X0 (:Y0", ". X:X1 - - - - (:Y1"});
         },
         5,
         {". X:X0 - - - - (:Y0", ". X:X1 - - - - (:Y1"}},
        {"nothing changed", [](CLadderProgram&) {}, 3, {". X:X0 - - (:Y0", ". X:X1 - - (:Y1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both rows end in column 3 after the first paint: contact in 0, links in 1 and 2, coil in
        // 3. Each edit starts from these widened rows, so the blank cell pushes the coil of row 1
        // to column 4 and the next paint widens row 0 to match.
        PaintRig rig({". X:X0 - - (:Y0", ". X:X1 (:Y1"});
        rig.Paint();
        ASSERT_EQ(rig.painter.LastUsedColumn(), 3);
        c.edit(rig.program);
        rig.Paint();
        // The width has to shrink as well as grow: the replaced row ends in column 1, although the
        // painter measured 3 before.
        EXPECT_EQ(rig.painter.LastUsedColumn(), c.usedColumn);
        EXPECT_EQ(test::DescribeRows(rig.program), c.rows);
    }
}

TEST(LadderViewPaint, PaintsOnlyTheRowsBetweenTheEdgesAndOneAbove) {
    PaintRig rig(std::vector<std::string>(200, ". X:X0 (:Y0"));
    // Rows are 58 high here, so the view runs from the top of row 50 (2900) to the top of row 60
    // (3480). Row 60 is not painted, while painting starts two rows before row 50.
    rig.Paint({0, 58 * 50, 800, 58 * 50 + 580});
    EXPECT_EQ(rig.painter.FirstPaintedRow(), 48);
    EXPECT_EQ(rig.painter.LastPaintedRow(), 59);
    // Whole program when the top lies below the rows.
    PaintRig shortProgram({". X:X0 (:Y0", ". X:X1 (:Y1"});
    // Two rows end at 116, far above the view's top of 1000.
    shortProgram.Paint({0, 1000, 800, 1580});
    EXPECT_EQ(shortProgram.painter.FirstPaintedRow(), 0);
    EXPECT_EQ(shortProgram.painter.LastPaintedRow(), 1);
}

// Horizontally a cell starts at 94 + 73 x column, and the frame's right and bottom edges lie one
// past the cell where it ends inside the grid: column 0 spans 94 to 168. The comparison in columns
// 1 to 3 starts at 167 and ends at 94 + 73 x 4 + 1 = 387.
TEST(LadderViewPaint, DrawsTheCursorFrameAroundTheElementUnderTheCursor) {
    struct Case {
        LadderRowKind kind;
        int32_t row, column;
        const char* frame;
        // The cursor is moved to the head of a multi-cell element. Where no cell lies under it, it
        // keeps its column.
        int32_t columnAfter;
    } cases[] = {
        {RowNormal, 0, 0, "94,0-168,58", 0},     // a contact
        {RowNormal, 0, -1, "0,0-95,58", -1},     // the row-number column
        {RowNormal, 1, 2, "167,58-387,116", 1},  // middle of a comparison contact
        {RowNormal, 2, 4, "313,116-533,174", 3}, // end of a box: from its head
        {RowNormal, 2, 3, "313,116-533,174", 3}, // the box head itself
        {RowBlockComment, 3, -2, "0,174-533,192", -2}, {RowNormal, 0, 7, "", 7}, // no cell there
    };
    for (const Case& c : cases) {
        // Row 2 is one cell short, so painting first shifts its box from column 2 to column 3. The
        // cursor columns in the cases refer to the widened row. The comment row is 18 high, hence
        // its frame from 174 to 192.
        PaintRig rig({". X:X0 - - - - (:Y0", ". X:X1 =:> c:D0 C:K5 (:Y1", ". X:X2 - B:MOV b:K1 E:D0", "*note",
                      ". X:X3 - - - (:Y3"});
        rig.program.commentDisplayFlags = {0, 1, 1, 0};
        rig.program.cursorRow = c.row;
        rig.program.cursorColumn = c.column;
        rig.program.cursorRowKind = c.kind;
        rig.Paint();
        EXPECT_EQ(rig.CursorFrame(), c.frame) << c.row << "," << c.column;
        EXPECT_EQ(rig.program.cursorColumn, c.columnAfter) << c.row << "," << c.column;
    }
}

TEST(LadderViewPaint, StepNumbersStandAtTheFirstElementRowOfEachNetwork) {
    PaintRig rig({"*first", ". X:X0 (:Y0", ". X:X1 (:Y1", ". END"});
    rig.program.commentDisplayFlags = {0, 1, 1, 0};
    // The first network covers rows 0 and 1 with steps 0 to 3, the second row 2 with steps 4 to 9.
    // Row 0 is a comment, so 0000 stands at row 1; the END row lies in neither network and shows
    // the step after the last, 0010.
    rig.program.compiledNetworks = {{0, 1, 0, 3, 0, 0, {}}, {2, 2, 4, 9, 0, 0, {}}};
    rig.Paint();
    EXPECT_EQ(
        rig.dc.CallsStartingWith("textout"),
        (std::vector<std::string>{"textout '0000' 56,47", "textout '0004' 56,105", "textout '0010' 56,163"}));
}

TEST(LadderViewPaint, ALockedProgramShowsOnlyItsMessageInRed) {
    PaintRig rig({". X:X0 (:Y0"});
    rig.Paint({0, 0, 800, 580}, false);
    EXPECT_EQ(rig.dc.styledTexts, (std::vector<std::string>{"'locked' #ff0000 16"}));
    // The text is placed at the middle of the 800 by 580 client area.
    EXPECT_EQ(rig.dc.CallsStartingWith("textout"), (std::vector<std::string>{"textout 'locked' 400,290"}));
    EXPECT_TRUE(rig.dc.CallsStartingWith("line").empty());
}

TEST(LadderViewPaint, NothingIsDrawnWithoutAProgramOrCells) {
    SimpleLadderCellPainter cells;
    LadderViewPainter painter(cells);
    RecordingDrawContext dc;
    LadderPaintInput input;
    input.visible = {0, 0, 100, 100};
    EXPECT_FALSE(painter.Paint(dc, nullptr, input, 1.0));
    EXPECT_TRUE(dc.calls.size() <= 2); // the pen and font only
    CLadderProgram empty;
    test::BuildRows(empty, {"."});
    // Leaves a row without even its row-number cell, which the painter must get through without
    // drawing a line.
    empty.rows[0]->cells.clear();
    dc = RecordingDrawContext();
    painter.Paint(dc, &empty, input, 1.0);
    EXPECT_TRUE(dc.CallsStartingWith("line").empty());
}

TEST(LadderViewPaint, APendingCursorIsAppliedOnlyWhileNothingIsSelected) {
    for (const bool selectionEmpty : {true, false}) {
        PaintRig rig({". X:X0 - (:Y0", ". X:X1 - (:Y1"});
        // Cell 0 of a row is column -1, so a cell index is one more than its column.
        rig.program.SetErrorMark(1, 2); // cell index 2: column 1
        // Paint returns true when it has applied the pending mark. With a selection the mark stays
        // pending and the cursor does not move.
        EXPECT_EQ(rig.Paint({0, 0, 800, 580}, true, selectionEmpty), selectionEmpty);
        EXPECT_EQ(rig.program.errorMarkPending, selectionEmpty ? 0 : 1);
        EXPECT_EQ(rig.program.cursorRow, selectionEmpty ? 1 : 0);
        EXPECT_EQ(rig.program.cursorColumn, selectionEmpty ? 1 : 0);
    }
}

TEST(LadderViewPaint, PowerRailsAndVerticalLinks) {
    PaintRig rig({". X:X0| - (:Y0", ". X:X1 . ."});
    rig.Paint();
    const std::vector<std::string> lines = rig.dc.CallsStartingWith("line");
    // Rails at 94 and at the right of the last used column (2).
    EXPECT_NE(std::find(lines.begin(), lines.end(), "line 94,0-94,2900"), lines.end());
    // Three columns of 73 after the left rail: 94 + 3 x 73 = 313.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "line 313,0-313,2900"), lines.end());
    // The link at the right edge of column 0 runs from rung to rung.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "line 168,29-168,88"), lines.end());
}

} // namespace
} // namespace qv

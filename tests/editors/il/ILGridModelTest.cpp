/*
 * Fills a grid model from programs built in memory and checks cell texts, colours and the mapping
 * between program rows and grid items. RefreshList rebuilds the items from a given one on, splits
 * statements into columns, cuts block comments into lines and, unless the program is locked,
 * closes with an end item carrying the next step number. A row can take several items or none, so
 * the mapping methods need the program as well as the grid, and the two must agree: change rows or
 * the comment flag, refresh, then map.
 */
#include "editors/il/ILGridModel.h"
#include "editors/il/ILCommentWrap.h"

#include "core/il/CBooleanProgram.h"
#include "core/il/ILDisplayLines.h"
#include "core/services/ResourceStrings.h"
#include "support/ResourceLibrary.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qv {
namespace {

// The step count feeds the numbering in column 0: a statement is numbered with the start step plus
// the steps of the statements before it.
TextEntry Statement(const std::string& text, int32_t steps = 1, int32_t invalid = 0) {
    return TextEntry{steps, BoolRowStatement, text, invalid};
}
// Comments carry -1 steps, which must not enter the numbering: a statement after a comment goes on
// from the last statement's steps.
TextEntry Comment(int32_t kind, const std::string& text) {
    return TextEntry{-1, kind, text, 0};
}

// The nine cell texts of an item.
std::vector<std::string> Texts(const ILGridModel& grid, int32_t item) {
    std::vector<std::string> texts;
    for (const ILGridCell& cell : grid.Item(item))
        texts.push_back(cell.text);
    return texts;
}

// Column 1 in the value colour, with the other cells empty, is the shape IsValueRow is expected to
// recognise.
ILGridItem ValueRow(const std::string& label) {
    ILGridItem cells{};
    cells[1] = {label, kILValueColour};
    return cells;
}

// Only CR LF breaks a line. 150 columns give lines of 70, 70 and 10; a break at the end adds an
// empty line, and an empty text still gives one line, so its row keeps an item.
TEST(ILCommentWrap, CutsAtLineBreaksAndAfterSeventyColumns) {
    const std::string a70(70, 'a');
    const std::string gbk = "中"; // one character, written in two bytes
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::string> lines;
    } cases[] = {
        {"150 bytes", std::string(150, 'a'), {a70, a70, std::string(10, 'a')}},
        {"70 bytes", a70, {a70}},
        {"71 bytes", a70 + "b", {a70, "b"}},
        {"72 bytes", a70 + "bc", {a70, "bc"}},
        {"two lines", "*one\r\ntwo", {"*one", "two"}},
        {"trailing break", "*one\r\n", {"*one", ""}},
        {"empty", "", {""}},
        {"double-byte character kept whole at column 69",
         std::string(69, 'a') + gbk + "z",
         {std::string(69, 'a') + gbk, "z"}},
        {"lone CR is text", "a\rb", {"a\rb"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WrapLineComment(c.text), c.lines) << c.name;
        // The grid must take exactly as many items as the row mapping counts.
        EXPECT_EQ(int32_t(WrapLineComment(c.text).size()), CountBlockCommentLines(c.text)) << c.name;
    }
}

class ILGridModelTest : public ::testing::Test {
protected:
    // Expects 1, the result for a program that may be shown. A locked program returns 0, so that
    // test calls RefreshList directly.
    void Refresh(int32_t first = 0, int32_t step = 0) {
        EXPECT_EQ(grid.RefreshList(program, first, step, context), 1);
    }
    CBooleanProgram program;
    ILGridModel grid;
    ILGridContext context;
};

TEST_F(ILGridModelTest, EmptyProgramShowsOnlyTheEndItem) {
    Refresh();
    ASSERT_EQ(grid.ItemCount(), 1);
    EXPECT_EQ(Texts(grid, 0)[0], "0");
    EXPECT_EQ(grid.GetItemRowKind(program, 0, false), 0);
    // The end item belongs to no stored row, so row 0 of an empty program has no item.
    EXPECT_EQ(grid.RowToItem(program, 0, false), -1);

    program.Rows() = {Statement("LD X000")};
    // Fill the grid first, so that the next call has something to empty; its step 7 then becomes
    // the number of the end item.
    Refresh();
    Refresh(-1, 7); // -1 empties the grid whatever the program holds
    ASSERT_EQ(grid.ItemCount(), 1);
    EXPECT_EQ(Texts(grid, 0)[0], "7");
}

TEST_F(ILGridModelTest, FillStatementRowSplitsWordsIntoColumns) {
    const std::string e;
    // Blanks between words collapse, except in the text operand of ASC, which runs up to the last
    // word and keeps its inner blanks: "a b  c" stays one cell. An invalid statement goes
    // undivided into column 1, yet an invalid ASC with a destination is still split. With nine
    // columns, the step and the mnemonic leave room for seven operands, so the words 8 and 9 are
    // dropped.
    struct Case {
        const char* text;
        bool invalid;
        std::vector<std::string> cells;
        Colour colour;
    } cases[] = {
        {"LD X000", false, {"4", "LD", "X000", e, e, e, e, e, e}, kILTextColour},
        {"MOV  K10   D0", false, {"4", "MOV", "K10", "D0", e, e, e, e, e}, kILTextColour},
        {"ASC abc D100", false, {"4", "ASC", "abc", "D100", e, e, e, e, e}, kILTextColour},
        {"ASC a b  c D100  ", false, {"4", "ASC", "a b  c", "D100", e, e, e, e, e}, kILTextColour},
        {"ASC abc D100", true, {"4", "ASC", "abc", "D100", e, e, e, e, e}, kILInvalidColour},
        // without a destination the statement is shown like any other
        {"ASC abc", false, {"4", "ASC", "abc", e, e, e, e, e, e}, kILTextColour},
        {"LD XYZ 1", true, {"4", "LD XYZ 1", e, e, e, e, e, e, e}, kILInvalidColour},
        {"A 1 2 3 4 5 6 7 8 9", false, {"4", "A", "1", "2", "3", "4", "5", "6", "7"}, kILTextColour},
    };
    for (const Case& c : cases) {
        grid.InsertItem(0);
        // Leftovers of a previous statement must not survive the fill.
        for (int32_t col = 0; col < kILGridColumns; ++col)
            grid.SetCell(0, col, "old", kILCommentColour);
        grid.FillStatementRow(c.text, 0, c.invalid, 4);
        EXPECT_EQ(Texts(grid, 0), c.cells) << c.text;
        EXPECT_EQ(grid.Item(0)[0].colour, c.colour) << c.text;
        EXPECT_EQ(grid.Item(0)[1].colour, c.colour) << c.text;
        grid.DeleteItem(0);
    }
}

TEST_F(ILGridModelTest, CommentsShownGiveEveryRowItsItemsColumnAndColour) {
    // The leading star makes 151 columns, cut into 70, 70 and 11. The first line therefore holds
    // the star and 69 letters, the last 11 letters.
    const std::string long150(150, 'c');
    program.commentsShown = 1;
    program.Rows() = {
        Comment(BoolRowBlockComment, "*" + long150),
        Statement("LD X000", 1),
        Comment(BoolRowDeviceComment, ";X000=START"),
        Statement("OUT Y000", 1),
        Comment(BoolRowOutputComment, "<motor"),
        Comment(BoolRowBlockComment, "*short\r\n"),
        Statement("LD XBAD", 0, 1),
        Statement("ASC abc D100", 3),
    };
    Refresh(0, 0);
    // 3 lines of the long comment, statement, device comment, statement,
    // output comment, 2 lines, 2 statements, end item.
    ASSERT_EQ(grid.ItemCount(), 12);
    // Block comments start in column 0, output comments in column 1 and device comments in column
    // 2. The step numbers add up as 0, 1, 2, 2, 5: the invalid LD counts 0 steps, so ASC also
    // starts at 2 and its 3 steps put the end item at 5. The end item maps to row 8, one past the
    // last stored row.
    struct Expect {
        int32_t item;
        int32_t column;
        std::string text;
        Colour colour;
        int32_t row;
    } expects[] = {
        {0, 0, "*" + std::string(69, 'c'), kILCommentColour, 0},
        {1, 0, std::string(70, 'c'), kILCommentColour, 0},
        {2, 0, std::string(11, 'c'), kILCommentColour, 0},
        {3, 1, "LD", kILTextColour, 1},
        {4, 2, ";X000=START", kILCommentColour, 2},
        {5, 0, "1", kILTextColour, 3},
        {6, 1, "<motor", kILCommentColour, 4},
        {7, 0, "*short", kILCommentColour, 5},
        {8, 0, "", kILTextColour, 5},
        {9, 1, "LD XBAD", kILInvalidColour, 6},
        {9, 0, "2", kILInvalidColour, 6},
        {10, 1, "ASC", kILTextColour, 7},
        {10, 2, "abc", kILTextColour, 7},
        {10, 3, "D100", kILTextColour, 7},
        {11, 0, "5", kILTextColour, 8},
    };
    for (const Expect& e : expects) {
        const ILGridCell& cell = grid.Item(e.item)[size_t(e.column)];
        EXPECT_EQ(cell.text, e.text) << e.item;
        // Item 8 is the empty line after the break in "*short"; the colour listed for it is not
        // compared.
        if (!e.text.empty()) {
            EXPECT_EQ(cell.colour, e.colour) << e.item;
        }
        EXPECT_EQ(grid.ItemToRow(program, e.item, false), e.row) << e.item;
    }
    EXPECT_EQ(grid.GetItemRowKind(program, 11, false), 0);
    EXPECT_EQ(grid.GetItemRowKind(program, 1, false), BoolRowBlockComment);
    EXPECT_EQ(grid.GetItemRowKind(program, 4, false), BoolRowDeviceComment);
    // Row -> item is the first item of the row.
    const int32_t rowItems[] = {0, 3, 4, 5, 6, 7, 9, 10};
    for (int32_t row = 0; row < program.RowCount(); ++row)
        EXPECT_EQ(grid.RowToItem(program, row, false), rowItems[row]) << row;
}

TEST_F(ILGridModelTest, CommentsHiddenShowStatementsOnlyAndReuseItemsWithoutLeftovers) {
    // The comment flag keeps its default here, which hides comments: two statements and the end
    // item remain of four rows.
    program.Rows() = {
        Comment(BoolRowBlockComment, "*net 1"),
        Statement("MOV K10 D0", 5),
        Comment(BoolRowDeviceComment, ";D0=SPEED"),
        Statement("OUT Y000", 1),
    };
    Refresh();
    ASSERT_EQ(grid.ItemCount(), 3);
    EXPECT_EQ(Texts(grid, 0)[3], "D0");
    EXPECT_EQ(Texts(grid, 1)[0], "5");
    EXPECT_EQ(Texts(grid, 2)[0], "6");
    // Hidden rows still count as rows: item 1 is row 3, since rows 0 and 2 are comments.
    EXPECT_EQ(grid.ItemToRow(program, 1, false), 3);
    EXPECT_EQ(grid.ItemToRow(program, 2, false), 4);
    EXPECT_EQ(grid.RowToItem(program, 3, false), 1);
    EXPECT_EQ(grid.RowToItem(program, 2, false), -1) << "hidden rows have no item";
    EXPECT_EQ(grid.GetItemRowKind(program, 2, false), 0);

    // The first statement changes to a shorter one: a partial rebuild from
    // item 0 reuses the items and clears what they showed before.
    program.Rows()[1] = Statement("LD X001", 1);
    Refresh(0, 0);
    ASSERT_EQ(grid.ItemCount(), 3);
    EXPECT_EQ(Texts(grid, 0), (std::vector<std::string>{"0", "LD", "X001", "", "", "", "", "", ""}));
    EXPECT_EQ(Texts(grid, 2)[0], "2");

    // A rebuild from item 1 keeps item 0 and numbers on from the given step.
    program.Rows().push_back(Statement("END", 1));
    // The caller supplies the step, here the 1 step of the LD kept in item 0. OUT is then numbered
    // 1, END 2 and the end item 3.
    Refresh(1, 1);
    ASSERT_EQ(grid.ItemCount(), 4);
    EXPECT_EQ(Texts(grid, 0)[1], "LD");
    EXPECT_EQ(Texts(grid, 2), (std::vector<std::string>{"2", "END", "", "", "", "", "", "", ""}));
    EXPECT_EQ(Texts(grid, 3)[0], "3");
}

TEST_F(ILGridModelTest, SwitchingCommentsOffDropsTheCommentItems) {
    program.commentsShown = 1;
    program.Rows() = {Comment(BoolRowBlockComment, "*a\r\nb\r\nc"), Statement("LD X000")};
    Refresh();
    // Three comment lines, the statement and the end item.
    ASSERT_EQ(grid.ItemCount(), 5);
    program.commentsShown = 0;
    Refresh();
    ASSERT_EQ(grid.ItemCount(), 2);
    EXPECT_EQ(Texts(grid, 0)[1], "LD");
    // Item 0 showed a comment line before, so its colour must change back along with its text.
    EXPECT_EQ(grid.Item(0)[1].colour, kILTextColour);
    EXPECT_EQ(grid.CommentsShown(), 0);
}

TEST_F(ILGridModelTest, StatementsAreShownThroughTheAliasView) {
    program.Rows() = {Statement("CALL P10", 3), Statement("CALL P11", 3)};
    // The view gets the whole statement before it is split into columns, so the alias lands in the
    // operand column.
    context.showAlias = [](const std::string& text) {
        return text == "CALL P10" ? std::string("CALL MOTOR") : text;
    };
    Refresh();
    EXPECT_EQ(Texts(grid, 0)[2], "MOTOR");
    EXPECT_EQ(Texts(grid, 1)[2], "P11");
    EXPECT_EQ(program.Rows()[0].text, "CALL P10") << "the stored row keeps its P number";
}

TEST_F(ILGridModelTest, LockedProgramShowsOnlyTheNotice) {
    // The expected notice is read from the resource strings, so the library has to be set up
    // before the grid is filled.
    test::UseResourceLibrary();
    program.Rows() = {Statement("LD X000"), Statement("OUT Y000")};
    program.m_passwordState = 1;
    EXPECT_EQ(grid.RefreshList(program, 0, 0, context), 0);
    ASSERT_EQ(grid.ItemCount(), 1);
    EXPECT_EQ(Texts(grid, 0)[0], "0");
    EXPECT_EQ(Texts(grid, 0)[1], ResourceString(kILLockedProgramText));
    // Guards the comparison above, which would also hold if the notice were missing and both sides
    // were empty.
    EXPECT_FALSE(Texts(grid, 0)[1].empty());
    EXPECT_EQ(grid.Item(0)[1].colour, kILInvalidColour);

    program.m_passwordState = 2; // unlocked
    EXPECT_EQ(grid.RefreshList(program, 0, 0, context), 1);
    EXPECT_EQ(grid.ItemCount(), 3);
}

TEST_F(ILGridModelTest, ValueRowsAreSkippedByTheItemRowMapping) {
    program.commentsShown = 1;
    program.Rows() = {
        Statement("LD X000"),
        Comment(BoolRowBlockComment, "*two\r\nlines"),
        Statement("MOV K1 D0", 5),
        Statement("OUT Y000"),
    };
    Refresh();
    // Values under the first and the MOV statement, as the value display
    // inserts them; a device-comment text in column 3 is no value row.
    grid.InsertItem(1, ValueRow("  (X000)=ON"));
    // The first value is already in the list, so MOV stands at item 4 and its value goes to 5,
    // pushing OUT to 6.
    grid.InsertItem(5, ValueRow("(D0)=1"));
    // An empty text in column 3 leaves the item a value row, even when the cell is coloured.
    grid.SetCell(5, 3, "", kILValueColour);
    ILGridItem notValue = ValueRow("(x");
    notValue[3] = {";note", kILCommentColour};
    EXPECT_TRUE(grid.IsValueRow(1));
    EXPECT_TRUE(grid.IsValueRow(5));
    // item: 0 LD, 1 value, 2-3 comment, 4 MOV, 5 value, 6 OUT, 7 end
    struct Case {
        int32_t item;
        int32_t row;
        int32_t kind;
    } cases[] = {{0, 0, 1}, {1, 1, -1}, {2, 1, 4}, {3, 1, 4}, {4, 2, 1}, {6, 3, 1}, {7, 4, 0}};
    for (const Case& c : cases) {
        // A value row has kind -1 and stands for no program row, so the row listed for item 1 is
        // not compared.
        if (c.kind != -1) {
            EXPECT_EQ(grid.ItemToRow(program, c.item, true), c.row) << c.item;
        }
        EXPECT_EQ(grid.GetItemRowKind(program, c.item, true), c.kind) << c.item;
    }
    const int32_t rowItems[] = {0, 2, 4, 6};
    for (int32_t row = 0; row < program.RowCount(); ++row)
        EXPECT_EQ(grid.RowToItem(program, row, true), rowItems[row]) << row;
    // Without the flag the inserted values are not counted: one item for LD, two for the comment
    // and one for MOV give 4, although OUT now stands at item 6.
    EXPECT_EQ(grid.RowToItem(program, 3, false), 4) << "without value rows the lines count";

    grid.InsertItem(0, notValue);
    EXPECT_FALSE(grid.IsValueRow(0));
}

// Kind 0 is no statement or comment kind, and it is also what GetItemRowKind reports for the end
// item. Filling and mapping must treat such a row alike, or the items after it would shift against
// their rows.
TEST_F(ILGridModelTest, RowOfUnknownKindKeepsTheItemsAfterItAligned) {
    program.Rows() = {TextEntry{1, 0, "LD X000", 0}, Statement("OUT Y000")};
    for (int32_t shown : {1, 0}) {
        program.commentsShown = shown;
        Refresh();
        // The item is looked up rather than fixed, which leaves open whether the unknown row takes
        // an item of its own.
        const int32_t item = grid.RowToItem(program, 1, false);
        ASSERT_GE(item, 0) << shown;
        EXPECT_EQ(Texts(grid, item)[1], "OUT") << shown;
        EXPECT_EQ(grid.ItemToRow(program, item, false), 1) << shown;
        EXPECT_EQ(grid.GetItemRowKind(program, grid.ItemCount() - 1, false), 0) << shown;
    }
}

} // namespace
} // namespace qv

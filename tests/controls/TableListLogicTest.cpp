/*
 * Checks the table list's selection, automatic scrolling, painting and editing rules, then the
 * value check behind its editors. TableListLogic keeps its state in public fields, so tests set up
 * a press by writing them and then call DragStep, ClickSelect or AutoScrollStep. The selection
 * vector begins at the anchor and grows outwards, and its last element tells where the next step
 * continues. Closing an editor goes through ClosingText and RefusesValue, which use
 * TableValueCheck unless the owner installs its own check.
 */
#include "controls/TableListLogic.h"
#include "ListFixtures.h"
#include "controls/TableValueCheck.h"
#include "support/RecordingDrawContext.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

using test::MakeGeometry;
using test::RecordingDrawContext;

// Twenty rows of 20 pixels fill the client area, as the table is laid out.
ListGeometry Table(int32_t rows = 40, int32_t top = 0) {
    // A client area of 300 by 400 holds rows top to top + 19. The three columns end at x 220,
    // leaving free space to the right of the rows.
    return MakeGeometry(rows, {40, 80, 100}, top, {300, 400});
}

Point InRow(const ListGeometry& g, int32_t row) {
    // x 60 lies in column 1, which runs from 40 to 120; y is the middle of the row.
    return Point{60, g.RowBounds(row).top + 10};
}

// The state after a plain press on a row in column 1: that row is the anchor and the whole
// selection.
TableListLogic Pressed(int32_t row) {
    TableListLogic t;
    t.pressedColumn = 1;
    t.pressedRow = t.anchorRow = row;
    t.selection = {row};
    return t;
}

// A drag needs the button held, a press that began in column 1, and neither modifier; each check
// drops one of these conditions.
TEST(TableListLogic, DraggingOnlyInTheNameColumnWithoutModifiers) {
    TableListLogic t = Pressed(5);
    EXPECT_TRUE(t.Drags(true, KeyModifiers{}));
    EXPECT_FALSE(t.Drags(false, KeyModifiers{}));
    EXPECT_FALSE(t.Drags(true, KeyModifiers{true, false}));
    EXPECT_FALSE(t.Drags(true, KeyModifiers{false, true}));
    t.pressedColumn = 2;
    EXPECT_FALSE(t.Drags(true, KeyModifiers{}));
}

TEST(TableListLogic, DragSelectsFromTheAnchorInEitherDirection) {
    const ListGeometry g = Table();
    TableListLogic t = Pressed(5);
    EXPECT_TRUE(t.DragStep(g, InRow(g, 2)));
    // The order runs from the anchor towards the pointer, so an upward drag gives descending rows.
    EXPECT_EQ(t.selection, (std::vector<int32_t>{5, 4, 3, 2}));
    EXPECT_EQ(t.hoveredRow, 2);
    // The same row again changes nothing, and the false result spares a repaint.
    EXPECT_FALSE(t.DragStep(g, InRow(g, 2)));
    EXPECT_TRUE(t.DragStep(g, InRow(g, 8)));
    EXPECT_EQ(t.selection, (std::vector<int32_t>{5, 6, 7, 8}));
    // A jump across the anchor to a run of the same length still changes the
    // selection, so the list repaints.
    EXPECT_TRUE(t.DragStep(g, InRow(g, 2)));
    EXPECT_EQ(t.selection, (std::vector<int32_t>{5, 4, 3, 2}));
    EXPECT_FALSE(t.DragStep(g, Point{400, 50})); // beside the rows
}

// The selection field keeps the order of the presses, while SelectedRowsInOrder returns the same
// rows ascending. Shift replaces the selection with the run from the anchor and leaves the anchor
// alone; ctrl toggles one row. Adding a row with ctrl makes it the anchor, as in 4, 9, 1 with the
// anchor at 1.
TEST(TableListLogic, PressesInTheNameColumnSelect) {
    const KeyModifiers plain{}, shift{false, true}, ctrl{true, false};
    struct Case {
        const char* what;
        std::vector<std::pair<int32_t, KeyModifiers>> presses;
        std::vector<int32_t> selection;
        int32_t anchor;
        std::vector<int32_t> inOrder;
    } cases[] = {
        {"plain", {{4, plain}, {7, plain}}, {7}, 7, {7}},
        {"shift below the anchor", {{4, plain}, {7, shift}}, {4, 5, 6, 7}, 4, {4, 5, 6, 7}},
        {"shift above the anchor", {{4, plain}, {2, shift}}, {4, 3, 2}, 4, {2, 3, 4}},
        {"shift again from the same anchor", {{4, plain}, {7, shift}, {5, shift}}, {4, 5}, 4, {4, 5}},
        {"shift on the anchor", {{4, plain}, {4, shift}}, {4}, 4, {4}},
        {"ctrl adds and moves the anchor", {{4, plain}, {9, ctrl}, {1, ctrl}}, {4, 9, 1}, 1, {1, 4, 9}},
        {"ctrl removes a selected row", {{4, plain}, {6, shift}, {5, ctrl}}, {4, 6}, 4, {4, 6}},
        {"shift after ctrl starts at the new anchor",
         {{4, plain}, {9, ctrl}, {11, shift}},
         {9, 10, 11},
         9,
         {9, 10, 11}},
    };
    for (const Case& c : cases) {
        TableListLogic t;
        // The presses of a case build on one another, so each case needs its own fresh object.
        for (auto [row, mods] : c.presses)
            t.ClickSelect(row, mods);
        EXPECT_EQ(t.selection, c.selection) << c.what;
        EXPECT_EQ(t.anchorRow, c.anchor) << c.what;
        EXPECT_EQ(t.SelectedRowsInOrder(), c.inOrder) << c.what;
    }
}

TEST(TableListLogic, ScrollZonesAtTheTopAndBottom) {
    struct Case {
        int32_t top, rows, y;
        int32_t up, down;
    };
    // The top zone covers y 2 but not y 5, and needs rows above. The bottom zone begins at y 350,
    // and needs the last laid-out row to exist: with top 20 that is row 39 of 40, with top 21 it
    // would be row 40.
    const Case cases[] = {
        {0, 40, 2, 0, 0}, // the top zone does nothing at row 0
        {3, 40, 2, 1, 0},    {3, 40, 5, 0, 0},
        {0, 40, 350, 0, 1},                       // row 19 ends at 400: the zone starts 50 above
        {0, 40, 349, 0, 0},  {21, 40, 390, 0, 0}, // row 40 does not exist
        {20, 40, 390, 0, 1},
    };
    for (const Case& c : cases) {
        TableListLogic t = Pressed(c.top + 5);
        t.DragStep(Table(c.rows, c.top), Point{60, c.y});
        EXPECT_EQ(t.scrollUp, c.up) << c.top << " " << c.y;
        EXPECT_EQ(t.scrollDown, c.down) << c.top << " " << c.y;
    }
}

TEST(TableListLogic, InTheBottomZoneTheSelectionWaitsForTheTimer) {
    const ListGeometry g = Table();
    TableListLogic t = Pressed(5);
    // Row 18 has its middle at 18 x 20 + 10 = 370, inside the bottom zone that starts at 350.
    t.DragStep(g, InRow(g, 18));
    EXPECT_EQ(t.scrollDown, 1);
    EXPECT_EQ(t.selection.back(), 18); // downwards from the anchor it still follows
    TableListLogic up = Pressed(25);
    // With top 10, y 2 falls on row 10, so the run goes from 25 up to 10 while scrolling up is
    // switched on.
    up.DragStep(Table(40, 10), Point{60, 2});
    EXPECT_EQ(up.scrollUp, 1);
    EXPECT_EQ(up.selection,
              (std::vector<int32_t>{25, 24, 23, 22, 21, 20, 19, 18, 17, 16, 15, 14, 13, 12, 11, 10}));
}

TEST(TableListLogic, AutoScrollGrowsAndShrinksTheSelection) {
    // Starts close to the end of 40 rows so that the third step runs out of rows: 38 and 39 are
    // added, then nothing, yet the step still answers 1.
    TableListLogic t = Pressed(36);
    t.selection = {36, 37};
    t.scrollDown = 1;
    EXPECT_EQ(t.AutoScrollStep(true, 40), 1);
    EXPECT_EQ(t.AutoScrollStep(true, 40), 1);
    EXPECT_EQ(t.AutoScrollStep(true, 40), 1); // row 40 does not exist
    EXPECT_EQ(t.selection, (std::vector<int32_t>{36, 37, 38, 39}));

    TableListLogic back = Pressed(10);
    // The direction is read from the last two rows: 9 then 8 means the run goes up, so a step down
    // removes 8 instead of adding a row.
    back.selection = {10, 9, 8};
    back.scrollDown = 1; // the last step went up: scrolling down takes it back
    back.AutoScrollStep(true, 40);
    EXPECT_EQ(back.selection, (std::vector<int32_t>{10, 9}));
    back.scrollDown = 0;
    back.scrollUp = 1;
    // Upwards again, the step continues from the last row, 9, and puts 8 back.
    EXPECT_EQ(back.AutoScrollStep(true, 40), -1);
    EXPECT_EQ(back.selection, (std::vector<int32_t>{10, 9, 8}));

    TableListLogic released = Pressed(3);
    // The first argument is false here, so the step must switch scrolling off and not move.
    released.scrollUp = 1;
    EXPECT_EQ(released.AutoScrollStep(false, 40), 0);
    EXPECT_EQ(released.scrollUp, 0);
    // With nothing selected there is no last row to continue from; the step must cope with that
    // and add nothing.
    TableListLogic none;
    none.scrollDown = 1;
    none.AutoScrollStep(true, 40);
    EXPECT_TRUE(none.selection.empty());
}

TEST(TableListLogic, HighlightsTheSelectedRowsOfTheLaidOutPage) {
    ListContent list;
    test::FillContent(list, 40, 7);
    TableListLogic t;
    // Neither sorted nor all visible: the texts must come out in this order, row 3 before row 2.
    t.selection = {3, 2, 25, 1};
    RecordingDrawContext dc;
    t.Paint(dc, MakeGeometry(40, {40, 80, 100, 4, 30, 30, 30}, 2, {400, 400}), list);
    // Rows 2 and 3 (row 1 is above, row 25 beyond the 20 rows); columns 0 to
    // 5, column 3 too narrow, column 6 never.
    EXPECT_EQ(dc.texts, (std::vector<std::string>{"r3c0", "r3c1", "r3c2", "r3c4", "r3c5", "r2c0", "r2c1",
                                                  "r2c2", "r2c4", "r2c5"}));
    EXPECT_EQ(dc.CallsStartingWith("brush").front(), "brush #9696ff");
    EXPECT_EQ(dc.CallsStartingWith("pen").front(), "pen 0 1 #ffffff");
}

// Column 0 is never editable, and column 2 only when column 1 of the same row has text. Column 1
// itself can be edited while empty, since otherwise a name could never be entered.
TEST(TableListLogic, EditorsNeedANameForTheValue) {
    ListContent list;
    test::FillContent(list, 3, 3);
    list.SetItemText(1, 1, "");
    const ListGeometry g = MakeGeometry(3, {40, 80, 100});
    EXPECT_FALSE(TableListLogic::EditorRect(g, list, 0, 0));
    EXPECT_TRUE(TableListLogic::EditorRect(g, list, 0, 2));
    EXPECT_FALSE(TableListLogic::EditorRect(g, list, 1, 2));
    EXPECT_TRUE(TableListLogic::EditorRect(g, list, 1, 1));
    // The table has only columns 0 to 2.
    EXPECT_FALSE(TableListLogic::EditorRect(g, list, 1, 3));
}

// The number is the row index plus one, so row 2 gets "3". It is written only when the typed text
// is not empty and the row has no number yet; row 1 keeps its "r1c0".
TEST(TableListLogic, TypingNumbersAnUnnumberedRow) {
    ListContent list;
    test::FillContent(list, 3, 3);
    list.SetItemText(2, 0, "");
    TableListLogic::NumberRow(list, 2, "");
    EXPECT_EQ(list.ItemText(2, 0), "");
    TableListLogic::NumberRow(list, 2, "D1");
    EXPECT_EQ(list.ItemText(2, 0), "3");
    TableListLogic::NumberRow(list, 1, "D1");
    EXPECT_EQ(list.ItemText(1, 0), "r1c0");
}

// Both columns are trimmed, but only column 2 is checked: an empty or invalid value turns into
// "0", whereas an empty name stays empty.
TEST(TableListLogic, ClosingTextChecksOnlyTheValueColumn) {
    TableListLogic t;
    t.valueFormat = 1;
    EXPECT_EQ(t.ClosingText(" 12 ", 2), "12");
    EXPECT_EQ(t.ClosingText("", 2), "0");
    EXPECT_EQ(t.ClosingText("x", 2), "0");
    EXPECT_EQ(t.ClosingText(" D100 ", 1), "D100");
    EXPECT_EQ(t.ClosingText("", 1), "");
}

TEST(TableListLogic, AnOwnersValueCheckDecidesWhatAClosingValueKeeps) {
    TableListLogic t;
    t.valueFormat = 1;
    t.dataWidth = 1;
    std::vector<std::string> checked;
    // The owner's check replaces the built-in one instead of adding to it: "-1" is kept although
    // TableValueCheck refuses it, and "12" becomes "0" although TableValueCheck would take it.
    t.valueCheck = [&](const std::string& text) {
        checked.push_back(text);
        return text == "-1";
    };
    EXPECT_EQ(t.ClosingText(" -1 ", 2), "-1"); // refused by TableValueCheck
    EXPECT_EQ(t.ClosingText("12", 2), "0");
    EXPECT_EQ(t.ClosingText("", 2), "0");
    EXPECT_EQ(t.ClosingText("x", 1), "x");
    // The check receives trimmed text, is asked about an empty value too, and is not called for
    // column 1.
    EXPECT_EQ(checked, (std::vector<std::string>{"-1", "12", ""}));
}

// Only an owner that says why keeps a refused value open; an empty text
// and the names are never refused.
TEST(TableListLogic, AValueIsRefusedOnlyForAnOwnerThatSaysWhy) {
    TableListLogic t;
    t.valueFormat = 1;
    EXPECT_FALSE(t.RefusesValue("x", 2));
    // Merely having this callback set turns refusal on; the same "x" was let through just before.
    t.valueRefused = [](int32_t) {};
    EXPECT_TRUE(t.RefusesValue(" x ", 2));
    // One above 65535, the largest 16-bit value.
    EXPECT_TRUE(t.RefusesValue("65536", 2));
    EXPECT_FALSE(t.RefusesValue(" 12 ", 2));
    EXPECT_FALSE(t.RefusesValue("  ", 2));
    EXPECT_FALSE(t.RefusesValue("x", 1));
    // The owner's check also decides refusal, so the answers for "x" and "12" swap.
    t.valueCheck = [](const std::string& text) { return text == "x"; };
    EXPECT_FALSE(t.RefusesValue(" x ", 2));
    EXPECT_TRUE(t.RefusesValue("12", 2));
}

// Format 1 reads decimal and format 0 hexadecimal in either case. Width 0 allows up to 65535 and
// width 1 up to 4294967295, while width -1 takes 0 and 1 but not 2.
TEST(TableValueCheck, ByFormatWidthAndKind) {
    struct Case {
        const char* text;
        int32_t width, format, kind;
        bool ok;
    };
    // 4294967300 would wrap to 4 in 32 bits, so it shows that the range is checked before any
    // narrowing. Format 2 takes a lower-case exponent but not an upper-case one, and a trailing
    // line break is ignored.
    const Case cases[] = {
        {"4294967295", 1, 1, 0, true},   {"4294967296", 1, 1, 0, false},
        {"4294967300", 1, 1, 0, false},  {"4294967289", 1, 1, 0, true},
        {"12345678901", 1, 1, 3, false}, {"65535", 0, 1, 0, true},
        {"65536", 0, 1, 0, false},       {"12a", 1, 1, 0, false},
        {"-1", 1, 1, 3, false},          {"FFFF", 0, 0, 0, true},
        {"ffff", 0, 0, 6, true},         {"10000", 0, 0, 0, false},
        {"123456789", 1, 0, 0, false},   {"FFFFFFFF", 1, 0, 1, true},
        {"FFFFFFFF", 0, 0, 1, false}, // -1 as a signed value
        {"G1", 1, 0, 3, false},          {"1.5e+3", 0, 2, 0, true},
        {"1.5E3", 0, 2, 0, false},       {"0", -1, 1, 4, true},
        {"1", -1, 1, 5, true},           {"2", -1, 1, 5, false},
        {"1", 2, 1, 0, false}, // no such width
        {"1", 0, 3, 0, false}, // no such format
        {"12\r\n", 0, 1, 0, true},       {"99999", 7, 1, 3, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TableValueCheck(c.text, c.width, c.format, c.kind), c.ok)
            << c.text << " " << c.width << " " << c.format << " " << c.kind;
}

} // namespace
} // namespace qv

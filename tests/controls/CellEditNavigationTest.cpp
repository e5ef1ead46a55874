/*
 * Checks which action the in-place cell editors give for a key or character, from the modifiers
 * and the current cell. Each case passes its whole input to a free function and compares the
 * returned EditorAction, so no window is needed. Grid, table, list and key editors have separate
 * tests because one key can mean different things in them: Return targets the next row in the grid
 * but the same cell in the list.
 */
#include "controls/CellEditNavigation.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

// Thirty rows paged by ten, so the last valid row is 29.
constexpr EditorRows kRows{30, 10};

EditorAction Move(int32_t row, int32_t column) {
    return EditorAction{EditorAction::Move, CellPos{row, column}};
}
// Ignore and the default action are distinct results: Up on row 0 is recognised but has nowhere to
// go, while a letter such as 'A' falls through to the default.
const EditorAction kIgnore{EditorAction::Ignore};
const EditorAction kDefault{};

TEST(CellEditNavigation, GridEditorKeys) {
    struct Case {
        uint32_t vk;
        bool ctrl;
        CellPos at;
        bool arrows;
        EditorAction action;
    };
    // Page moves are clamped: 4 - 10 stops at row 0 and 25 + 10 stops at 29. Down is not, so row
    // 29 yields 30 and the receiver must cope with it. Home and End need Ctrl to change rows. With
    // arrows false, Up and Down are ignored even in mid-grid.
    const Case cases[] = {
        {Vk::Prior, false, {15, 2}, true, Move(5, 2)}, {Vk::Prior, false, {4, 2}, true, Move(0, 2)},
        {Vk::Next, false, {15, 3}, true, Move(25, 3)}, {Vk::Next, false, {25, 3}, true, Move(29, 3)},
        {Vk::Home, true, {15, 2}, true, Move(0, 2)},   {Vk::End, true, {15, 2}, true, Move(29, 2)},
        {Vk::Home, false, {15, 2}, true, kDefault},    {Vk::End, false, {15, 2}, true, kDefault},
        {Vk::Up, false, {15, 2}, true, Move(14, 2)},   {Vk::Up, false, {0, 2}, true, kIgnore},
        {Vk::Down, false, {29, 2}, true, Move(30, 2)}, // no such row: the editor stays
        {Vk::Down, false, {15, 2}, false, kIgnore},    {Vk::Up, false, {15, 2}, false, kIgnore},
        {'A', false, {15, 2}, true, kDefault},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GridEditorKeyDown(c.vk, KeyModifiers{c.ctrl, false}, c.at, kRows, c.arrows), c.action)
            << c.vk << " " << c.at.row;
}

TEST(CellEditNavigation, GridEditorCharacters) {
    struct Case {
        char ch;
        bool shift;
        CellPos at;
        EditorAction action;
    };
    // By default Tab wraps after column 2, and columns beyond it wrap too, so both 2 and 4 lead to
    // column 0 of the next row. Shift+Tab from column 0 goes to column 2 of the row above. Return
    // also names the next row's first cell: (5, 3) gives (6, 0).
    const Case cases[] = {
        {'\t', false, {5, 2}, Move(6, 0)},
        {'\t', false, {5, 1}, Move(5, 2)},
        {'\t', false, {5, 4}, Move(6, 0)},
        {'\t', true, {5, 3}, Move(5, 2)},
        {'\t', true, {5, 2}, Move(5, 1)},
        {'\t', true, {5, 0}, Move(4, 2)},
        {'\t', true, {0, 0}, kIgnore},
        {'\r', false, {5, 3}, EditorAction{EditorAction::Store, CellPos{6, 0}}},
        {'\x1b', false, {5, 3}, EditorAction{EditorAction::Cancel}},
        {'x', false, {5, 3}, kDefault},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GridEditorChar(c.ch, KeyModifiers{false, c.shift}, c.at), c.action)
            << int(c.ch) << " " << c.at.row << "," << c.at.column;
}

// A list whose owner names the columns Tab moves through (the cam table's
// master 2 and slave 3) goes between them row after row.
TEST(CellEditNavigation, TabMovesThroughTheOwnersColumns) {
    const TabColumns cam{2, 3};
    struct Case {
        bool shift;
        CellPos at;
        EditorAction action;
    };
    const Case cases[] = {
        {false, {5, 2}, Move(5, 3)}, {false, {5, 3}, Move(6, 2)}, {true, {5, 3}, Move(5, 2)},
        {true, {5, 2}, Move(4, 3)},  {true, {0, 2}, kIgnore},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GridEditorChar('\t', KeyModifiers{false, c.shift}, c.at, cam), c.action)
            << c.shift << " " << c.at.row << "," << c.at.column;
}

// Arrows act on key down and page keys on key up. The opposite handler returns the default for Up
// and Page Up, so one keystroke does not move the cell twice.
TEST(CellEditNavigation, TableEditorMovesOnArrowsAndOnPageKeysReleased) {
    EXPECT_EQ(TableEditorKeyDown(Vk::Up, CellPos{5, 2}, kRows), Move(4, 2));
    EXPECT_EQ(TableEditorKeyDown(Vk::Up, CellPos{0, 2}, kRows), kIgnore);
    EXPECT_EQ(TableEditorKeyDown(Vk::Down, CellPos{5, 2}, kRows), Move(6, 2));
    EXPECT_EQ(TableEditorKeyDown(Vk::Prior, CellPos{15, 2}, kRows), kDefault);
    EXPECT_EQ(TableEditorKeyUp(Vk::Prior, CellPos{15, 2}, kRows), Move(5, 2));
    EXPECT_EQ(TableEditorKeyUp(Vk::Next, CellPos{25, 1}, kRows), Move(29, 1));
    EXPECT_EQ(TableEditorKeyUp(Vk::Up, CellPos{15, 2}, kRows), kDefault);
}

TEST(CellEditNavigation, ListEditorStaysOnItsCell) {
    const CellPos at{3, 2};
    EXPECT_EQ(ListEditorChar('\t', KeyModifiers{}, at), kIgnore);
    EXPECT_EQ(ListEditorChar('\t', KeyModifiers{false, true}, at), kIgnore);
    // The parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(ListEditorChar('\r', KeyModifiers{}, at), (EditorAction{EditorAction::Store, at}));
    EXPECT_EQ(ListEditorChar('\x1b', KeyModifiers{}, at), EditorAction{EditorAction::Cancel});
    EXPECT_EQ(ListEditorChar('7', KeyModifiers{}, at), kDefault);
}

TEST(CellEditNavigation, KeyEditorKeysAndCharacters) {
    EXPECT_EQ(KeyEditorKeyDown(Vk::End, KeyModifiers{true, false}, CellPos{3, 2}, kRows), Move(29, 2));
    EXPECT_EQ(KeyEditorKeyDown(Vk::Home, KeyModifiers{true, false}, CellPos{3, 2}, kRows), Move(0, 2));
    EXPECT_EQ(KeyEditorKeyDown(Vk::Home, KeyModifiers{}, CellPos{3, 2}, kRows), kDefault);
    EXPECT_EQ(KeyEditorKeyDown(Vk::Up, KeyModifiers{}, CellPos{0, 2}, kRows), kIgnore);
    EXPECT_EQ(KeyEditorKeyUp(Vk::Next, CellPos{3, 2}, kRows), Move(13, 2));
    // Tab here links columns 1 and 2 of one row and never wraps: forward from 2 and back from 1
    // are ignored.
    EXPECT_EQ(KeyEditorChar('\t', KeyModifiers{}, CellPos{3, 1}), Move(3, 2));
    EXPECT_EQ(KeyEditorChar('\t', KeyModifiers{}, CellPos{3, 2}), kIgnore);
    EXPECT_EQ(KeyEditorChar('\t', KeyModifiers{false, true}, CellPos{3, 2}), Move(3, 1));
    EXPECT_EQ(KeyEditorChar('\t', KeyModifiers{false, true}, CellPos{3, 1}), kIgnore);
    EXPECT_EQ(KeyEditorChar('\r', KeyModifiers{}, CellPos{3, 1}),
              (EditorAction{EditorAction::Store, CellPos{3, 1}}));
    EXPECT_EQ(KeyEditorChar('\x1b', KeyModifiers{}, CellPos{3, 1}), EditorAction{EditorAction::Cancel});
}

} // namespace
} // namespace qv

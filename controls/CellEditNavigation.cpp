/*
 * Turns a key or character typed in a cell editor into an EditorAction value, worked out from the
 * cell, modifiers and list size passed in; nothing is stored and no list is touched. The key
 * editor falls back on the table editor's rules, and both share PageMove with the grid editor, so
 * a change there reaches all three. Page moves and Ctrl+End are clamped to the row count, but
 * Down, Tab and Enter are not.
 */
#include "controls/CellEditNavigation.h"

#include <algorithm>

namespace qv {

namespace {

EditorAction MoveTo(int32_t row, int32_t column) {
    return EditorAction{EditorAction::Move, CellPos{row, column}};
}

// An empty list gives 0 rather than -1, so Ctrl+End names row 0 there.
int32_t LastRow(EditorRows rows) {
    return std::max(rows.itemCount - 1, 0);
}

// Page Up and Page Down: a page away, not past the first or the last row.
std::optional<EditorAction> PageMove(uint32_t vk, CellPos at, EditorRows rows) {
    // With 12 items and 10 per page, Page Up from row 4 gives max(-6, 0) = 0 and Page Down gives
    // min(14, 11) = 11.
    if (vk == Vk::Prior) return MoveTo(std::max(at.row - rows.perPage, 0), at.column);
    if (vk == Vk::Next) return MoveTo(std::min(at.row + rows.perPage, LastRow(rows)), at.column);
    return std::nullopt;
}

} // namespace

std::optional<CellPos> GridTabTarget(CellPos at, bool shift, TabColumns columns) {
    // With columns 0 to 2, Tab from (4, 2) gives (5, 0) and Shift+Tab from there gives (4, 2)
    // again. A column beyond the last wraps too.
    if (!shift)
        return at.column >= columns.last ? CellPos{at.row + 1, columns.first}
                                         : CellPos{at.row, at.column + 1};
    if (at.column > columns.first) return CellPos{at.row, at.column - 1};
    if (at.row == 0) return std::nullopt;
    return CellPos{at.row - 1, columns.last};
}

EditorAction GridEditorKeyDown(uint32_t vk, KeyModifiers mods, CellPos at, EditorRows rows,
                               bool arrowNavigation) {
    // Page keys are tested before the modifiers, so they page with Ctrl held as well.
    if (auto page = PageMove(vk, at, rows)) return *page;
    if (mods.ctrl && vk == Vk::Home) return MoveTo(0, at.column);
    if (mods.ctrl && vk == Vk::End) return MoveTo(LastRow(rows), at.column);
    if (vk == Vk::Up || vk == Vk::Down) {
        if (!arrowNavigation) return EditorAction{EditorAction::Ignore};
        if (vk == Vk::Up)
            return at.row > 0 ? MoveTo(at.row - 1, at.column) : EditorAction{EditorAction::Ignore};
        // On the last row this names the row after it, and the editor then stays where it is
        // because that cell cannot be edited.
        return MoveTo(at.row + 1, at.column);
    }
    return EditorAction{};
}

EditorAction GridEditorChar(char ch, KeyModifiers mods, CellPos at, TabColumns columns) {
    switch (ch) {
    case '\t': {
        const auto to = GridTabTarget(at, mods.shift, columns);
        return to ? EditorAction{EditorAction::Move, *to} : EditorAction{EditorAction::Ignore};
    }
    case '\r':
        return EditorAction{EditorAction::Store, CellPos{at.row + 1, 0}};
    case '\x1b':
        return EditorAction{EditorAction::Cancel};
    default:
        return EditorAction{};
    }
}

EditorAction ListEditorChar(char ch, KeyModifiers, CellPos at) {
    switch (ch) {
    case '\t':
        return EditorAction{EditorAction::Ignore};
    case '\r':
        // Naming the current cell is what keeps the editor in place after the store.
        return EditorAction{EditorAction::Store, at};
    case '\x1b':
        return EditorAction{EditorAction::Cancel};
    default:
        return EditorAction{};
    }
}

EditorAction TableEditorKeyDown(uint32_t vk, CellPos at, EditorRows) {
    if (vk == Vk::Up) return at.row > 0 ? MoveTo(at.row - 1, at.column) : EditorAction{EditorAction::Ignore};
    if (vk == Vk::Down) return MoveTo(at.row + 1, at.column);
    return EditorAction{};
}

EditorAction TableEditorKeyUp(uint32_t vk, CellPos at, EditorRows rows) {
    if (auto page = PageMove(vk, at, rows)) return *page;
    return EditorAction{};
}

EditorAction KeyEditorKeyDown(uint32_t vk, KeyModifiers mods, CellPos at, EditorRows rows) {
    if (mods.ctrl && vk == Vk::End) return MoveTo(LastRow(rows), at.column);
    if (mods.ctrl && vk == Vk::Home) return MoveTo(0, at.column);
    return TableEditorKeyDown(vk, at, rows);
}

EditorAction KeyEditorKeyUp(uint32_t vk, CellPos at, EditorRows rows) {
    return TableEditorKeyUp(vk, at, rows);
}

EditorAction KeyEditorChar(char ch, KeyModifiers mods, CellPos at) {
    if (ch != '\t') return ListEditorChar(ch, mods, at); // Enter and Esc as in the operand editor
    // Shift+Tab from column 2 gives 1 and from 1 is ignored; Tab goes from 0 to 1 to 2 and is
    // ignored there.
    if (mods.shift) return at.column > 1 ? MoveTo(at.row, at.column - 1) : EditorAction{EditorAction::Ignore};
    return at.column <= 1 ? MoveTo(at.row, at.column + 1) : EditorAction{EditorAction::Ignore};
}

} // namespace qv

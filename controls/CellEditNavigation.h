#pragma once
// Where the keys of an in-place cell editor move it. An editor moves by
// asking its list to edit the new cell; a cell that cannot be edited leaves
// the old editor where it is, so these rules may name such a cell.
#include "controls/ListInputCodes.h"

#include <cstdint>
#include <optional>

namespace qv {

struct CellPos {
    int32_t row = 0;
    int32_t column = 0;
    bool operator==(const CellPos&) const = default;
};

// What the editor does with a key or a character.
struct EditorAction {
    enum Kind {
        Default, // the edit control handles it as usual
        Ignore,  // nothing happens
        Move,    // edit the cell `to`
        Store,   // store the text, then edit the cell `to` unless it is this one
        Cancel,  // drop the edit and give the focus to the list
    };
    Kind kind = Default;
    CellPos to;
    bool operator==(const EditorAction&) const = default;
};

// The rows of the list an editor moves in.
struct EditorRows {
    int32_t itemCount = 0;
    int32_t perPage = 0;
};

// The columns Tab moves through in a row: columns 0 to 2 unless the list's
// owner names its edited columns (the cam table: master 2 and slave 3).
struct TabColumns {
    int32_t first = 0;
    int32_t last = 2;
    bool operator==(const TabColumns&) const = default;
};

// Grid and table editors: Tab goes to the next column, from the last one on
// to the first of the next row; Shift+Tab to the previous column, from the
// first to the last of the row above (nothing on row 0).
std::optional<CellPos> GridTabTarget(CellPos at, bool shift, TabColumns columns = {});

// Key-down in the grid editor: Page Up and Page Down a page, Ctrl+Home and
// Ctrl+End the first and last row; Up and Down a row when arrow navigation
// is on, else nothing.
EditorAction GridEditorKeyDown(uint32_t vk, KeyModifiers mods, CellPos at, EditorRows rows,
                               bool arrowNavigation);
// Characters of the grid and table editors: Tab and Shift+Tab move (as
// GridTabTarget), Enter stores and asks for column 0 of the next row, Esc
// cancels.
EditorAction GridEditorChar(char ch, KeyModifiers mods, CellPos at, TabColumns columns = {});

// The table editor: Up and Down on key-down, Page Up and Page Down on
// key-up.
EditorAction TableEditorKeyDown(uint32_t vk, CellPos at, EditorRows rows);
EditorAction TableEditorKeyUp(uint32_t vk, CellPos at, EditorRows rows);

// The operand editor of the edit list: Tab does nothing, Enter stores and
// stays, Esc cancels.
EditorAction ListEditorChar(char ch, KeyModifiers mods, CellPos at);

// The number editor of the key list: Ctrl+End, Ctrl+Home, Up and Down on
// key-down, Page Up and Page Down on key-up; Tab moves on from columns 0 and
// 1 only, Shift+Tab back from any column but never to column 0.
EditorAction KeyEditorKeyDown(uint32_t vk, KeyModifiers mods, CellPos at, EditorRows rows);
EditorAction KeyEditorKeyUp(uint32_t vk, CellPos at, EditorRows rows);
EditorAction KeyEditorChar(char ch, KeyModifiers mods, CellPos at);

} // namespace qv

/*
 * Builds lists of text rows by including the table files inside braced initialisers, with the row
 * macros defined to produce one TableRow each. Each function declares a local kFile that the
 * macros pick up, and __LINE__ gives the line within the included file. The macros are undefined
 * after the last table, so a new table must be included above that point. EveryTextRow joins all
 * the lists for checks that need no keys.
 */
#pragma once
// The rows of the resource library's text tables as the library itself
// compiles them: each text's key, its simplified Chinese, English and
// traditional Chinese forms, and the table and line it stands on.
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

namespace qv::test {

// A row holds pointers only and owns no text, so copying it is cheap.
struct TableRow {
    const char* file;
    int line;
    // What the key means depends on the macro that made the row, so keys compare only within one
    // table.
    int64_t key;
    const char* zh;
    const char* en;
    const char* tw;
};

#define QV_TEXT(number, zh, en, tw) {kFile, __LINE__, number, zh, en, tw},
#define QV_INSTRUCTION(code, format, zh, en, tw) {kFile, __LINE__, code, zh, en, tw},
// The dialog sits above the low 16 bits and the control in them: dialog 100 with control 5 gives
// 6553605. The cast widens the dialog before the shift.
#define QV_DIALOG(dialog, control, zh, en, tw) {kFile, __LINE__, (int64_t(dialog) << 16) | (control), zh, en, tw},
// Menu rows all get -1, so a check for unique keys cannot be run on them.
#define QV_MENU(menu, depth, command, key, zh, en, tw) {kFile, __LINE__, -1, zh, en, tw},
// Operand descriptions are keyed by their simplified text.
#define QV_OPERAND(zh, en, tw) {kFile, __LINE__, int64_t(std::hash<std::string_view>{}(zh)), zh, en, tw},

// Both files go into one list, so a number used in each of them counts as a repeat.
inline std::vector<TableRow> StringRows() {
    constexpr const char* kFile = "string table";
    return {
#include "glossia/data/StringTableRows.inc"
#include "glossia/data/strings/AreaStringRows.inc"
    };
}

// Each table stays a list of its own because the same number may be a key in several. The inner
// blocks let every table declare its own kFile.
inline std::vector<std::vector<TableRow>> OtherKeyedTables() {
    std::vector<std::vector<TableRow>> tables;
    {
        constexpr const char* kFile = "dialog texts";
        tables.push_back({
#include "glossia/data/dialogs/AreaDialogRows.inc"
        });
    }
    {
        constexpr const char* kFile = "group names";
        tables.push_back({
#include "glossia/data/GroupNameRows.inc"
        });
    }
    {
        constexpr const char* kFile = "instruction texts";
        tables.push_back({
#include "glossia/data/InstructionTextRows.inc"
        });
    }
    {
        constexpr const char* kFile = "ladder errors";
        tables.push_back({
#include "glossia/data/LadderErrorRows.inc"
        });
    }
    {
        constexpr const char* kFile = "IL errors";
        tables.push_back({
#include "glossia/data/BooleanErrorRows.inc"
        });
    }
    {
        constexpr const char* kFile = "SFC errors";
        tables.push_back({
#include "glossia/data/SfcErrorRows.inc"
        });
    }
    {
        constexpr const char* kFile = "operand descriptions";
        tables.push_back({
#include "glossia/data/OperandDescriptionRows.inc"
        });
    }
    return tables;
}

inline std::vector<TableRow> MenuTextRows() {
    constexpr const char* kFile = "menus";
    return {
#include "glossia/data/menus/EditorMenuRows.inc"
#include "glossia/data/menus/FrameMenuRows.inc"
#include "glossia/data/menus/MonitorMenuRows.inc"
#include "glossia/data/menus/ParamsMenuRows.inc"
    };
}

#undef QV_TEXT
#undef QV_INSTRUCTION
#undef QV_DIALOG
#undef QV_MENU
#undef QV_OPERAND

// Every text of the tables: strings, the other keyed tables and the menus.
inline std::vector<TableRow> EveryTextRow() {
    std::vector<TableRow> rows = StringRows();
    for (const std::vector<TableRow>& table : OtherKeyedTables())
        rows.insert(rows.end(), table.begin(), table.end());
    const std::vector<TableRow> menus = MenuTextRows();
    rows.insert(rows.end(), menus.begin(), menus.end());
    return rows;
}

} // namespace qv::test

#include "platform/MenuTemplate.h"

#include "platform/ResourceModule.h"

namespace qv {

namespace {

// Appends the rows from index i on that lie deeper than depth - 1 to entries,
// and returns the index of the first row that does not.
size_t AppendMenuRows(const std::vector<MenuTemplateRow>& rows, size_t i, int32_t depth,
                      std::vector<MenuEntry>& entries) {
    while (i < rows.size() && rows[i].depth >= depth) {
        const MenuTemplateRow& row = rows[i];
        if (row.depth > depth) { // a row deeper than its popup: keep it at this level
            ++i;
            continue;
        }
        MenuEntry entry{row.command, row.text, {}, row.key};
        ++i;
        if (row.command == 0 && !row.text.empty()) i = AppendMenuRows(rows, i, depth + 1, entry.children);
        entries.push_back(std::move(entry));
    }
    return i;
}

} // namespace

std::vector<MenuEntry> LoadMenu(int32_t menuId) {
    std::vector<MenuEntry> entries;
    AppendMenuRows(LoadMenuTemplate(menuId), 0, 0, entries);
    return entries;
}

const MenuEntry* FindMenuEntry(const std::vector<MenuEntry>& entries, uint32_t id) {
    for (const MenuEntry& entry : entries) {
        if (entry.id == id && entry.children.empty()) return &entry;
        if (const MenuEntry* found = FindMenuEntry(entry.children, id)) return found;
    }
    return nullptr;
}

} // namespace qv

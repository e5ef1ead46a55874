#pragma once
// A menu of the resource library as a tree: the menu bars of the main frame
// and the context menus of the tree and the editors.
#include <cstdint>
#include <string>
#include <vector>

namespace qv {

struct MenuEntry {
    uint32_t id = 0;  // 0: a separator, or a submenu when it has children
    std::string text; // "\t" separates the key shown; an
                      // empty text is the command's short name
    std::vector<MenuEntry> children;
    std::string key; // the hot key of an item whose text is the short name
};

// Menu number menuId of the current resource module in the current
// language; empty when there is none.
std::vector<MenuEntry> LoadMenu(int32_t menuId);

// The item of command id in the menu or its submenus; null when there is none.
const MenuEntry* FindMenuEntry(const std::vector<MenuEntry>& entries, uint32_t id);

} // namespace qv

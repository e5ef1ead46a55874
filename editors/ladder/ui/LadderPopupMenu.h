#pragma once
// The ladder view's popup menu (menu 139): its items as a table, and the
// menu built from it with the states that change.
#include "editors/ladder/LadderEditorHost.h"

#include <cstdint>
#include <vector>

class QMenu;
class QWidget;

namespace qv {

class EditorHost;

struct LadderPopupItem {
    uint32_t command = 0; // 0: a separator
    // The main menu's item whose text this item shows (0: its own text).
    uint32_t menuTextOf = 0;
    const char* text = ""; // UTF-8, used when menuTextOf is 0
};

const std::vector<LadderPopupItem>& LadderPopupItems();

// The menu, with undo, redo and delete row grayed and show comments checked
// as the states say; items that show a main menu item's text ask the host for
// it. Each action's data is its command id.
QMenu* BuildLadderPopupMenu(const LadderPopupStates& states, EditorHost& host, QWidget* parent);

} // namespace qv

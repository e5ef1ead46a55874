#pragma once
// The IL view's context menu (menu 138): its entries as a table, each with
// the command of the view's menus it runs, and the menu built from it with
// the undo and redo texts, the greyed entries and the comment display mark.
#include "editors/il/ILViewCommands.h"

#include <cstdint>
#include <vector>

class QMenu;
class QWidget;

namespace qv {

struct ILPopupItem {
    uint32_t entry = 0;    // 0: a separator
    uint32_t command = 0;  // the command the entry runs (its own id when 0)
    const char* text = ""; // UTF-8
};

inline constexpr int32_t kILPopupMenu = 138;

const std::vector<ILPopupItem>& ILPopupItems();
// The command an entry of the menu runs; the entry itself when the table
// has no other.
uint32_t ILPopupCommand(uint32_t entry);

// What the menu shows besides the enable rules.
struct ILPopupStates {
    ILViewState view;
    int32_t undoKind = -1; // kind of the newest undo record, -1 none
    int32_t redoKind = -1;
    bool commentsShown = false;
};

// The menu; each action's object name and data are its entry id.
QMenu* BuildILPopupMenu(const ILPopupStates& states, QWidget* parent);

} // namespace qv

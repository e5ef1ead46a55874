#pragma once
// The IL view's context menu (menu 138 of the resource library): each entry
// with the command of the view's menus it runs, and the menu built with the
// undo and redo texts, the greyed entries and the comment display mark.
#include "editors/il/ILViewCommands.h"

#include <cstdint>

class QMenu;
class QWidget;

namespace qv {

inline constexpr int32_t kILPopupMenu = 138;

// The command an entry of the menu runs; the entry itself when it runs no
// other.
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

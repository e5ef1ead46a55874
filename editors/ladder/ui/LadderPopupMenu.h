#pragma once
// The ladder view's popup menu (menu 139 of the resource library), built
// with the states that change.
#include "editors/ladder/LadderEditorHost.h"

#include <cstdint>

class QMenu;
class QWidget;

namespace qv {

inline constexpr int32_t kLadderPopupMenu = 139;

// The menu, with undo, redo and delete row grayed and show comments checked
// as the states say. Each action's object name and data are its command id.
QMenu* BuildLadderPopupMenu(const LadderPopupStates& states, QWidget* parent);

} // namespace qv

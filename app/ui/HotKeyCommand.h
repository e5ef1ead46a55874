#pragma once
// The frame's hot-key command: runs the hot-key dialog on the ladder view's
// tables; after OK the view takes the dialog's table and writes its hot-key
// file, after Cancel nothing changes.
#include "hotkeys/HotKeyTableOwner.h"

class QWidget;

namespace qv {

// True when the user confirmed a table.
bool RunHotKeyCommand(QWidget* parent, HotKeyTableOwner& view);

} // namespace qv

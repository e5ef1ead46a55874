#pragma once
// The tool tips of the ladder toolbar's drawing tools: the tool's name
// followed by its hot key in brackets, "(F9)" or "(Ctrl+Shift+K)".
#include "hotkeys/HotKeyTable.h"

#include <cstdint>
#include <string>

namespace qv {

// The tip text of a toolbar command: empty unless the ladder editor is shown
// (viewKind ViewKind::Ladder)
// and the command is one of the drawing tools. A tool whose entry is missing
// from the table (a short table) or has no key shows its name alone; table
// may be null when no ladder view is at hand.
std::string LadderToolTipText(int32_t command, int32_t viewKind, const HotKeyTable* table);

} // namespace qv

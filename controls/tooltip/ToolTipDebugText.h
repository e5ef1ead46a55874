#pragma once
// The tooltip's debug display: a mark-up table of facts about the window
// under the mouse, its owner and the cursor position.
#include "platform/DrawGeometry.h"

#include <cstdint>
#include <string>

namespace qv {

// What the debug display tells of a window.
struct ToolTipWindowFacts {
    std::string className;
    std::string title;
    uint32_t handle = 0;
    int32_t controlId = 0;
    uint32_t styles = 0;
    Rect rect; // screen coordinates
    bool hasTooltip = false;
};

// A value as a table cell shows it: '<' becomes '?' (it would open a tag),
// and a value longer than 25 bytes is cut to 21, never inside a double-byte
// character, followed by " ...".
std::string ToolTipDebugValue(std::string value);

// The table of the window, its owner (null: none) and the cursor.
std::string ToolTipDebugText(const ToolTipWindowFacts& window, const ToolTipWindowFacts* owner, Point cursor);

} // namespace qv

/*
 * Picks below or above by comparing the list's height with the room on each side, then clamps the
 * corner to the screen.
 */
#include "controls/ComboListPlacement.h"

#include <algorithm>

namespace qv {

Point ComboListPlace(const Rect& field, Size list, const Rect& screen) {
    const int32_t belowTop = field.bottom - 1;
    const int32_t aboveTop = field.top + 1 - list.cy;
    const int32_t roomBelow = screen.bottom - belowTop;
    const int32_t roomAbove = field.top + 1 - screen.top;
    int32_t top = belowTop;
    if (list.cy > roomBelow && (list.cy <= roomAbove || roomAbove > roomBelow)) top = aboveTop;
    // For a list taller than the screen the upper bound becomes screen.top, which keeps the
    // clamp's range valid.
    top = std::clamp(top, screen.top, std::max(screen.top, screen.bottom - list.cy));
    const int32_t left = std::clamp(field.left, screen.left, std::max(screen.left, screen.right - list.cx));
    return {left, top};
}

} // namespace qv

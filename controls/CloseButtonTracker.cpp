/*
 * Derives the look from the mouse position and left button, while a separate flag remembers where
 * the press began, so dragging off the button and back before the release still hides the bar.
 */
#include "controls/CloseButtonTracker.h"

namespace qv {

bool CloseButtonTracker::SetLook(bool overButton, bool leftDown) {
    const CloseButtonLook look{overButton && leftDown, overButton && !leftDown};
    const bool changed = look.pushed != m_look.pushed || look.raised != m_look.raised;
    m_look = look;
    return changed;
}

bool CloseButtonTracker::Press(bool overButton) {
    m_pressing = overButton;
    return SetLook(overButton, true);
}

bool CloseButtonTracker::Move(bool overButton, bool leftDown) {
    return SetLook(overButton, leftDown);
}

bool CloseButtonTracker::Leave() {
    return SetLook(false, false);
}

bool CloseButtonTracker::Release(bool overButton) {
    const bool hide = m_pressing && overButton;
    m_pressing = false;
    // A changed look is not reported here, as the result tells whether to hide.
    SetLook(overButton, false);
    return hide;
}

} // namespace qv

#pragma once
// The close button of a docking bar under the mouse: it looks pushed while
// the left button is held over it and raised while the mouse rests over it.
// The bar hides when the button is released over the close button after
// being pressed on it; released elsewhere, nothing happens.
#include "controls/CoolBarGeometry.h"

namespace qv {

class CloseButtonTracker {
public:
    CloseButtonLook Look() const { return m_look; }

    // Each returns whether the look changed (the button must be repainted).
    // A press on the close button; false elsewhere.
    bool Press(bool overButton);
    bool Move(bool overButton, bool leftDown);
    // The mouse left the bar.
    bool Leave();
    // Returns whether the bar is to hide.
    bool Release(bool overButton);

    // Whether the current press started on the close button.
    bool Pressing() const { return m_pressing; }

private:
    bool SetLook(bool overButton, bool leftDown);

    CloseButtonLook m_look;
    bool m_pressing = false;
};

} // namespace qv

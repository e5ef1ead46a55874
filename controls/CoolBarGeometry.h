#pragma once
// Where a docking bar's parts lie inside its window: the client area that
// its child fills, the gripper strip with its two raised lines, and the
// 13 x 13 close button. When the bar lies across the frame (docked at the top
// or bottom) the gripper runs down its left side with the close button at the
// top; otherwise it runs along its top with the close button at the right.
#include "controls/Draw3dRect.h"
#include "controls/SizingBarState.h"
#include "platform/DrawContext.h"

namespace qv {

struct CoolBarGeometry {
    static constexpr int32_t kGripperSize = 12;
    static constexpr int32_t kCloseButtonSize = 13;

    Rect client;                  // what the bar's child fills
    Point closeOrigin;            // top-left corner of the close button
    Rect gripperLines[2];         // the two raised lines of the gripper
    bool verticalGripper = false; // the gripper runs down the left side

    Rect CloseButton() const {
        return {closeOrigin.x, closeOrigin.y, closeOrigin.x + kCloseButtonSize,
                closeOrigin.y + kCloseButtonSize};
    }
};

// The parts of a bar of the given size (window coordinates, origin at its
// top-left corner) in the given place.
CoolBarGeometry CalcCoolBarGeometry(Size bar, DockSide side);

// How the close button looks: pushed (sunken frame), raised (raised frame)
// or flat (no frame).
struct CloseButtonLook {
    bool pushed = false;
    bool raised = false;
};

// Paints the gripper and the close button with its cross.
void PaintCoolBarGripper(DrawContext& dc, const CoolBarGeometry& geometry, CloseButtonLook look,
                         const ButtonColours& colours);

} // namespace qv

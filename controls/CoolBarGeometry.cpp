/*
 * Works inwards from the window's size: the frame comes off first, then the gripper strip, and the
 * close button and gripper lines are placed relative to the client area that is left. The painter
 * takes these positions as given and adds just the cross's offset within the button.
 */
#include "controls/CoolBarGeometry.h"

namespace qv {

CoolBarGeometry CalcCoolBarGeometry(Size bar, DockSide side) {
    SizingBarState where;
    where.SetSide(side);

    CoolBarGeometry g;
    // The frame: 3 pixels at the sides and bottom, 5 at the top, and 2 more
    // at the sides and bottom while docked.
    Rect client{3, 5, bar.cx - 3, bar.cy - 3};
    if (side != DockSide::Float) {
        client.left += 2;
        client.right -= 2;
        client.bottom -= 2;
    }
    const int32_t kGrip = CoolBarGeometry::kGripperSize;
    g.verticalGripper = where.IsDockedHorizontally();
    if (g.verticalGripper) {
        client.left += kGrip;
        // Docked at the top, client.left is 3 + 2 + 12 = 17, so the button covers x from 3 up to
        // 16, exclusive, and stays clear of the client area.
        g.closeOrigin = {client.left - 14, client.top};
    } else {
        client.top += kGrip;
        g.closeOrigin = {client.right - 12, client.top - 14};
    }
    g.client = client;

    // The gripper lines are 3 pixels thick, one beside the other.
    Rect line{client.left + 1, client.top + 1, client.right - 1, client.bottom - 1};
    if (g.verticalGripper) {
        line.left -= kGrip;
        line.right = line.left + 3;
        // The lines start 16 below the button's top, which leaves 3 pixels under its 13 pixel
        // height.
        line.top = g.closeOrigin.y + 16;
        g.gripperLines[0] = line;
        g.gripperLines[1] = {line.left + 3, line.top, line.right + 3, line.bottom};
    } else {
        line.top -= kGrip;
        line.bottom = line.top + 3;
        line.right = g.closeOrigin.x - 3;
        g.gripperLines[0] = line;
        g.gripperLines[1] = {line.left, line.top + 3, line.right, line.bottom + 3};
    }
    return g;
}

void PaintCoolBarGripper(DrawContext& dc, const CoolBarGeometry& geometry, CloseButtonLook look,
                         const ButtonColours& colours) {
    for (const Rect& line : geometry.gripperLines)
        Draw3dRect(dc, line, colours.highlight, colours.shadow);

    const Rect button = geometry.CloseButton();
    if (look.pushed)
        Draw3dRect(dc, button, colours.shadow, colours.highlight);
    else if (look.raised)
        Draw3dRect(dc, button, colours.highlight, colours.shadow);

    // The cross, two pixels thick, 3 pixels inside the button.
    const int32_t x = geometry.closeOrigin.x + 3, y = geometry.closeOrigin.y + 3;
    SavedDrawState saved(dc);
    dc.SetPen({PenStyle::Solid, 1, colours.text});
    for (int32_t dx : {0, 1}) {
        dc.DrawLine({x + dx, y}, {x + dx + 6, y + 7});
        // Lines leave out their end point, so this stroke aims at x - 1 to finish on pixel (x, y +
        // 6), covering seven rows like the other one.
        dc.DrawLine({x + dx + 6, y}, {x + dx - 1, y + 7});
    }
}

} // namespace qv

#pragma once
// What the FBD view does after one of its rules ran: repaint, recompute the
// scroll sizes, scroll, change the pointer, show or hide the operand tip,
// open the in-place operand edit or the context menu, confine or release the
// pointer. The rules fill it; the Qt view carries it out and decides nothing
// of its own.
#include "core/element/ViewGeometry.h"

#include <cstdint>
#include <optional>
#include <string>

namespace qv {

class CElement;

// The pointer shapes of the view: the system arrow, place an element (cursor
// resource 229), a link may be joined here (231), a link may not (30989).
enum class FBDCursor : int32_t { Arrow = 0, Place = 229, LinkAllowed = 231, LinkRefused = 30989 };

// The in-place operand edit to open over an operand text.
struct FBDOperandEditRequest {
    CElement* element = nullptr;
    int32_t role = 0;
    int32_t network = -1;
    // The operand text's top-left corner and width, logical units; the edit
    // spans from y - 5 to y + the operand font's height + 5.
    ViewPoint position;
    int32_t width = 0;
    // Output operands and operands starting left of the view are left-aligned;
    // input operands are right-aligned and kept inside the client area.
    bool alignLeft = false;
    // Upper-case typing, except for the text operand of the ASCII-text block.
    bool upperCase = true;
    std::string text;
    // The operand tip shown below the edit; empty: no tip.
    std::string tip;
};

// The operand tip that follows the pointer; empty text hides it.
struct FBDPointerTip {
    std::string text;
};

struct FBDViewResponse {
    // Invalidate the whole view.
    bool repaint = false;
    // The networks were laid out again: recompute the scroll sizes.
    bool layoutChanged = false;
    // New scroll position (logical units), when it changes.
    std::optional<ViewPoint> scrollTo;
    // The pointer shape, when it changes.
    std::optional<FBDCursor> cursor;
    // Keep the pointer inside the client area while dragging / release it.
    bool confinePointer = false;
    bool releasePointer = false;
    // The operand tip beside the pointer changed (empty text: remove it).
    std::optional<FBDPointerTip> pointerTip;
    // Hide the in-place edit's operand tip.
    bool hideEditTip = false;
    // The in-place edit is closed without storing its text: destroy it.
    bool closeEdit = false;
    // Open the in-place operand edit.
    std::optional<FBDOperandEditRequest> openEdit;
    // Show the context menu (menu 245) at the pointer.
    bool showContextMenu = false;

    // Takes over what another response asks for (later requests win).
    void Merge(const FBDViewResponse& other);
};

} // namespace qv

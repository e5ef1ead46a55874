#pragma once
// The record of one tip: its mark-up text and how it is shown.
#include "platform/DrawGeometry.h"

#include <cstdint>
#include <string>

namespace qv {

// Which fields of a ToolTipInfo are set; an unset field takes the tooltip's
// default when the tip is displayed.
namespace ToolTipMask {
enum : uint32_t { Styles = 1, Effect = 2, Colours = 4, Direction = 8, Behaviour = 16, Transparency = 32 };
}

namespace ToolTipBehaviour {
enum : uint32_t {
    Multiple = 1,    // show again for the same tool
    TrackMouse = 2,  // follow the mouse
    StayInTool = 4,  // stay while the mouse is in the tool
    StayOverTip = 8, // stay while the mouse is over the tip
    NoAutoHide = 16, // no automatic hiding
};
}

// Kinds of tips: one of a tool, or a help tip shown at a point.
namespace ToolTipKind {
enum : int32_t { Tool = 0, Help = 1 };
}

struct ToolTipInfo {
    uint32_t id = 0;
    Rect bounds;
    std::string text; // mark-up
    uint32_t mask = 0;
    uint32_t styles = 0;
    uint32_t direction = 0;
    uint32_t effect = 0;
    uint32_t behaviour = 0;
    uint8_t granularity = 0;
    uint8_t transparency = 0; // 0 opaque to 100 invisible
    Colour colourBegin = 0;
    Colour colourMid = 0;
    Colour colourEnd = 0;
};

} // namespace qv

#pragma once
// Paints a tab container: the raised frame of its page area and its tabs,
// the active one merged with the page area. Icons are the caller's to draw,
// at the places this returns.
#include "controls/Draw3dRect.h"
#include "platform/DrawContext.h"

#include <optional>
#include <string>
#include <vector>

namespace qv {

struct CoolTab {
    Rect rect;         // the tab's rectangle from the layout
    std::string title; // code page
    bool hasIcon = false;
};

struct CoolTabPaint {
    unsigned style = 0; // the container's style bits
    Rect pageRect;      // the framed page area
    std::vector<CoolTab> tabs;
    int activePage = -1;
    Font font; // the tab font
    ButtonColours colours;
};

// Returns, for each tab, where its 16 x 16 icon goes (none when it has none
// or its tab is too narrow).
std::vector<std::optional<Rect>> PaintCoolTabs(DrawContext& dc, const CoolTabPaint& paint);

} // namespace qv

#pragma once
// Where a tab container puts its pages and tabs: a framed page area and a
// strip of tabs along its top or bottom edge.
#include "platform/DrawContext.h"

#include <cstdint>
#include <vector>

namespace qv {

// The low four bits of a tab container's creation style.
namespace CoolTabStyle {
enum : unsigned {
    Top = 1,         // tabs along the top edge
    Bottom = 2,      // tabs along the bottom edge (wins over Top)
    EqualWidths = 4, // every tab gets the strip width divided by the page count
    SlideIn = 8,     // a page that becomes active slides in from the left
    Mask = 0xF,
};
} // namespace CoolTabStyle

// The style bits kept from a creation style: its low four bits, or tabs along
// the top when they are all clear.
unsigned CoolTabStyleBits(unsigned creationStyle);

// The framed page area inside the client rectangle.
Rect CoolTabPageRect(const Rect& client, unsigned style);

// The width a tab wants: its title's text width and room for the icon.
int32_t CoolTabNaturalWidth(int32_t titleWidth, bool hasIcon);

struct CoolTabLayout {
    Rect pageWindow;        // where every page window goes
    Rect strip;             // the band the tabs are laid out in
    std::vector<Rect> tabs; // one per page, in page order
};

// Lays out the tabs of pages whose natural widths are given. When they do not
// fit, every tab wider than the strip width divided by the page count is
// narrowed to that. Nothing is laid out without pages.
CoolTabLayout LayoutCoolTabs(const Rect& client, unsigned style, const std::vector<int32_t>& naturalWidths);

// The first tab in page order that holds the point, or -1.
int HitCoolTab(const std::vector<Rect>& tabs, Point point);

} // namespace qv

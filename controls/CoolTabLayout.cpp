/*
 * Computes the page area, the strip and the tab rectangles from the client rectangle and the
 * natural widths alone. Tabs are first placed at their natural or equal width, and natural ones
 * that overflow the strip are placed again with a cap. The page area and the strip both test
 * Bottom before Top and rely on the same 23 pixel band, so they must change together.
 */
#include "controls/CoolTabLayout.h"

#include <algorithm>
#include <limits>

namespace qv {

unsigned CoolTabStyleBits(unsigned creationStyle) {
    const unsigned bits = creationStyle & CoolTabStyle::Mask;
    // EqualWidths alone is not all clear and stays 4; with neither edge bit set, the page area and
    // the strip are both the whole client rectangle.
    return bits ? bits : unsigned(CoolTabStyle::Top);
}

Rect CoolTabPageRect(const Rect& client, unsigned style) {
    Rect r = client;
    if (style & CoolTabStyle::Bottom) {
        r = {r.left + 2, r.top + 2, r.right - 2, r.bottom - 23};
    } else if (style & CoolTabStyle::Top) {
        r = {r.left + 2, r.top + 23, r.right - 2, r.bottom - 2};
    }
    return r;
}

int32_t CoolTabNaturalWidth(int32_t titleWidth, bool hasIcon) {
    return titleWidth + (hasIcon ? 27 : 9);
}

CoolTabLayout LayoutCoolTabs(const Rect& client, unsigned style, const std::vector<int32_t>& naturalWidths) {
    CoolTabLayout layout;
    // This also keeps the divisions by count below from dividing by zero.
    if (naturalWidths.empty()) return layout;
    const int32_t count = int32_t(naturalWidths.size());

    const Rect page = CoolTabPageRect(client, style);
    layout.pageWindow = {page.left + 2, page.top + 2, page.right - 2, page.bottom - 2};

    Rect strip = client;
    if (style & CoolTabStyle::Bottom) {
        strip = {strip.left + 6, strip.bottom - 23, strip.right - 6, strip.bottom - 1};
    } else if (style & CoolTabStyle::Top) {
        strip = {strip.left + 2, strip.top, strip.right - 6, strip.top + 23};
    }
    layout.strip = strip;
    const int32_t stripWidth = strip.Width();

    int32_t x = strip.left;
    int32_t total = 0;
    for (int32_t natural : naturalWidths) {
        const int32_t width = (style & CoolTabStyle::EqualWidths) ? stripWidth / count : natural;
        layout.tabs.push_back({x, strip.top, x + width - 1, strip.bottom});
        x += width;
        total += width;
    }

    if (total > stripWidth && !(style & CoolTabStyle::EqualWidths)) {
        // A strip narrower than nothing narrows no tab.
        const int32_t average = stripWidth < 0 ? std::numeric_limits<int32_t>::max() : stripWidth / count;
        x = strip.left;
        for (int32_t i = 0; i < count; ++i) {
            // Natural widths 30, 80 and 90 in a strip of 150 have an average of 50 and become 30,
            // 50 and 50.
            const int32_t width = std::min(naturalWidths[size_t(i)], average);
            layout.tabs[size_t(i)] = {x, strip.top, x + width, strip.bottom};
            x += width + 1;
        }
    }
    return layout;
}

int HitCoolTab(const std::vector<Rect>& tabs, Point point) {
    for (size_t i = 0; i < tabs.size(); ++i)
        if (tabs[i].Contains(point)) return int(i);
    return -1;
}

} // namespace qv

/*
 * Draws the page frame first and the tabs over it, so that the active tab's fill can cover the
 * frame line where the two meet. Each tab is filled and outlined, and what remains of its width
 * goes to the icon and then the title. The result has one entry per tab, in the same order.
 */
#include "controls/CoolTabPainter.h"

#include "controls/CoolTabLayout.h"
#include "controls/TabTitleFit.h"

namespace qv {

namespace {

constexpr Colour kWhite = Rgb(255, 255, 255);
constexpr Colour kBlack = Rgb(0, 0, 0);

// A run of connected line segments, each without its end point, as the
// platform's line drawing makes them.
void Polyline(DrawContext& dc, Colour colour, std::initializer_list<Point> points) {
    dc.SetPen({PenStyle::Solid, 1, colour});
    const Point* previous = nullptr;
    for (const Point& p : points) {
        if (previous) dc.DrawLine(*previous, p);
        previous = &p;
    }
}

std::optional<Rect> PaintTab(DrawContext& dc, const CoolTab& tab, unsigned style, bool active,
                             const ButtonColours& colours) {
    Rect r = tab.rect;
    if (style & CoolTabStyle::Bottom) {
        if (active) {
            // Reaches 2 pixels above the tab to cover the frame's bottom line, which lies just
            // above the strip.
            dc.FillRect({r.left, r.top - 2, r.right, r.bottom}, colours.face);
            r.top -= 1;
        } else {
            r.bottom -= 1;
        }
        dc.FillRect(r, colours.face);
        Polyline(dc, kWhite, {{r.left, r.top}, {r.left, r.bottom - 1}});
        Polyline(dc, colours.shadow,
                 {{r.left + 1, r.bottom - 2}, {r.left + 1, r.bottom - 1}, {r.right - 1, r.bottom - 1}});
        Polyline(dc, colours.shadow,
                 {{r.right - 2, r.bottom - 2}, {r.right - 1, r.bottom - 2}, {r.right - 1, r.top - 1}});
        Polyline(dc, kBlack, {{r.left + 2, r.bottom}, {r.right - 2, r.bottom}, {r.right, r.bottom - 2}});
        Polyline(dc, kBlack, {{r.right, r.top}, {r.right, r.bottom - 1}});
        r.top -= 1;
    } else {
        // The extra row covers the frame's top line below the active tab; the other tabs start 2
        // pixels lower and look set back.
        if (active)
            r.bottom += 1;
        else
            r.top += 2;
        dc.FillRect(r, colours.face);
        Polyline(dc, kWhite,
                 {{r.left, r.bottom}, {r.left, r.top + 2}, {r.left + 2, r.top}, {r.right, r.top}});
        Polyline(dc, colours.shadow, {{r.right - 1, r.top}, {r.right - 1, r.bottom}});
        Polyline(dc, kBlack, {{r.right, r.top + 1}, {r.right, r.bottom}});
    }

    // From here on r is the room left for the icon and title, no longer the tab's outline.
    r.right -= 2;
    r.left += 5;
    std::optional<Rect> icon;
    // A tab 24 wide has 24 - 7 = 17 pixels left and shows its icon; one 23 wide has 16 and does
    // not.
    if (tab.hasIcon && r.right - r.left > 16) {
        icon = Rect{r.left, r.top + 3, r.left + 16, r.top + 19};
        r.left += 18;
    }
    if (!tab.title.empty()) {
        r.top += 5;
        // Widths are measured in the context's current font, so the tab font must be selected
        // before this runs.
        const std::string shown = FitTabTitle(tab.title, r.right - r.left,
                                              [&dc](const std::string& t) { return dc.GetTextExtent(t).cx; });
        dc.DrawText(shown, r, TextFormat::SingleLine);
    }
    return icon;
}

} // namespace

std::vector<std::optional<Rect>> PaintCoolTabs(DrawContext& dc, const CoolTabPaint& paint) {
    SavedDrawState saved(dc);
    dc.SetFont(paint.font);
    dc.SetBackgroundMode(BackgroundMode::Transparent);
    Draw3dRect(dc, paint.pageRect, kWhite, kBlack);

    std::vector<std::optional<Rect>> icons;
    // An activePage of -1 matches no index, so every tab is drawn as inactive.
    for (size_t i = 0; i < paint.tabs.size(); ++i)
        icons.push_back(PaintTab(dc, paint.tabs[i], paint.style, int(i) == paint.activePage, paint.colours));
    return icons;
}

} // namespace qv

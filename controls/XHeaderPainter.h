#pragma once
// The flat header of the extended list: the clip box filled with the face
// colour, every item's title centred in black between separators, and a 3-D
// frame around the items.
#include "platform/DrawContext.h"

#include <string>
#include <vector>

namespace qv {

struct XHeaderItem {
    Rect rect;        // the item's rectangle in the header
    std::string text; // its title
    int32_t format = 0;
};

struct XHeaderColours {
    Colour highLight3d = Rgb(255, 255, 255);
    Colour shadow3d = Rgb(160, 160, 160);
    Colour face3d = Rgb(240, 240, 240);
    Colour btnText = Rgb(0, 0, 0);
};

class XHeaderPainter {
public:
    virtual ~XHeaderPainter() = default;

    // A title is read into a buffer of this many bytes, its terminator
    // included.
    static constexpr size_t kTitleBuffer = 80;

    int32_t m_nSpacing = 6;
    XHeaderColours colours;

    // Paints the header: client is its whole client area, clipBox the part
    // to paint, items in display order.
    void DrawCtrl(DrawContext& dc, const Rect& client, const Rect& clipBox,
                  const std::vector<XHeaderItem>& items, const Font& font) const;
    // One item: its title in its rectangle, inset by the spacing.
    virtual void DrawItem(DrawContext& dc, Rect rect, const XHeaderItem& item) const;
    // Draws the title when the rectangle is wider than 0 and there is one;
    // returns the width it takes, at most the rectangle's and never below 0.
    int32_t DrawText(DrawContext& dc, const Rect& rect, const std::string& text) const;
};

} // namespace qv

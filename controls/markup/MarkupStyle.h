#pragma once
// The style state of the mark-up renderer: the current style of a pass and
// each entry of its style stack.
#include "platform/DrawContext.h"

#include <cstdint>
#include <string>

namespace qv {

namespace MarkupAlign {
enum : int32_t { Left = 0, Center = 1, Right = 2, Justify = 3 };
}
namespace MarkupVAlign {
enum : int32_t { Top = 0, Middle = 1, Bottom = 2, Baseline = 3 };
}
// Line styles of borders and rules, with the draw manager's numbers.
namespace MarkupLineStyle {
enum : int32_t { None = 0, Solid = 1, Dash = 2, Dot = 3, Double = 6 };
}
namespace MarkupLinkKind {
enum : int32_t { None = 0, Address = 1, Message = 2 };
}

struct MarkupStyle {
    std::string name;      // style name of the tag that opened it; matched by the closing tag
    int32_t fontSize = 16; // cell height in pixels
    int32_t weight = 400;
    bool italic = false;
    bool underline = false;
    bool strikeout = false;
    bool overline = false;
    std::string face = "Verdana";
    Colour textColour = Rgb(0, 0, 0);
    Colour backgroundColour = Rgb(255, 255, 255);
    Colour borderLight = Rgb(0, 0, 0);
    Colour borderDark = Rgb(0, 0, 0);
    Colour backgroundMid = Rgb(255, 255, 255);
    Colour backgroundEnd = Rgb(255, 255, 255);
    bool opaqueBackground = false;
    int32_t backgroundEffect = -1; // -1 none, 0 solid, 1 to 15 the fill effects
    std::string backgroundImage;
    int32_t align = MarkupAlign::Left;
    int32_t valign = MarkupVAlign::Baseline;
    int32_t borderStyle = MarkupLineStyle::None;
    int32_t borderWidth = 0;
    int32_t width = 0;
    int32_t height = 0;
    int32_t textTransform = 0; // 1 upper, 2 lower, 3 capitalise
    int32_t cellPadding = 2;
    int32_t cellSpacing = 0;
    int32_t linkKind = MarkupLinkKind::None;
    std::string linkTarget;
};

} // namespace qv

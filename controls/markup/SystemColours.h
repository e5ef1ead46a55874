#pragma once
// The desktop's system colours by the platform's colour numbers (COLOR_...),
// read once by whoever needs them: the mark-up's colour names and the
// tooltip's defaults. The GUI fills them from its palette; without one the
// classic defaults of the platform stand in.
#include "platform/DrawContext.h"

#include <array>

namespace qv {

namespace SysColour {
enum : int {
    ScrollBar = 0,
    Background = 1,
    ActiveCaption = 2,
    InactiveCaption = 3,
    Menu = 4,
    Window = 5,
    WindowFrame = 6,
    MenuText = 7,
    WindowText = 8,
    CaptionText = 9,
    ActiveBorder = 10,
    InactiveBorder = 11,
    AppWorkspace = 12,
    Highlight = 13,
    HighlightText = 14,
    BtnFace = 15,
    BtnShadow = 16,
    GrayText = 17,
    BtnText = 18,
    InactiveCaptionText = 19,
    BtnHighlight = 20,
    DkShadow3D = 21,
    Light3D = 22,
    InfoText = 23,
    InfoBk = 24,
    Count = 25,
};
} // namespace SysColour

using SystemColours = std::array<Colour, SysColour::Count>;

// The platform's default colour scheme.
SystemColours DefaultSystemColours();

} // namespace qv

/*
 * Supplies a fixed colour scheme as an array indexed by the SysColour numbers.
 */
#include "controls/markup/SystemColours.h"

namespace qv {

// Each call returns a fresh array by value, so a caller can overwrite entries without affecting
// others. Every index below SysColour::Count is set here; a number added to the enum needs a line
// here as well.
SystemColours DefaultSystemColours() {
    // The braces zero the array, so an entry without an assignment below would read as 0 and not
    // as an indeterminate value.
    SystemColours c{};
    c[SysColour::ScrollBar] = Rgb(200, 200, 200);
    c[SysColour::Background] = Rgb(0, 0, 0);
    c[SysColour::ActiveCaption] = Rgb(153, 180, 209);
    c[SysColour::InactiveCaption] = Rgb(191, 205, 219);
    c[SysColour::Menu] = Rgb(240, 240, 240);
    c[SysColour::Window] = Rgb(255, 255, 255);
    c[SysColour::WindowFrame] = Rgb(100, 100, 100);
    c[SysColour::MenuText] = Rgb(0, 0, 0);
    c[SysColour::WindowText] = Rgb(0, 0, 0);
    c[SysColour::CaptionText] = Rgb(0, 0, 0);
    c[SysColour::ActiveBorder] = Rgb(180, 180, 180);
    c[SysColour::InactiveBorder] = Rgb(244, 247, 252);
    c[SysColour::AppWorkspace] = Rgb(171, 171, 171);
    c[SysColour::Highlight] = Rgb(0, 120, 215);
    c[SysColour::HighlightText] = Rgb(255, 255, 255);
    c[SysColour::BtnFace] = Rgb(240, 240, 240);
    c[SysColour::BtnShadow] = Rgb(160, 160, 160);
    c[SysColour::GrayText] = Rgb(109, 109, 109);
    c[SysColour::BtnText] = Rgb(0, 0, 0);
    c[SysColour::InactiveCaptionText] = Rgb(0, 0, 0);
    c[SysColour::BtnHighlight] = Rgb(255, 255, 255);
    c[SysColour::DkShadow3D] = Rgb(105, 105, 105);
    c[SysColour::Light3D] = Rgb(227, 227, 227);
    c[SysColour::InfoText] = Rgb(0, 0, 0);
    c[SysColour::InfoBk] = Rgb(255, 255, 225);
    return c;
}

} // namespace qv

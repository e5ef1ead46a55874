// The picture of a bit device block: a 60-pixel box with the device text,
// a coil input on the left (Y, M, S), a contact output on the right, and the
// device state while the controller is monitored or simulated.
#include "core/element/ElementEnvironment.h"
#include "instructions/basic/CDeviceBlock.h"

namespace qv {

void CDeviceBlock::Draw(DrawContext& dc) {
    const ElementEnvironment& env = Environment();
    const ElementViewStyle& style = env.ViewStyle();
    SavedDrawState saved(dc);
    dc.SetFont(style.boldFont);
    dc.SetPen(style.blockPen);
    dc.SetBackgroundMode(BackgroundMode::Transparent);
    CalcTextWidth();

    const bool comments = env.ElementCommentsShown() != 0;
    const int32_t left = m_x + 30, right = m_x + 90;
    const int32_t top = comments ? m_y + 60 : m_y;
    const int32_t height = comments ? m_height - 60 : m_height;
    const int32_t yc = top + height / 2;
    const unsigned oneLine = TextFormat::SingleLine | TextFormat::VCenter;

    if (m_selected) dc.SetPen(style.selectionPen);
    if (env.ShowsLiveValues()) {
        const bool on = GetMonitorText(GetPlainMnemonic(), 0) != "0";
        m_stateText = on ? "ON" : "OFF";
        // The outline of a device that is on is drawn with the ON pen.
        if (on) dc.SetPen(style.onPen);
        SavedDrawState colour(dc);
        dc.SetTextColour(on ? kOnTextColour : style.errorColour);
        dc.DrawText(m_stateText, {left, top + 3 * height / 5, right, top + height},
                    oneLine | TextFormat::Center);
    }
    m_boxRect = {left, top, right, top + height};
    DrawOutline(dc, m_boxRect);
    dc.SetPen(style.blockPen);

    if (m_coil != CoilKind::None) {
        if (m_coil == CoilKind::Invertible && m_invertedCoil == 1) {
            dc.DrawLine({m_x + 22, yc}, {m_x + 15, yc});
            dc.SetPen(style.thinPen);
            dc.DrawEllipse({m_x + 22, yc - 4, m_x + 29, yc + 3});
            dc.SetPen(style.blockPen);
        } else {
            dc.DrawLine({left, yc}, {m_x + 15, yc});
        }
    }
    if (m_contactKind == 2) {
        dc.DrawLine({m_x + 97, yc}, {m_x + 105, yc});
        dc.SetPen(style.thinPen);
        dc.DrawEllipse({m_x + 91, yc - 4, m_x + 98, yc + 3});
    } else {
        dc.DrawLine({right, yc}, {m_x + 105, yc});
    }

    dc.DrawText(m_mnemonic, {left, top, right, yc}, oneLine | TextFormat::Center);
    dc.SetFont(style.smallFont);
    if (m_coil != CoilKind::None)
        dc.DrawText("IN", {m_x + 32, top, m_x + 60, top + height}, oneLine | TextFormat::Left);
    dc.DrawText("OUT", {m_x + 60, top, m_x + 88, top + height}, oneLine | TextFormat::Right);

    if (comments) DrawComment(dc, m_x + 4, m_y);
}

} // namespace qv

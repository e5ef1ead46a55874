// The picture of a timer or counter block: the device box with its coil
// input and contact output on the upper row and, while the coil is linked,
// the preset on the lower row; while monitoring, the contact state and the
// current value inside the box.
#include "core/element/ElementEnvironment.h"
#include "instructions/basic/CTimerCounterBlock.h"

namespace qv {

void CTimerCounterBlock::Draw(DrawContext& dc) {
    const ElementEnvironment& env = Environment();
    const ElementViewStyle& style = env.ViewStyle();
    SavedDrawState saved(dc);
    dc.SetFont(style.boldFont);
    dc.SetPen(style.blockPen);
    dc.SetBackgroundMode(BackgroundMode::Transparent);
    CalcTextWidth();

    const bool comments = env.ElementCommentsShown() != 0;
    const int32_t l = m_x + m_leftWidth + 15, r = l + 60;
    const int32_t t = comments ? m_y + 60 : m_y;
    const int32_t h = comments ? m_height - 60 : m_height;
    const int32_t deviceY = t + h / 3, presetY = t + 2 * h / 3;
    const unsigned oneLine = TextFormat::SingleLine | TextFormat::VCenter;

    if (m_selected) dc.SetPen(style.selectionPen);
    if (env.ShowsLiveValues()) {
        const bool on = GetMonitorText(GetPlainMnemonic(), 1) != "0";
        // The outline of a device that is on is drawn with the ON pen.
        if (on) dc.SetPen(style.onPen);
        SavedDrawState texts(dc);
        dc.SetTextColour(on ? kOnTextColour : style.errorColour);
        dc.DrawText(on ? "ON" : "OFF", {l, t + 3 * h / 5, r, t + h}, oneLine | TextFormat::Center);
        // The current value, 16 or 32 bits as the device decides, stays in m_stateText.
        m_stateText = GetMonitorText(GetPlainMnemonic(), 0);
        dc.SetFont(style.operandFont);
        dc.SetTextColour(style.commentColour);
        dc.DrawText(m_stateText, {l, t + h / 7, r, t + h}, oneLine | TextFormat::Center);
    }
    m_boxRect = {l, t, r, t + h};
    DrawOutline(dc, m_boxRect);
    dc.SetPen(style.blockPen);

    dc.DrawLine({l, deviceY}, {l - 15, deviceY});
    if (m_contactKind == 2) {
        dc.DrawLine({l + 67, deviceY}, {l + 75, deviceY});
        dc.SetPen(style.thinPen);
        dc.DrawEllipse({l + 61, deviceY - 4, l + 68, deviceY + 3});
    } else {
        dc.DrawLine({r, deviceY}, {l + 75, deviceY});
    }

    dc.SetFont(style.boldFont);
    dc.DrawText(m_mnemonic, {l, t, r, deviceY}, oneLine | TextFormat::Center);
    dc.SetFont(style.smallFont);
    dc.DrawText("IN", {l + 2, t, l + 30, presetY}, oneLine | TextFormat::Left);
    dc.DrawText("OUT", {l + 30, t, l + 58, presetY}, oneLine | TextFormat::Right);

    // The preset row belongs to a linked coil only.
    if (m_input) {
        dc.SetPen(style.lightBluePen);
        dc.DrawLine({l - 1, presetY}, {l - 15, presetY});
        SavedDrawState colour(dc);
        dc.SetFont(style.labelFont);
        dc.SetTextColour(style.operandColour);
        const Size label = dc.GetTextExtent("s");
        dc.DrawText("s", {l + 3, presetY - 8, l + 3 + label.cx, presetY - 8 + label.cy},
                    TextFormat::SingleLine | TextFormat::Right);
        dc.SetFont(style.operandFont);
        const bool invalid = m_input1 == kPlaceholderOperand || m_invalidIn1 != 0;
        dc.SetTextColour(invalid ? style.errorColour : style.operandColour);
        dc.DrawText(m_input1, {m_x, presetY - 10, m_x + m_leftWidth, presetY + 10},
                    oneLine | TextFormat::Right);
        if (env.ShowsLiveValues()) {
            const int32_t valueY = t + 5 * h / 6;
            std::string& value = *RoleMonitorText(OperandRole::In1);
            value = GetMonitorText(m_input1, 0);
            dc.SetTextColour(style.commentColour);
            dc.DrawText(value, {m_x, valueY - 10, m_x + m_leftWidth, valueY + 10},
                        TextFormat::SingleLine | TextFormat::Right);
        }
    }

    if (comments) DrawComment(dc, l - 26, m_y);
}

} // namespace qv

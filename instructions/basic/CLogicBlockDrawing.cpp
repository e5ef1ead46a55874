// The picture of an AND or OR block: a box with the mnemonic, a stub and a
// label for every input, and the output stub.
#include "core/element/ElementEnvironment.h"
#include "instructions/basic/CLogicBlock.h"
#include "platform/ByteString.h"

namespace qv {

void CLogicBlock::Draw(DrawContext& dc) {
    const ElementEnvironment& env = Environment();
    const ElementViewStyle& style = env.ViewStyle();
    SavedDrawState saved(dc);
    PrepareBlockDrawing(dc);
    const int32_t shown = env.ElementCommentsShown();
    ShowComment(shown);

    const int32_t x = m_x;
    const int32_t top = m_y + CommentBand();
    const int32_t right = x + m_width - 30;
    const int32_t enableY = top + 30;

    if (m_selected) dc.SetPen(style.selectionPen);
    m_boxRect = {x + 45, top, right, m_y + m_height};
    DrawOutline(dc, m_boxRect);
    dc.SetPen(style.blockPen);
    dc.DrawLine({x + 45, enableY}, {x + 30, enableY});
    for (int32_t pin = 1; pin <= m_pinCount; ++pin) {
        const int32_t y = GetInputPinPoint(pin).y;
        dc.DrawLine({x + 45, y}, {x + 30, y});
    }
    dc.DrawLine({right, enableY}, {right + 15, enableY});

    dc.DrawText(m_mnemonic, {x + 45, top, right, enableY},
                TextFormat::Center | TextFormat::VCenter | TextFormat::SingleLine);

    // The labels sit in rectangles of their own text size.
    dc.SetFont(style.smallFont);
    auto label = [&dc](const std::string& text, int32_t left, int32_t labelTop, unsigned align) {
        const Size size = dc.GetTextExtent(text);
        dc.DrawText(text, {left, labelTop, left + size.cx, labelTop + size.cy},
                    TextFormat::SingleLine | align);
    };
    label("IN1", x + 47, top + 24, TextFormat::Left);
    for (int32_t pin = 1; pin <= m_pinCount; ++pin)
        label(Format("IN%d", pin + 1), x + 47, GetInputPinPoint(pin).y - 6, TextFormat::Left);
    label("OUT", right - 2 - dc.GetTextExtent("OUT").cx, top + 24, TextFormat::Right);

    if (shown) DrawComment(dc, x + 19, m_y);
}

} // namespace qv

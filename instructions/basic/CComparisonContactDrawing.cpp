// The picture of a comparison contact: a box with its mnemonic and output on
// the upper quarter and the two operands on its left, at half and three
// quarters of its height, with their live values below them.
#include "core/element/ElementEnvironment.h"
#include "instructions/basic/CComparisonContact.h"

namespace qv {

// The box, its labels and its operands are all laid out from top and h, so the comment strip only
// has to be handled where those two are set. The order matters for pens and fonts: each step draws
// with the one selected last.
void CComparisonContact::Draw(DrawContext& dc) {
    const ElementEnvironment& env = Environment();
    const ElementViewStyle& style = env.ViewStyle();
    SavedDrawState saved(dc);
    PrepareBlockDrawing(dc);

    const bool comments = env.ElementCommentsShown() != 0;
    // With comments shown, the first 60 units of the element's height belong to the comment, and
    // the box moves down and shrinks by the same amount, so its bottom edge stays at m_y +
    // m_height.
    const int32_t x = m_x, top = comments ? m_y + 60 : m_y;
    const int32_t h = comments ? m_height - 60 : m_height;
    const int32_t d = x + m_leftWidth + 15; // the box's left edge
    const unsigned oneLine = TextFormat::SingleLine | TextFormat::VCenter;

    if (m_selected) dc.SetPen(style.selectionPen);
    m_boxRect = {d, top, d + 60, top + h};
    DrawOutline(dc, m_boxRect);
    // The selection pen is meant for the outline only, so the block pen is set again before the
    // output line.
    dc.SetPen(style.blockPen);
    dc.DrawLine({d + 60, top + h / 4}, {d + 75, top + h / 4});
    dc.DrawText(m_mnemonic, {d, top, d + 60, top + h / 4}, oneLine | TextFormat::Center);
    dc.SetFont(style.smallFont);
    dc.DrawText("OUT", {d + 30, top, d + 58, top + h / 2}, oneLine | TextFormat::Right);

    struct Row {
        int32_t role;
        int32_t line;  // the operand's line
        int32_t value; // its live value's line
    };
    // With h = 120, the operand lines lie at top + 60 and top + 90, and their live values at top +
    // 75 and top + 105. Multiplying before dividing keeps the eighths from being rounded away
    // early.
    const Row rows[] = {{OperandRole::In1, top + h / 2, top + 5 * h / 8},
                        {OperandRole::In2, top + 3 * h / 4, top + 7 * h / 8}};
    dc.SetPen(style.lightBluePen);
    for (const Row& row : rows)
        dc.DrawLine({d - 1, row.line}, {d - 15, row.line});

    LoadPinLabels(m_mnemonic);
    dc.SetFont(style.labelFont);
    {
        SavedDrawState colour(dc);
        dc.SetTextColour(style.operandColour);
        for (const Row& row : rows) {
            const std::string label = GetRolePinLabel(row.role);
            if (label.empty()) continue;
            const Size size = dc.GetTextExtent(label);
            dc.DrawText(label, {d + 3, row.line - 8, d + 3 + size.cx, row.line - 8 + size.cy},
                        TextFormat::SingleLine | TextFormat::Left);
        }
    }

    dc.SetFont(style.operandFont);
    const bool live = env.ShowsLiveValues();
    for (const Row& row : rows) {
        const std::string& text = *RoleOperand(row.role);
        // An operand still holding the placeholder is shown in the error colour even if its
        // invalid flag is 0.
        const bool invalid = text == kPlaceholderOperand || *RoleInvalidFlag(row.role) != 0;
        dc.SetTextColour(invalid ? style.errorColour : style.operandColour);
        dc.DrawText(text, {x, row.line - 10, x + m_leftWidth, row.line + 10}, oneLine | TextFormat::Right);
    }
    if (live) {
        dc.SetTextColour(style.commentColour);
        for (const Row& row : rows) {
            // This is a reference, so drawing also updates the monitor text kept in the element
            // for that role.
            std::string& value = *RoleMonitorText(row.role);
            value = GetMonitorText(*RoleOperand(row.role), 0);
            dc.DrawText(value, {x, row.value - 10, x + m_leftWidth, row.value + 10},
                        TextFormat::SingleLine | TextFormat::Right);
        }
    }

    if (comments) DrawComment(dc, x + m_leftWidth - 11, m_y);
}

} // namespace qv

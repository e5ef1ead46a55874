/*
 * Paints the box pictures that control elements share. Each picture method saves the drawing
 * state, calls BeginBox for the outline and a Frame, then places stubs, pins and texts at
 * fractions of the frame's height and draws the comment last. BeginBox has to come first, because
 * it also measures the operand columns whose widths the later rectangles use. Live values are
 * fetched during painting and kept in the element's monitor text.
 */
#include "instructions/basic/CBasicBoxElement.h"

#include "core/element/ElementEnvironment.h"

namespace qv {
namespace {

constexpr unsigned kCentred = TextFormat::SingleLine | TextFormat::VCenter | TextFormat::Center;
constexpr unsigned kLeftRow = TextFormat::SingleLine | TextFormat::VCenter | TextFormat::Left;
constexpr unsigned kRightRow = TextFormat::SingleLine | TextFormat::VCenter | TextFormat::Right;

} // namespace

bool CBasicBoxElement::ShowsComments() const {
    return Environment().ElementCommentsShown() != 0;
}

CBasicBoxElement::Frame CBasicBoxElement::BeginBox(DrawContext& dc, bool afterOperandColumn) {
    const ElementViewStyle& style = Environment().ViewStyle();
    dc.SetFont(style.boldFont);
    dc.SetPen(style.blockPen);
    dc.SetBackgroundMode(BackgroundMode::Transparent);
    // Measured before the left edge is worked out below, which depends on m_leftWidth.
    CalcTextWidth();

    const bool comments = ShowsComments();
    // The 15 pixels are the length of the input stub, so a stub drawn from the box to left - 15
    // ends exactly at the operand column. With m_x 100 and m_leftWidth 40 the box starts at 155
    // and the stub ends at 140.
    const int32_t left = afterOperandColumn ? m_x + m_leftWidth + 15 : m_x + 30;
    // The comment band takes 60 pixels off the top: an element 180 high at m_y 0 gets a frame with
    // top 60 and height 120.
    Frame f{left, comments ? m_y + 60 : m_y, comments ? m_height - 60 : m_height};
    // The selection pen is for the outline alone; the block pen is selected again afterwards so
    // that the stubs look the same in a selected element.
    if (m_selected) dc.SetPen(style.selectionPen);
    m_boxRect = {f.left, f.top, f.left + 60, f.top + f.height};
    DrawOutline(dc, m_boxRect);
    dc.SetPen(style.blockPen);
    return f;
}

void CBasicBoxElement::DrawPinLabel(DrawContext& dc, int32_t role, int32_t x, int32_t top, bool rightEdge) {
    const std::string text = GetRolePinLabel(role);
    if (text.empty()) return;
    const Size size = dc.GetTextExtent(text);
    // With rightEdge the label grows leftwards from x: a text 20 wide at x 57 starts at 37.
    const int32_t left = rightEdge ? x - size.cx : x;
    dc.DrawText(text, {left, top, left + size.cx, top + size.cy}, TextFormat::SingleLine | TextFormat::Right);
}

void CBasicBoxElement::DrawOperandText(DrawContext& dc, int32_t role, const ViewRect& rect, unsigned align) {
    const ElementViewStyle& style = Environment().ViewStyle();
    // The role must be one for which the element has both an operand and an invalid flag, as both
    // pointers are dereferenced.
    const std::string& text = *RoleOperand(role);
    // An operand not yet filled in shows in the error colour even while its flag is still 0.
    const bool invalid = text == kPlaceholderOperand || *RoleInvalidFlag(role) != 0;
    dc.SetTextColour(invalid ? style.errorColour : style.operandColour);
    dc.DrawText(text, rect, align);
}

void CBasicBoxElement::DrawLiveValue(DrawContext& dc, int32_t role, const ViewRect& rect, unsigned align) {
    // A reference, so the fetched text is written to the element and outlasts the painting.
    std::string& value = *RoleMonitorText(role);
    value = GetMonitorText(*RoleOperand(role), 0);
    dc.SetTextColour(Environment().ViewStyle().commentColour);
    dc.DrawText(value, rect, TextFormat::SingleLine | align);
}

void CBasicBoxElement::DrawEnableBox(DrawContext& dc, bool rightOperand, bool liveValues) {
    const ElementEnvironment& env = Environment();
    const ElementViewStyle& style = env.ViewStyle();
    SavedDrawState saved(dc);
    const Frame f = BeginBox(dc, true);
    const int32_t l = f.left, t = f.top, h = f.height;
    // Multiplying before dividing keeps the rounding small. With t 60 and h 120 the rows lie at
    // 100, 140 and 160; the operand and value rectangles reach 10 pixels either way, so they meet
    // at 150 without overlapping.
    const int32_t enableY = t + h / 3, operandY = t + 2 * h / 3, valueY = t + 5 * h / 6;

    dc.DrawLine({l, enableY}, {l - 15, enableY});
    dc.DrawText(m_mnemonic, {l, t, l + 60, enableY}, kCentred);
    dc.SetFont(style.smallFont);
    // Centred in the upper two thirds of the box, "EN" lands at one third, level with the enable
    // stub.
    dc.DrawText("EN", {l + 2, t, l + 30, t + 2 * h / 3}, kLeftRow);

    dc.SetPen(style.lightBluePen);
    dc.DrawLine({l - 1, operandY}, {l - 15, operandY});
    LoadPinLabels(m_mnemonic);
    dc.SetFont(style.labelFont);
    {
        SavedDrawState colour(dc);
        dc.SetTextColour(style.operandColour);
        DrawPinLabel(dc, OperandRole::In1, l + 3, operandY - 8, false);
        if (rightOperand) {
            dc.DrawLine({l + 61, operandY}, {l + 75, operandY});
            DrawPinLabel(dc, OperandRole::Out1, l + 57, operandY - 8, true);
        }
    }

    dc.SetFont(style.operandFont);
    // Both the caller's flag and the environment must agree; DrawLeftOperandBox asks the
    // environment alone.
    const bool live = liveValues && env.ShowsLiveValues();
    const int32_t leftEnd = m_x + m_leftWidth;
    DrawOperandText(dc, OperandRole::In1, {m_x, operandY - 10, leftEnd, operandY + 10}, kRightRow);
    if (live)
        DrawLiveValue(dc, OperandRole::In1, {m_x, valueY - 10, leftEnd, valueY + 10}, TextFormat::Right);
    if (rightOperand) {
        // The right column begins where the right stub ends, at l + 75.
        const int32_t rightStart = l + 75, rightEnd = rightStart + m_rightWidth;
        DrawOperandText(dc, OperandRole::Out1, {rightStart, operandY - 10, rightEnd, operandY + 10},
                        kLeftRow);
        if (live)
            DrawLiveValue(dc, OperandRole::Out1, {rightStart, valueY - 10, rightEnd, valueY + 10},
                          TextFormat::Left);
    }

    if (ShowsComments()) DrawComment(dc, l - 26, m_y);
}

void CBasicBoxElement::DrawLeftOperandBox(DrawContext& dc) {
    const ElementEnvironment& env = Environment();
    const ElementViewStyle& style = env.ViewStyle();
    SavedDrawState saved(dc);
    const Frame f = BeginBox(dc, true);
    const int32_t l = f.left, t = f.top, h = f.height;
    // With no enable row the operand moves up to half height and its value to three quarters.
    const int32_t operandY = t + h / 2, valueY = t + 3 * h / 4;

    dc.DrawText(m_mnemonic, {l, t, l + 60, operandY}, kCentred);
    dc.SetPen(style.lightBluePen);
    dc.DrawLine({l - 1, operandY}, {l - 15, operandY});
    LoadPinLabels(m_mnemonic);
    dc.SetFont(style.labelFont);
    {
        SavedDrawState colour(dc);
        dc.SetTextColour(style.operandColour);
        DrawPinLabel(dc, OperandRole::In1, l + 3, operandY - 8, false);
    }

    dc.SetFont(style.operandFont);
    const int32_t leftEnd = m_x + m_leftWidth;
    DrawOperandText(dc, OperandRole::In1, {m_x, operandY - 10, leftEnd, operandY + 10}, kRightRow);
    if (env.ShowsLiveValues())
        DrawLiveValue(dc, OperandRole::In1, {m_x, valueY - 10, leftEnd, valueY + 10}, TextFormat::Right);

    if (ShowsComments()) DrawComment(dc, l - 26, m_y);
}

void CBasicBoxElement::DrawInputBox(DrawContext& dc) {
    SavedDrawState saved(dc);
    const Frame f = BeginBox(dc, false);
    const int32_t l = f.left, t = f.top, h = f.height;

    dc.DrawLine({l, t + h / 2}, {l - 15, t + h / 2});
    dc.DrawText(m_mnemonic, {l, t, l + 60, t + h / 2}, kCentred);
    dc.SetFont(Environment().ViewStyle().smallFont);
    // The rectangle spans the full height, so the centred "IN" sits level with the stub at h / 2.
    dc.DrawText("IN", {l + 2, t, l + 30, t + h}, kLeftRow);

    if (ShowsComments()) DrawComment(dc, l - 26, m_y);
}

void CBasicBoxElement::DrawPlainBox(DrawContext& dc, bool withComment) {
    SavedDrawState saved(dc);
    const Frame f = BeginBox(dc, false);
    dc.DrawText(m_mnemonic, {f.left, f.top, f.left + 60, f.top + f.height}, kCentred);
    // withComment governs only the drawing: BeginBox leaves the 60-pixel band free whenever
    // comments are shown, even if this is false.
    if (withComment && ShowsComments()) DrawComment(dc, f.left - 26, m_y);
}

} // namespace qv

#pragma once
// The base of the control elements, with the four box pictures they share:
// the enable box (an enable input and an operand on the left, MC's device on
// the right), the box with one operand on its left and no enable input, the
// box with an input pin "IN", and the plain box that shows only its
// mnemonic. Each picture is a 60-pixel box below the comment band; it draws
// with the view's pens, fonts and colours and leaves the drawing state as it
// found it.
#include "core/element/CElement.h"

namespace qv {

class CBasicBoxElement : public CElement {
protected:
    // The enable box: enable stub and "EN" on the upper row, the operand of
    // role 0 on the lower row left of the box; with rightOperand also the
    // operand of role 100 right of it. liveValues: the operands' live values
    // are shown while monitoring or simulating.
    void DrawEnableBox(DrawContext& dc, bool rightOperand, bool liveValues);
    // The operand of role 0 at mid height on the left, with its live value.
    void DrawLeftOperandBox(DrawContext& dc);
    // An input stub at mid height, the mnemonic above it, "IN" beside it.
    void DrawInputBox(DrawContext& dc);
    // The mnemonic in the whole box; withComment: the comment band is drawn
    // when comments are shown.
    void DrawPlainBox(DrawContext& dc, bool withComment);

private:
    struct Frame {
        int32_t left;   // the box's left edge; it is 60 pixels wide
        int32_t top;    // below the comment band
        int32_t height; // without the comment band
    };
    // Selects the bold font, the block pen and the transparent background,
    // measures the operands, and draws the outline of the box: right of the
    // operand column on the left, or at m_x + 30 when there is none.
    Frame BeginBox(DrawContext& dc, bool afterOperandColumn);
    // The pin label of a role from the instruction tip, in its measured
    // rectangle: from x on, or ending at x when rightEdge is set.
    void DrawPinLabel(DrawContext& dc, int32_t role, int32_t x, int32_t top, bool rightEdge);
    // The operand of a role in the operand or error colour, vertically
    // centred in the rectangle.
    void DrawOperandText(DrawContext& dc, int32_t role, const ViewRect& rect, unsigned align);
    // The live value of a role's operand, stored in its monitor text.
    void DrawLiveValue(DrawContext& dc, int32_t role, const ViewRect& rect, unsigned align);
    bool ShowsComments() const;
};

} // namespace qv

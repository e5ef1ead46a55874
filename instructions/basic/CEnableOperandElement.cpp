/*
 * Specialises the single operand element for a box that ends a rung, leaving its statement text
 * and record handling to the base class. The contact walk is passed to the shared rung end step,
 * while hit testing, input point, height and drawing use shared box helpers.
 */
#include "instructions/basic/CEnableOperandElement.h"

#include "core/element/ElementEnvironment.h"
#include "core/element/OperandArea.h"
#include "instructions/basic/StatementSteps.h"

namespace qv {

CEnableOperandElement::CEnableOperandElement(int32_t typeCode, const char* mnemonic, int32_t catalogueCode,
                                             ElementRecordLayout record)
    : CSingleOperandElement(typeCode, mnemonic, catalogueCode, record, 150) {}

int32_t CEnableOperandElement::EmitContactStatements(std::vector<TextEntry>& steps, int32_t& pending,
                                                     CElement* stop, int32_t) {
    return EmitRungEnd(*this, steps, pending, stop);
}

int32_t CEnableOperandElement::HitTestOperand(ViewPoint point, ViewPoint& editPosition, int32_t& editWidth,
                                              int32_t& role) {
    // The line is computed from the current comment setting, because showing comments changes
    // where the operand sits within the element's height.
    const int32_t line = LowerOperandLine(m_y, m_height, Environment().ElementCommentsShown() != 0);
    return HitLeftOperand(point, LeftOperandArea(m_input1, m_boxRect.left, line), OperandRole::In1,
                          editPosition, editWidth, role);
}

ViewPoint CEnableOperandElement::GetInputPoint() {
    return GetBoxInputPoint();
}

int32_t CEnableOperandElement::ShowComment(int32_t shown) {
    return SetHeightFor(shown, 150, 90);
}

void CEnableOperandElement::Draw(DrawContext& dc) {
    DrawEnableBox(dc, false, true);
}

} // namespace qv

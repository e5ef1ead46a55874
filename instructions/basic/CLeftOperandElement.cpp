/*
 * Supplies the behaviour of a box with one operand on its left: validation and emission go to the
 * statement-only helpers, while hit testing places the operand on a single line at mid height. The
 * base class keeps the operand text itself.
 */
#include "instructions/basic/CLeftOperandElement.h"

#include "core/element/ElementEnvironment.h"
#include "core/element/OperandArea.h"
#include "instructions/basic/StatementSteps.h"

namespace qv {

CLeftOperandElement::CLeftOperandElement(int32_t typeCode, const char* mnemonic, int32_t catalogueCode,
                                         ElementRecordLayout record, int32_t rejectMessage)
    : CSingleOperandElement(typeCode, mnemonic, catalogueCode, record, 120), m_rejectMessage(rejectMessage) {}

int32_t CLeftOperandElement::Validate() {
    return ValidateStatementOnly(*this, m_rejectMessage);
}

// Nothing downstream is followed here, so stop and direct play no part; CInstrSTL overrides this
// to go on into its branches.
int32_t CLeftOperandElement::EmitStatements(std::vector<TextEntry>& steps, CElement*, int32_t) {
    return EmitStatementOnly(*this, steps);
}

int32_t CLeftOperandElement::HitTestOperand(ViewPoint point, ViewPoint& editPosition, int32_t& editWidth,
                                            int32_t& role) {
    const int32_t line = MiddleOperandLine(m_y, m_height, Environment().ElementCommentsShown() != 0);
    return HitLeftOperand(point, LeftOperandArea(m_input1, m_boxRect.left, line), OperandRole::In1,
                          editPosition, editWidth, role);
}

int32_t CLeftOperandElement::ShowComment(int32_t shown) {
    return SetHeightFor(shown, 120, 60);
}

void CLeftOperandElement::Draw(DrawContext& dc) {
    DrawLeftOperandBox(dc);
}

} // namespace qv

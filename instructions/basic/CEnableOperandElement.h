#pragma once
// An output element with one operand: an enable input driven by the contact
// network on its left, the operand below it on the left, and no output pin.
// PLS, PLF, SET and RST are this element with their own mnemonic and
// catalogue row; the jump and call elements build on it. Reached by the
// contact walk it writes its statement and comment and ends the rung.
#include "instructions/basic/CSingleOperandElement.h"

namespace qv {

class CEnableOperandElement : public CSingleOperandElement {
public:
    CEnableOperandElement(int32_t typeCode, const char* mnemonic, int32_t catalogueCode,
                          ElementRecordLayout record = {false, false, 1, 0, true});

    int32_t EmitContactStatements(std::vector<TextEntry>& steps, int32_t& pending, CElement* stop,
                                  int32_t direct) override;
    int32_t HitTestOperand(ViewPoint point, ViewPoint& editPosition, int32_t& editWidth,
                           int32_t& role) override;
    ViewPoint GetInputPoint() override;
    int32_t ShowComment(int32_t shown) override;
    void Draw(DrawContext& dc) override;
};

} // namespace qv

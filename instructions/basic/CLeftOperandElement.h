#pragma once
// An element with one operand on its left and no connection point, standing
// alone in its network: MCR N0, STL S20, FOR K10. Its box has a single row:
// the mnemonic in the upper half and the operand at mid height. It is
// checked by its statement alone and emits its statement step only.
#include "instructions/basic/CSingleOperandElement.h"

namespace qv {

class CLeftOperandElement : public CSingleOperandElement {
public:
    // rejectMessage is the message of a statement the checker refuses.
    CLeftOperandElement(int32_t typeCode, const char* mnemonic, int32_t catalogueCode,
                        ElementRecordLayout record, int32_t rejectMessage);

    int32_t Validate() override;
    int32_t EmitStatements(std::vector<TextEntry>& steps, CElement* stop, int32_t direct) override;
    int32_t HitTestOperand(ViewPoint point, ViewPoint& editPosition, int32_t& editWidth,
                           int32_t& role) override;
    int32_t ShowComment(int32_t shown) override;
    void Draw(DrawContext& dc) override;

private:
    int32_t m_rejectMessage;
};

} // namespace qv

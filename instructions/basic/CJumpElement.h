#pragma once
// A jump or call to a pointer label: CJ P10 jumps to the label when the
// contact network on its left is on, CALL P10 calls the subroutine there.
// Both have a pulse form (CJP, CALLP), whose catalogue row follows the plain
// one. They show no live value, so their operand column is never widened
// for one.
#include "instructions/basic/CEnableOperandElement.h"

namespace qv {

class CJumpElement : public CEnableOperandElement {
public:
    CJumpElement(int32_t typeCode, const char* mnemonic, int32_t catalogueCode);

    void SetFromStatement(const std::string& statement) override;
    void GetCatalogueIndex(int32_t& code, int32_t& position, int32_t role) override;
    int32_t CalcTextWidth() override;
    void Draw(DrawContext& dc) override;

private:
    std::string m_plainMnemonic;
};

} // namespace qv

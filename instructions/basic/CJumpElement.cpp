/*
 * Gives the single-operand enable box a pulse form, chosen by the first word of the statement and
 * reflected in the catalogue code.
 */
#include "instructions/basic/CJumpElement.h"

#include "core/element/ElementEnvironment.h"

namespace qv {

CJumpElement::CJumpElement(int32_t typeCode, const char* mnemonic, int32_t catalogueCode)
    : CEnableOperandElement(typeCode, mnemonic, catalogueCode, {false, true, 1, 0, true}),
      m_plainMnemonic(mnemonic) {}

// Any other first word leaves both flags as they were, yet the operand is still taken.
void CJumpElement::SetFromStatement(const std::string& statement) {
    std::string word;
    GetStatementWord(1, statement, word);
    if (word == m_plainMnemonic) {
        SetPulse(0);
        SetDoubleWord(0);
    } else if (word == m_plainMnemonic + "P") {
        SetPulse(1);
        SetDoubleWord(0);
    }
    TakeOperand(statement);
}

void CJumpElement::GetCatalogueIndex(int32_t& code, int32_t& position, int32_t) {
    code = m_catalogueCode + (m_pulse ? 1 : 0);
    position = 1;
}

// A label 40 wide gives a column of 43 and a total of 148; an empty one gives 15 and 120.
int32_t CJumpElement::CalcTextWidth() {
    m_leftWidth = m_input1.empty() ? 15 : Environment().OperandTextWidth(m_input1) + 3;
    m_width = m_leftWidth + 105;
    return m_width;
}

void CJumpElement::Draw(DrawContext& dc) {
    DrawEnableBox(dc, false, false);
}

} // namespace qv

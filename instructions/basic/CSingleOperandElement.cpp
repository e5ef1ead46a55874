/*
 * Holds what elements with one operand share: the text in m_input1 is taken from a statement,
 * joined with the mnemonic to form one, edited through its role, searched for and stored. Derived
 * classes vary it through the codes, mnemonic, record layout and height they pass to the
 * constructor.
 */
#include "instructions/basic/CSingleOperandElement.h"

#include "core/services/CVorbixLib.h"
#include "instructions/basic/OperandDeviceSearch.h"

namespace qv {

CSingleOperandElement::CSingleOperandElement(int32_t typeCode, const char* mnemonic, int32_t catalogueCode,
                                             ElementRecordLayout record, int32_t height)
    : m_catalogueCode(catalogueCode), m_record(record) {
    m_typeCode = typeCode;
    m_mnemonic = mnemonic;
    m_leftWidth = 0;
    m_rightWidth = 0;
    m_height = height;
    InitShapeFlags();
    m_input1 = kPlaceholderOperand;
}

// CJumpElement calls this directly after setting its own pulse flag, which SetFromStatement would
// clear.
void CSingleOperandElement::TakeOperand(const std::string& statement) {
    GetStatementWord(2, statement, m_input1);
    m_invalidIn1 = 0;
}

void CSingleOperandElement::SetFromStatement(const std::string& statement) {
    SetPulse(0);
    SetDoubleWord(0);
    TakeOperand(statement);
}

int32_t CSingleOperandElement::GetStatementText(std::string& out) {
    out = m_mnemonic + " " + m_input1;
    return GetVorbixLib().IsValidStatement(out);
}

void CSingleOperandElement::GetCatalogueIndex(int32_t& code, int32_t& position, int32_t) {
    code = m_catalogueCode;
    position = 1;
}

// A role other than In1 gives an empty text, and SetRoleOperand ignores it.
std::string CSingleOperandElement::GetRoleOperand(int32_t role) {
    return role == OperandRole::In1 ? GetInput1() : std::string();
}

void CSingleOperandElement::SetRoleOperand(const std::string& text, int32_t role) {
    if (role == OperandRole::In1) m_input1 = text;
}

int32_t CSingleOperandElement::MatchDevice(const std::string& text, int32_t mode) {
    if (mode != 0) return text == m_mnemonic ? 1 : 0;
    return MatchOperandDevice(*this, text, {&m_input1});
}

int32_t CSingleOperandElement::Save(ElementRecordWriter& writer) {
    return SaveLayout(writer, m_record);
}

// Save uses the same m_record, so changing an element's layout changes how its existing records
// are read.
int32_t CSingleOperandElement::Load(ElementRecordReader& reader) {
    return LoadLayout(reader, m_record);
}

} // namespace qv

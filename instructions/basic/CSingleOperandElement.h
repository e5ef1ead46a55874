#pragma once
// An element whose statement is its mnemonic and one operand, held in input
// role 0: PLS M0, SET S20, STL S20, MCR N0, FOR K10, CJ P10. The operand is
// taken from word 2 of a statement and checked against its catalogue row.
#include "instructions/basic/CBasicBoxElement.h"

namespace qv {

class CSingleOperandElement : public CBasicBoxElement {
public:
    // catalogueCode is the catalogue row of the plain form; record the
    // layout of the element's file record.
    CSingleOperandElement(int32_t typeCode, const char* mnemonic, int32_t catalogueCode,
                          ElementRecordLayout record, int32_t height);

    void SetFromStatement(const std::string& statement) override;
    void GetCatalogueIndex(int32_t& code, int32_t& position, int32_t role) override;
    int32_t MatchDevice(const std::string& text, int32_t mode) override;
    int32_t Load(ElementRecordReader& reader) override;
    int32_t Save(ElementRecordWriter& writer) override;
    std::string GetRoleOperand(int32_t role) override;
    void SetRoleOperand(const std::string& text, int32_t role) override;
    int32_t GetStatementText(std::string& out) override;

protected:
    // Word 2 of the statement becomes the operand, which then counts as entered.
    void TakeOperand(const std::string& statement);

    int32_t m_catalogueCode;

private:
    ElementRecordLayout m_record;
};

} // namespace qv

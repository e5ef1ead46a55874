#pragma once
// A comparison contact: true while its comparison of two 16-bit or 32-bit
// operands holds (LD> D0 K10). A narrow box with the two operands on its left
// and one boolean output; it has no input and stands at the start of a
// chain: at the head of a network it gives its LD form, on an AND or OR pin
// its AND or OR form. The six comparisons differ only in their operator, type
// code and catalogue codes.
#include "core/element/CElement.h"

namespace qv {

class CComparisonContact : public CElement {
public:
    // op is the comparison operator ("=", "<>" ...); the catalogue codes are
    // those of its 16-bit and 32-bit LD forms.
    CComparisonContact(int32_t typeCode, const char* op, int32_t code16, int32_t code32);

    void SetFromStatement(const std::string& statement) override;
    void GetCatalogueIndex(int32_t& code, int32_t& position, int32_t role) override;
    int32_t MatchDevice(const std::string& text, int32_t mode) override;
    std::string GetOrText() override;
    int32_t Validate() override;
    std::string GetAndText() override;
    int32_t EmitStatements(std::vector<TextEntry>& steps, CElement* stop, int32_t direct) override;
    int32_t Load(ElementRecordReader& reader) override;
    int32_t Save(ElementRecordWriter& writer) override;
    std::string GetRoleOperand(int32_t role) override;
    void SetRoleOperand(const std::string& text, int32_t role) override;
    int32_t HitTestOperand(ViewPoint point, ViewPoint& editPosition, int32_t& editWidth,
                           int32_t& role) override;
    ViewPoint GetOutputPoint() override;
    int32_t GetStatementText(std::string& out) override;
    int32_t ShowComment(int32_t shown) override;
    void Draw(DrawContext& dc) override;

    // The statement form of a connection ("LD", "AND", "OR"), 32-bit when
    // the element is, with the two operands.
    std::string FormText(const char* connection) const;

private:
    std::string m_operator;
    int32_t m_code16;
    int32_t m_code32;
};

} // namespace qv

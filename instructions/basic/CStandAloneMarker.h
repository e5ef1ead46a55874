#pragma once
// A statement without operand that stands alone in its network, with no
// input and no output: RET, SMCR, JCR and the program-flow markers SRET,
// IRET, EI, DI, FEND and NEXT; END and the labels build on it. It is checked
// by its statement alone, emits only its statement step and is found by its
// mnemonic, never by a device.
#include "instructions/basic/CBasicBoxElement.h"

namespace qv {

class CStandAloneMarker : public CBasicBoxElement {
public:
    // recordsComment: whether the file record keeps the comment after the mnemonic.
    CStandAloneMarker(int32_t typeCode, const char* mnemonic, bool recordsComment = true);

    int32_t MatchDevice(const std::string& text, int32_t mode) override;
    int32_t Validate() override;
    int32_t EmitStatements(std::vector<TextEntry>& steps, CElement* stop, int32_t direct) override;
    int32_t Load(ElementRecordReader& reader) override;
    int32_t Save(ElementRecordWriter& writer) override;
    int32_t ShowComment(int32_t shown) override;
    void Draw(DrawContext& dc) override;

private:
    ElementRecordLayout m_record;
};

} // namespace qv

/*
 * Supplies the box of a statement that is nothing but its mnemonic, leaving check, emission, file
 * record and outline to shared helpers. The layout set in the constructor serves both Save and
 * Load, so the two stay in step.
 */
#include "instructions/basic/CStandAloneMarker.h"

#include "instructions/basic/StatementSteps.h"

namespace qv {

CStandAloneMarker::CStandAloneMarker(int32_t typeCode, const char* mnemonic, bool recordsComment)
    : m_record{false, false, 0, 0, recordsComment} {
    m_typeCode = typeCode;
    m_mnemonic = mnemonic;
    m_width = 120;
    m_height = 90;
    InitShapeFlags();
}

// Mode 0 finds nothing here, whatever the text; in the other modes the whole mnemonic must match,
// case included.
int32_t CStandAloneMarker::MatchDevice(const std::string& text, int32_t mode) {
    return mode != 0 && text == m_mnemonic ? 1 : 0;
}

int32_t CStandAloneMarker::Validate() {
    return ValidateStatementOnly(*this, ElementMessage::StatementRejected);
}

int32_t CStandAloneMarker::EmitStatements(std::vector<TextEntry>& steps, CElement*, int32_t) {
    return EmitStatementOnly(*this, steps);
}

int32_t CStandAloneMarker::Save(ElementRecordWriter& writer) {
    return SaveLayout(writer, m_record);
}

int32_t CStandAloneMarker::Load(ElementRecordReader& reader) {
    return LoadLayout(reader, m_record);
}

int32_t CStandAloneMarker::ShowComment(int32_t shown) {
    return SetHeightFor(shown, 90, 30);
}

void CStandAloneMarker::Draw(DrawContext& dc) {
    DrawPlainBox(dc, true);
}

} // namespace qv

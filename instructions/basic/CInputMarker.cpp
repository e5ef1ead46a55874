/*
 * Provides an operand-free box that is stored through a shared record layout and drawn by the
 * shared input box helper. The mnemonic passed to the constructor is also its search key.
 */
#include "instructions/basic/CInputMarker.h"

namespace qv {
namespace {

// Mnemonic and comment.
constexpr ElementRecordLayout kInputMarkerRecord{false, false, 0, 0, true};

} // namespace

CInputMarker::CInputMarker(int32_t typeCode, const char* mnemonic) {
    m_typeCode = typeCode;
    m_mnemonic = mnemonic;
    m_width = 120;
    m_height = 120;
    InitShapeFlags();
}

// Matches the exact mnemonic in an instruction search; with mode 0, the device search, the result
// is always 0.
int32_t CInputMarker::MatchDevice(const std::string& text, int32_t mode) {
    return mode != 0 && text == m_mnemonic ? 1 : 0;
}

int32_t CInputMarker::Save(ElementRecordWriter& writer) {
    return SaveLayout(writer, kInputMarkerRecord);
}

int32_t CInputMarker::Load(ElementRecordReader& reader) {
    return LoadLayout(reader, kInputMarkerRecord);
}

ViewPoint CInputMarker::GetInputPoint() {
    return GetSmallBoxInputPoint();
}

int32_t CInputMarker::ShowComment(int32_t shown) {
    return SetHeightFor(shown, 120, 60);
}

void CInputMarker::Draw(DrawContext& dc) {
    DrawInputBox(dc);
}

} // namespace qv

#include "core/file/ElementRecordIO.h"

#include "platform/CodePage.h"

#include <cstring>

namespace qv {

void ElementRecordWriter::WritePlainText(const std::string& text, int32_t maxLength) {
    size_t length = FitToByteLength(text, size_t(maxLength));
    m_writer.WriteInt32(int32_t(length));
    m_writer.WriteBytes(text.data(), uint32_t(length));
}

bool ElementRecordReader::ReadPlainText(std::string& text, int32_t maxLength, const char* what) {
    text.clear();
    int32_t length = 0;
    if (!m_reader.ReadInt32InRange(length, 0, maxLength, what)) return false;
    std::string bytes;
    if (!m_reader.ReadBytes(bytes, uint32_t(length))) return false;
    text.assign(bytes.c_str(), std::strlen(bytes.c_str()));
    return true;
}

} // namespace qv

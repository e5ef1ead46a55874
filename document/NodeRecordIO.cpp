/*
 * Writes and reads the variable-length parts of node records. Reading checks a length or count
 * against the bytes left before using it, and a refusal goes through the reader's Fail and a false
 * return.
 */
#include "document/NodeRecordIO.h"

#include "platform/CodePage.h"

#include <cstring>

namespace qv {

namespace {

int64_t BytesLeft(CFile& file) {
    return file.GetLength() - file.GetPosition();
}

} // namespace

void NodeRecordWriter::WriteText(const std::string& text) {
    const size_t length = FitToByteLength(text, kMaxNodeTextBytes);
    m_writer.WriteInt32(int32_t(length));
    m_writer.WriteBytes(text.data(), uint32_t(length));
}

bool NodeRecordReader::ReadText(std::string& text) {
    int32_t length = 0;
    if (!m_reader.ReadInt32(length)) return false;
    // The length field is already consumed here, so the bytes left start at the text itself.
    if (length < 0 || length > BytesLeft(m_reader.File())) {
        m_reader.Fail("node record: text length " + std::to_string(length) + " exceeds the file");
        return false;
    }
    if (m_maxTextBytes != 0 && size_t(length) > m_maxTextBytes) {
        m_reader.Fail("node record: text length " + std::to_string(length) + " exceeds " +
                      std::to_string(m_maxTextBytes) + " bytes");
        return false;
    }
    std::string bytes;
    if (!m_reader.ReadBytes(bytes, uint32_t(length))) return false;
    // strlen stops at the first zero byte, so stored bytes "AB", 0, "C" give "AB".
    bytes.resize(std::strlen(bytes.c_str()));
    text = std::move(bytes);
    return true;
}

bool NodeRecordReader::ReadCount(int32_t& count, int64_t minRecordBytes, const char* what) {
    if (!m_reader.ReadInt32(count)) return false;
    if (count < 0) count = 0;
    // Multiplied in 64 bits: 1000 records of at least 12 bytes need 12000 bytes left.
    if (int64_t(count) * minRecordBytes > BytesLeft(m_reader.File())) {
        m_reader.Fail(std::string(what) + ": count " + std::to_string(count) + " exceeds the file");
        return false;
    }
    return true;
}

} // namespace qv

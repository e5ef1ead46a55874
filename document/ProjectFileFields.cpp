/*
 * Encodes floats by their bit pattern and texts as zero-filled fields, and checks record counts
 * against the bytes left before a caller sizes its lists by them. A text containing a zero byte
 * loses what follows it, on writing as on reading.
 */
#include "document/ProjectFileFields.h"

#include "platform/CodePage.h"

#include <bit>
#include <cstring>
#include <string_view>

namespace qv {

size_t StoredTextLength(const std::string& text, size_t maxBytes) {
    const std::string_view upToZero(text.c_str());
    return FitToByteLength(upToZero, maxBytes);
}

void ProjectFieldWriter::WriteFloat(float value) {
    m_writer.WriteUInt32(std::bit_cast<uint32_t>(value));
}

void ProjectFieldWriter::WriteTextField(const std::string& text, size_t size) {
    std::string field(size, '\0');
    // Copying at most size - 1 bytes keeps the closing zero; size must be at least 1.
    std::memcpy(field.data(), text.data(), StoredTextLength(text, size - 1));
    m_writer.WriteBytes(field);
}

bool ProjectFieldReader::ReadFloat(float& value) {
    uint32_t bits = 0;
    if (!m_reader.ReadUInt32(bits)) return false;
    value = std::bit_cast<float>(bits);
    return true;
}

bool ProjectFieldReader::ReadTextField(std::string& text, size_t size) {
    std::string field;
    if (!m_reader.ReadBytes(field, uint32_t(size))) return false;
    // The bound matters for a field without a zero byte: all its size bytes become the text.
    text.assign(field.c_str(), strnlen(field.c_str(), size));
    return true;
}

int64_t ProjectFieldReader::BytesLeft() const {
    CFile& file = m_reader.File();
    return file.GetLength() - file.GetPosition();
}

bool ProjectFieldReader::ReadCount(int32_t& count, int64_t recordBytes, const char* what) {
    if (!m_reader.ReadInt32(count)) return false;
    if (count < 0) count = 0;
    // The product is taken in 64 bits: 10 records of 12 bytes need 120, so 100 bytes left fail the
    // read.
    if (int64_t(count) * recordBytes > BytesLeft()) {
        m_reader.Fail(std::string(what) + ": count " + std::to_string(count) + " exceeds the file");
        return false;
    }
    return true;
}

} // namespace qv

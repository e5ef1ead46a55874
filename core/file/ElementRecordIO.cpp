/*
 * Reads and writes the fields of element records, either directly through the file or through a
 * read-ahead block. While a ReadAhead lives, m_ahead points at its block and the reads go there;
 * the file's own position is then out of step until the block finishes. Failures are handed over
 * at both ends, so a failed reader stays failed across the switch.
 */
#include "core/file/ElementRecordIO.h"

#include "platform/CodePage.h"

#include <algorithm>
#include <cstring>

namespace qv {

void ElementRecordWriter::WritePlainText(const std::string& text, int32_t maxLength) {
    // The text is the bytes the file holds (encoded by the caller, inside a
    // CodePageBytesScope): never more than the field takes.
    const size_t length = std::min(FitToByteLength(text, size_t(maxLength)), size_t(maxLength));
    m_writer.WriteInt32(int32_t(length));
    m_writer.WriteBytes(text.data(), uint32_t(length));
}

bool ElementRecordReader::ReadPlainText(std::string& text, int32_t maxLength, const char* what) {
    text.clear();
    int32_t length = 0;
    if (!ReadInt32InRange(length, 0, maxLength, what)) return false;
    if (m_ahead) {
        const char* bytes = m_ahead->Next(uint32_t(length));
        if (!bytes) return false;
        // These bytes lie inside the block's buffer with no terminator of their own, so the search
        // for a zero byte is bounded by length.
        text.assign(bytes, strnlen(bytes, size_t(length)));
        return true;
    }
    std::string bytes;
    if (!m_reader.ReadBytes(bytes, uint32_t(length))) return false;
    text.assign(bytes.c_str(), std::strlen(bytes.c_str()));
    return true;
}

bool ElementRecordReader::ReadInt32sUnbuffered(int32_t* values, size_t count) {
    for (size_t i = 0; i < count; ++i)
        if (!m_reader.ReadInt32(values[i])) return false;
    return true;
}

int64_t ElementRecordReader::BytesLeft() const {
    return m_ahead ? m_ahead->BytesLeft() : m_file.GetLength() - m_file.GetPosition();
}

size_t ElementRecordReader::ReservableCount(int32_t count, int64_t minRecordBytes, int64_t most) const {
    if (count <= 0) return 0;
    const int64_t bound = std::min<int64_t>(count, most);
    // Room for a few records costs less than asking the file where it stands.
    constexpr int64_t kRecordBytesReservedUnasked = 1024;
    // A count of 10 at 100 bytes each is 1000 and is returned at once. A count of 50 with 300
    // bytes left gives 300 / 100 = 3.
    if (bound * minRecordBytes <= kRecordBytesReservedUnasked) return size_t(bound);
    return size_t(std::max<int64_t>(0, std::min(bound, BytesLeft() / minRecordBytes)));
}

ElementRecordReader::ReadAhead::ReadAhead(ElementRecordReader& reader) : m_owner(reader) {
    // A nested ReadAhead leaves m_block empty, which tells its destructor to leave the outer block
    // alone.
    if (reader.m_ahead) return;
    m_block.emplace(reader.m_file);
    if (!reader.m_reader.Ok()) m_block->Fail(reader.m_reader.Error());
    reader.m_ahead = &*m_block;
}

ElementRecordReader::ReadAhead::~ReadAhead() {
    if (!m_block) return;
    // The file must be back just after the last field used before direct reads resume.
    m_block->Finish();
    if (!m_block->Ok()) m_owner.m_reader.Fail(m_block->Error());
    m_owner.m_ahead = nullptr;
}

} // namespace qv

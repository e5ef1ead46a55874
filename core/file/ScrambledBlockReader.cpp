/*
 * Serves many small fields out of one block of bytes instead of a file call for each. The block is
 * either a window onto bytes the file already holds, where the file's position stays put, or an
 * own buffer filled by reading ahead, where the position runs in front. Next hands out pointers
 * into the block, and Refill brings in more when too little is left. Finish squares the file's
 * position with what was consumed, so it must run before anyone else uses the file.
 */
#include "core/file/ScrambledBlockReader.h"

#include <algorithm>
#include <cstring>

namespace qv {

namespace {

// Bytes read from the file at a time.
constexpr size_t kReadAhead = 64 * 1024;

} // namespace

ScrambledBlockReader::ScrambledBlockReader(CScrambledFile& file) : m_file(file) {
    const int64_t length = file.GetLength(), position = file.GetPosition();
    if (length >= 0 && position >= 0) m_fileLeft = std::max<int64_t>(0, length - position);
}

ScrambledBlockReader::~ScrambledBlockReader() {
    // After an explicit Finish this moves nothing, as both offsets are 0 by then.
    Finish();
}

void ScrambledBlockReader::Fail(const std::string& reason) {
    if (m_failed) return;
    m_failed = true;
    m_error = reason.empty() ? "malformed file" : reason;
}

void ScrambledBlockReader::Finish() {
    if (m_inPlace) {
        if (m_pos > 0) m_file.Seek(int64_t(m_pos), CFile::current);
        if (m_fileLeft >= 0) m_fileLeft -= int64_t(m_pos);
    } else if (m_end > m_pos) {
        const int64_t unread = int64_t(m_end - m_pos);
        // Gives back what was read ahead but not used: with 100 bytes buffered and 30 consumed,
        // the file moves back by 70.
        m_file.Seek(-unread, CFile::current);
        if (m_fileLeft >= 0) m_fileLeft += unread;
    }
    m_inPlace = false;
    // Callers take a null pointer for failure, so a read of zero bytes needs something to point
    // at.
    m_data = kNoBytes;
    m_pos = m_end = 0;
}

int64_t ScrambledBlockReader::BytesLeft() const {
    const int64_t left = m_file.GetLength() - m_file.GetPosition();
    // For 100 bytes with 30 consumed, the window gives 100 - 30 and the buffer 0 + 70, both 70.
    return m_inPlace ? left - int64_t(m_pos) : left + int64_t(m_end - m_pos);
}

bool ScrambledBlockReader::Refill(uint32_t count) {
    if (m_inPlace) Finish();
    // The window is tried only when no buffered bytes are pending, since those lie before the
    // file's position and would be skipped.
    if (m_end == m_pos) {
        size_t ready = 0;
        const char* held = m_file.PeekBytes(count, ready);
        if (held && ready >= count) {
            m_data = held;
            m_pos = 0;
            m_end = ready;
            m_inPlace = true;
            return true;
        }
    }
    const size_t held = m_end - m_pos;
    // Refused before the buffer grows for it, so a damaged count costs nothing.
    if (m_fileLeft >= 0 && int64_t(count - held) > m_fileLeft) return false;
    // The unread tail moves to the front, so that a field split between two reads ends up in one
    // piece.
    if (held > 0 && m_pos > 0) std::memmove(m_buffer.data(), m_buffer.data() + m_pos, held);
    m_pos = 0;
    m_end = held;
    if (m_buffer.size() < std::max<size_t>(count, kReadAhead))
        m_buffer.resize(std::max<size_t>(count, kReadAhead));
    // Set after the resize, which may have moved the buffer.
    m_data = m_buffer.data();
    size_t want = m_buffer.size() - held;
    if (m_fileLeft >= 0) want = std::min<size_t>(want, size_t(m_fileLeft));
    const uint32_t got = want > 0 ? m_file.Read(m_buffer.data() + held, uint32_t(want)) : 0;
    m_end += got;
    if (m_fileLeft >= 0) m_fileLeft -= got;
    return m_end >= count;
}

const char* ScrambledBlockReader::NextSlow(uint32_t count) {
    if (!Ok()) return nullptr;
    if (m_end - m_pos < count && !Refill(count)) {
        Fail("the file ends early");
        return nullptr;
    }
    // Valid only until the next Refill or Finish, so callers copy the bytes out before reading on.
    const char* bytes = m_data + m_pos;
    m_pos += count;
    return bytes;
}

bool ScrambledBlockReader::FailOutOfRange(const char* what, int32_t value) {
    Fail(std::string(what) + " out of range: " + std::to_string(value));
    return false;
}

bool ScrambledBlockReader::ReadScrambled(char* buffer, uint32_t count) {
    const char* bytes = Next(count);
    if (!bytes) return false;
    std::memcpy(buffer, bytes, count);
    Unmask(buffer, count);
    return true;
}

const char* ScrambledBlockReader::NextCountedBytes(std::string& text, int32_t maxLength, int32_t& length) {
    length = 0;
    const char* bytes = nullptr;
    if (!ReadInt32InRange(length, 0, maxLength, "text length") || !(bytes = Next(uint32_t(length))))
        text.clear();
    return bytes;
}

bool ScrambledBlockReader::ReadWholeCountedText(std::string& text, int32_t maxLength) {
    int32_t length = 0;
    const char* bytes = NextCountedBytes(text, maxLength, length);
    if (!bytes) return false;
    AssignText(text, bytes, size_t(length));
    return true;
}

bool ScrambledBlockReader::ReadCountedText(std::string& text, int32_t maxLength) {
    int32_t length = 0;
    const char* bytes = NextCountedBytes(text, maxLength, length);
    if (!bytes) return false;
    // A masked file stores a zero byte as the key.
    const char storedZero = FormatVersion() >= kFirstMaskedFileVersion ? char(kScrambleKey) : '\0';
    // The search runs over the bytes as stored. In a masked file, "AB", a zero byte and "C" are
    // stored as 7B 78 3A 79; the key is found at offset 2, so two bytes are kept, though all four
    // were consumed.
    const auto* zero = static_cast<const char*>(std::memchr(bytes, storedZero, size_t(length)));
    AssignText(text, bytes, zero ? size_t(zero - bytes) : size_t(length));
    return true;
}

} // namespace qv

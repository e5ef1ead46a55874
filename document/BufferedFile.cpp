/*
 * Collects small writes, and serves small reads, through one buffer in front of another CFile.
 * m_position is the position the caller sees; while reading, the inner file stands ahead of it by
 * the unread bytes from m_begin to m_end, and Read, Seek and PeekBytes keep that relation. The
 * first Write switches to writing until the next Open; from then on Read and PeekBytes give
 * nothing and m_end counts the bytes waiting for WriteBuffered.
 */
#include "document/BufferedFile.h"

#include <algorithm>
#include <cstring>

namespace qv {

BufferedFile::BufferedFile(CFile& inner, size_t bufferBytes) : m_inner(inner), m_buffer(bufferBytes) {
    m_position = inner.IsOpen() ? std::max<int64_t>(inner.GetPosition(), 0) : 0;
}

BufferedFile::~BufferedFile() {
    WriteBuffered();
}

bool BufferedFile::Open(const std::string& path, unsigned flags, std::string* error) {
    m_begin = m_end = 0;
    m_position = 0;
    m_writing = false;
    m_writeFailed = false;
    m_readLength = -1;
    return m_inner.Open(path, flags, error);
}

void BufferedFile::Close() {
    WriteBuffered();
    m_inner.Close();
}

bool BufferedFile::WriteBuffered() {
    if (!m_writing || m_end == 0) return !m_writeFailed;
    if (!m_inner.Write(m_buffer.data(), uint32_t(m_end))) m_writeFailed = true;
    // The bytes are dropped even when the write failed. m_writeFailed stays set until Open, so
    // later Write calls keep returning false.
    m_end = 0;
    return !m_writeFailed;
}

uint32_t BufferedFile::Read(void* buffer, uint32_t count) {
    if (m_writing) return 0;
    auto* out = static_cast<char*>(buffer);
    uint32_t done = 0;
    while (done < count) {
        if (m_begin == m_end) {
            // A request as large as the buffer goes straight through.
            if (count - done >= m_buffer.size()) {
                m_begin = m_end = 0; // what the buffer held lies behind the position now
                const uint32_t n = m_inner.Read(out + done, count - done);
                done += n;
                m_position += n;
                break;
            }
            m_begin = 0;
            m_end = m_inner.Read(m_buffer.data(), uint32_t(m_buffer.size()));
            if (m_end == 0) break;
        }
        const size_t n = std::min<size_t>(count - done, m_end - m_begin);
        std::memcpy(out + done, m_buffer.data() + m_begin, n);
        m_begin += n;
        done += uint32_t(n);
        m_position += int64_t(n);
    }
    return done;
}

bool BufferedFile::Write(const void* buffer, uint32_t count) {
    if (!m_writing) {
        m_writing = true;
        m_begin = m_end = 0;
        m_readLength = -1;
    }
    const auto* in = static_cast<const char*>(buffer);
    m_position += count;
    if (m_end + count > m_buffer.size()) {
        if (!WriteBuffered()) return false;
        // The waiting bytes went out first, which keeps the order in the file; a piece as large as
        // the buffer then skips the copy.
        if (count >= m_buffer.size()) {
            if (!m_inner.Write(in, count)) m_writeFailed = true;
            return !m_writeFailed;
        }
    }
    std::memcpy(m_buffer.data() + m_end, in, count);
    m_end += count;
    return !m_writeFailed;
}

int64_t BufferedFile::Seek(int64_t offset, SeekPosition from) {
    // Waiting bytes belong at the old position, so they must go out before the inner file moves.
    if (m_writing && !WriteBuffered()) return -1;
    int64_t target = offset;
    if (from == current) target = m_position + offset;
    if (from == end) target = GetLength() + offset;
    // A move within the bytes in the buffer (a reader stepping over what it
    // took in place, or back to the end of a block) keeps them.
    if (!m_writing && target >= m_position - int64_t(m_begin) &&
        target <= m_position + int64_t(m_end - m_begin)) {
        // With m_begin = 100, m_end = 1000 and m_position = 5100 the buffer covers 5000 to 6000 of
        // the file, so a target of 5050 sets m_begin to 50 and the inner file is left alone.
        m_begin = size_t(int64_t(m_begin) + (target - m_position));
        m_position = target;
        return target;
    }
    const int64_t r = m_inner.Seek(target, begin);
    if (r >= 0) {
        m_position = r;
        m_begin = m_end = 0;
    }
    return r;
}

const char* BufferedFile::PeekBytes(uint32_t count, size_t& ready) {
    ready = 0;
    if (m_writing) return nullptr;
    const size_t want = std::min<size_t>(count, m_buffer.size());
    if (m_end - m_begin < want) {
        // Moves the unread bytes to the front to make room behind them, so a pointer from an
        // earlier call no longer holds.
        if (m_begin > 0) std::memmove(m_buffer.data(), m_buffer.data() + m_begin, m_end - m_begin);
        m_end -= m_begin;
        m_begin = 0;
        while (m_end < m_buffer.size()) {
            const uint32_t n = m_inner.Read(m_buffer.data() + m_end, uint32_t(m_buffer.size() - m_end));
            if (n == 0) break;
            m_end += n;
        }
    }
    ready = m_end - m_begin;
    return ready > 0 ? m_buffer.data() + m_begin : nullptr;
}

int64_t BufferedFile::GetLength() const {
    // Bytes still waiting are not in the inner file yet: 4096 there and 904 waiting at its end
    // give 5000.
    if (m_writing) return std::max(m_inner.GetLength(), m_position);
    // Readers ask before every counted record: the length of a file being
    // read is looked up once.
    if (m_readLength < 0) m_readLength = m_inner.GetLength();
    return m_readLength;
}

bool BufferedFile::Flush() {
    return WriteBuffered() && m_inner.Flush();
}

} // namespace qv

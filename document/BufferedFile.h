#pragma once
// A file that moves its bytes to and from another file in large pieces
// through one reused buffer, so that the many small reads and writes of a
// project file cost memory copies rather than system calls, and a large
// project needs no buffer of its own size. Used either for reading or for
// writing, not both.
#include "platform/File.h"

#include <cstdint>
#include <string>
#include <vector>

namespace qv {

class BufferedFile : public CFile {
public:
    // Reads and writes go to 'inner' (not owned), which must outlive this.
    explicit BufferedFile(CFile& inner, size_t bufferBytes = size_t(1) << 20);
    ~BufferedFile() override;

    bool Open(const std::string& path, unsigned flags, std::string* error = nullptr) override;
    void Close() override;
    bool IsOpen() const override { return m_inner.IsOpen(); }
    uint32_t Read(void* buffer, uint32_t count) override;
    bool Write(const void* buffer, uint32_t count) override;
    int64_t Seek(int64_t offset, SeekPosition from) override;
    int64_t GetPosition() const override { return m_position; }
    int64_t GetLength() const override;
    // Writes out what is buffered, then makes the file durable.
    bool Flush() override;
    // Reading: the buffered bytes, topped up to 'count' (at most the
    // buffer's size) from the inner file first when fewer are held.
    const char* PeekBytes(uint32_t count, size_t& ready) override;
    bool HasWriteError() const override { return m_writeFailed || m_inner.HasWriteError(); }

    // Writes out what is buffered; false when the inner file refused it.
    bool WriteBuffered();

private:
    CFile& m_inner;
    std::vector<char> m_buffer;
    size_t m_begin = 0; // reading: next unread byte of the buffer
    size_t m_end = 0;   // reading: bytes in the buffer; writing: bytes waiting
    int64_t m_position = 0;
    mutable int64_t m_readLength = -1;
    bool m_writing = false;
    bool m_writeFailed = false;
};

} // namespace qv

#pragma once
// A file with the operations the program's readers and writers use: open,
// read, write, seek, length, close. Backed by a POSIX file descriptor, or by
// a byte buffer (CMemFile) for clipboard data and tests. Errors are status
// results, never exceptions; a failed write sets a sticky error flag so that a
// writer can check once at the end.
#include <cstdint>
#include <string>

namespace qv {

class CFile {
public:
    enum OpenFlags : unsigned {
        modeRead = 0x0000,
        modeWrite = 0x0001,
        modeReadWrite = 0x0002,
        modeCreate = 0x1000,     // create, truncating an existing file
        modeNoTruncate = 0x2000, // with modeCreate: keep an existing file's content
        modeExclusive = 0x4000,  // with modeCreate: fail (EEXIST) when the name is taken
    };
    enum SeekPosition { begin = 0, current = 1, end = 2 };

    CFile() = default;
    virtual ~CFile();
    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;

    // Opens the file; on failure returns false and leaves the reason in *error.
    // Reasons (here, in LastError() and from the functions below) say why
    // and never name the file: the message that
    // shows one names the file the user knows.
    virtual bool Open(const std::string& path, unsigned flags, std::string* error = nullptr);
    virtual void Close();
    virtual bool IsOpen() const { return m_fd >= 0; }

    // Reads up to count bytes; returns the number read (0 at the end or on error).
    virtual uint32_t Read(void* buffer, uint32_t count);
    // Writes count bytes; false (and the sticky error flag) when not all were written.
    virtual bool Write(const void* buffer, uint32_t count);
    // Moves the position; returns the new position or -1.
    virtual int64_t Seek(int64_t offset, SeekPosition from);
    virtual int64_t GetPosition() const;
    virtual int64_t GetLength() const;
    // Makes the file's content durable (fsync); false on failure.
    virtual bool Flush();
    // The bytes from the read position on that the file already holds in
    // memory, with at least 'count' of them made ready when the file can, so
    // that a reader takes its fields in place instead of copying them out.
    // The position does not move; the bytes stay valid until the next read,
    // write or seek. Null (and 'ready' 0) when the file holds none in memory.
    virtual const char* PeekBytes(uint32_t count, size_t& ready);

    virtual void SetFilePath(const std::string& path) { m_path = path; }
    const std::string& GetFilePath() const { return m_path; }

    virtual bool HasWriteError() const { return m_writeError; }
    const std::string& LastError() const { return m_lastError; }
    // The errno value of the last failure; 0 when there was none.
    int LastErrorNumber() const { return m_lastErrorNumber; }

protected:
    void SetError(int error);
    bool m_writeError = false;
    std::string m_lastError;
    int m_lastErrorNumber = 0;
    std::string m_path;

private:
    int m_fd = -1;
};

// A file held in memory: starts empty or with given bytes.
class CMemFile : public CFile {
public:
    CMemFile() = default;
    explicit CMemFile(std::string bytes) : m_data(std::move(bytes)) {}

    bool Open(const std::string&, unsigned, std::string* = nullptr) override { return true; }
    void Close() override {}
    bool IsOpen() const override { return true; }
    uint32_t Read(void* buffer, uint32_t count) override;
    bool Write(const void* buffer, uint32_t count) override;
    int64_t Seek(int64_t offset, SeekPosition from) override;
    int64_t GetPosition() const override { return int64_t(m_pos); }
    int64_t GetLength() const override { return int64_t(m_data.size()); }
    bool Flush() override { return true; }
    const char* PeekBytes(uint32_t count, size_t& ready) override;

    const std::string& Data() const { return m_data; }

private:
    std::string m_data;
    size_t m_pos = 0;
};

// Reads a whole file into bytes; false with a reason when it cannot be read.
bool ReadWholeFile(const std::string& path, std::string& bytes, std::string* error = nullptr);
// Writes bytes to path through a temporary file in the same folder and a
// rename, so a failed write never leaves a half-written file in its place.
bool WriteFileAtomically(const std::string& path, const std::string& bytes, std::string* error = nullptr);

} // namespace qv

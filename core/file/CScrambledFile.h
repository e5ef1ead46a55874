#pragma once
// The file class of project files, undo snapshots and clipboard files. Texts
// and records go through the masked operations (every byte exclusive-or 0x3A);
// headers and counts are written plainly. Reading unmasks only for files of
// format version 58 and later, which is when masking began.
//
// The file carries the format version its readers follow, so that reading
// one file never depends on what another is doing: the current version
// unless whoever knows better (the project reader, from the file's header)
// sets it. Writers ignore it and always write the current layout.
#include "core/file/FileFormatVersion.h"
#include "platform/BinaryIO.h"
#include "platform/File.h"

#include <cstdint>
#include <string>

namespace qv {

inline constexpr uint8_t kScrambleKey = 0x3A;
inline constexpr int32_t kFirstMaskedFileVersion = 58;
// A counted text holds at most 99 bytes (readers use a 100-byte buffer).
inline constexpr int32_t kMaxCountedTextLength = 99;

// Works on a file on disk or, through the wrapped constructor, on any CFile
// such as a CMemFile.
class CScrambledFile : public CFile {
public:
    CScrambledFile() = default;
    // Reads and writes go to 'inner' (not owned), which must outlive this.
    explicit CScrambledFile(CFile& inner) : m_inner(&inner) {}

    bool Open(const std::string& path, unsigned flags, std::string* error = nullptr) override;
    void Close() override;
    bool IsOpen() const override;
    uint32_t Read(void* buffer, uint32_t count) override;
    bool Write(const void* buffer, uint32_t count) override;
    int64_t Seek(int64_t offset, SeekPosition from) override;
    int64_t GetPosition() const override;
    int64_t GetLength() const override;
    bool Flush() override;
    const char* PeekBytes(uint32_t count, size_t& ready) override;
    void SetFilePath(const std::string& path) override;

    // The format version of what is read through this file.
    int32_t FormatVersion() const { return m_formatVersion; }
    void SetFormatVersion(int32_t version) { m_formatVersion = version; }

    // Writes length bytes, each masked with the key; length 0 writes nothing.
    bool WriteScrambled(const void* buffer, uint32_t length);
    // Reads up to length bytes, unmasked when FormatVersion() >= 58;
    // returns the number read (a short read unmasks only what was read).
    uint32_t ReadScrambled(void* buffer, uint32_t length);

    // A counted text: a plain int32 byte count, then the masked bytes. A text
    // over maxLength bytes (99 unless a record allows more) is cut there
    // (never inside a double-byte character), since no reader could load a
    // longer one.
    void WriteCountedText(const std::string& text, int32_t maxLength = kMaxCountedTextLength);
    // Reads a counted text into 'text'. A count outside 0-maxLength or a file
    // that ends early fails the reader with a reason and leaves 'text' empty.
    // Records read into a zero-filled buffer (element records), so the text
    // ends at its first zero byte.
    bool ReadCountedText(BinaryReader& reader, std::string& text, int32_t maxLength = kMaxCountedTextLength);
    // As ReadCountedText, but the text keeps every byte counted, zero bytes
    // included, so that what was written is what is read (ladder blocks).
    bool ReadWholeCountedText(BinaryReader& reader, std::string& text, int32_t maxLength);

    bool HasWriteError() const override {
        return m_inner ? m_inner->HasWriteError() : CFile::HasWriteError();
    }

private:
    CFile* m_inner = nullptr;
    int32_t m_formatVersion = kCurrentFileFormatVersion;
};

} // namespace qv

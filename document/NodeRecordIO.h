#pragma once
// The encoding of CANopen node records: plain little-endian ints, texts as a
// byte count and the bytes (no terminator), lists as a count and the
// records. A reader refuses a count or length larger than the bytes left.
#include "platform/BinaryIO.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace qv {

// Texts of node records hold at most 99 bytes.
inline constexpr size_t kMaxNodeTextBytes = 99;

class NodeRecordWriter {
public:
    explicit NodeRecordWriter(CFile& file) : m_writer(file) {}
    void WriteInt32(int32_t value) { m_writer.WriteInt32(value); }
    // Cut at 99 bytes, never inside a double-byte character.
    void WriteText(const std::string& text);
    bool Ok() const { return m_writer.Ok(); }

private:
    BinaryWriter m_writer;
};

class NodeRecordReader {
public:
    NodeRecordReader(BinaryReader& reader, int32_t version) : m_reader(reader), m_version(version) {}
    int32_t Version() const { return m_version; }
    bool ReadInt32(int32_t& value) { return m_reader.ReadInt32(value); }
    // The text up to its first zero byte.
    bool ReadText(std::string& text);
    // Refuses texts longer than maxBytes (0: any length the file holds).
    // Files this system writes never hold more than 99 bytes a text.
    void LimitTexts(size_t maxBytes) { m_maxTextBytes = maxBytes; }
    // A list count: negative counts read as 0; a count whose records (each
    // at least minRecordBytes) cannot fit the bytes left fails.
    bool ReadCount(int32_t& count, int64_t minRecordBytes, const char* what);
    bool ReadBytes(void* buffer, uint32_t count) { return m_reader.ReadBytes(buffer, count); }
    bool Ok() const { return m_reader.Ok(); }
    BinaryReader& Reader() { return m_reader; }

private:
    BinaryReader& m_reader;
    int32_t m_version;
    size_t m_maxTextBytes = 0;
};

} // namespace qv

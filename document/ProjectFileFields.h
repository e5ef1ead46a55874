#pragma once
// The field encodings of the project file's own sections: little-endian
// ints and floats, and fixed-size text fields that hold at most their size
// less one byte, end with a zero byte and are zero-filled.
#include "platform/BinaryIO.h"

#include <cstdint>
#include <string>

namespace qv {

class ProjectFieldWriter {
public:
    explicit ProjectFieldWriter(CFile& file) : m_writer(file) {}
    void WriteInt32(int32_t value) { m_writer.WriteInt32(value); }
    void WriteUInt8(uint8_t value) { m_writer.WriteUInt8(value); }
    void WriteFloat(float value);
    void WriteBytes(const void* data, uint32_t count) { m_writer.WriteBytes(data, count); }
    // A text cut to size - 1 bytes (never inside a double-byte character),
    // then zero bytes up to size.
    void WriteTextField(const std::string& text, size_t size);
    bool Ok() const { return m_writer.Ok(); }

private:
    BinaryWriter m_writer;
};

class ProjectFieldReader {
public:
    explicit ProjectFieldReader(BinaryReader& reader) : m_reader(reader) {}
    bool ReadInt32(int32_t& value) { return m_reader.ReadInt32(value); }
    bool ReadUInt8(uint8_t& value) { return m_reader.ReadUInt8(value); }
    bool ReadFloat(float& value);
    bool ReadBytes(void* data, uint32_t count) { return m_reader.ReadBytes(data, count); }
    // The text of a field up to its first zero byte.
    bool ReadTextField(std::string& text, size_t size);
    // A record count: 0 or below reads none; a count whose records (each
    // recordBytes at least) cannot fit the bytes left fails the read.
    bool ReadCount(int32_t& count, int64_t recordBytes, const char* what);
    int64_t BytesLeft() const;
    bool Ok() const { return m_reader.Ok(); }
    void Fail(const std::string& reason) { m_reader.Fail(reason); }
    BinaryReader& Reader() { return m_reader; }

private:
    BinaryReader& m_reader;
};

// The length of a text that fits maxBytes, counted to its first zero byte
// and never ending inside a double-byte character.
size_t StoredTextLength(const std::string& text, size_t maxBytes);

} // namespace qv

#pragma once
// Little-endian binary reading and writing over a CFile. Every read is
// checked: a read that runs short or a value out of its allowed range puts the
// reader into a failed state with a reason, and every later read fails too,
// so a loader tests Ok() once and never half-loads a record as success.
#include "platform/File.h"

#include <cstdint>
#include <string>

namespace qv {

// The little-endian int32 stored at 'bytes' (four bytes, any alignment), as
// the readers that parse records in place take their fields.
inline int32_t Int32At(const void* bytes) {
    const auto* b = static_cast<const unsigned char*>(bytes);
    return int32_t(uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24);
}

// Stores value at 'bytes' as a little-endian int32, as writers fill records.
inline void PutInt32At(void* bytes, int32_t value) {
    auto* b = static_cast<unsigned char*>(bytes);
    const auto u = uint32_t(value);
    for (int i = 0; i < 4; ++i)
        b[i] = uint8_t(u >> (8 * i));
}

// Appends value to out as a little-endian int32.
inline void AppendInt32(std::string& out, int32_t value) {
    char bytes[4];
    PutInt32At(bytes, value);
    out.append(bytes, sizeof bytes);
}

class BinaryReader {
public:
    explicit BinaryReader(CFile& file) : m_file(file) {}

    bool ReadInt32(int32_t& value);
    bool ReadUInt32(uint32_t& value);
    bool ReadInt16(int16_t& value);
    bool ReadUInt16(uint16_t& value);
    bool ReadUInt8(uint8_t& value);
    bool ReadBytes(void* buffer, uint32_t count);
    bool ReadBytes(std::string& out, uint32_t count);
    // Reads an int32 and fails unless it lies in [minValue, maxValue].
    bool ReadInt32InRange(int32_t& value, int32_t minValue, int32_t maxValue, const char* what);

    bool Ok() const { return m_error.empty(); }
    const std::string& Error() const { return m_error; }
    // Marks the read failed (first reason wins).
    void Fail(const std::string& reason);
    CFile& File() { return m_file; }

private:
    CFile& m_file;
    std::string m_error;
};

class BinaryWriter {
public:
    explicit BinaryWriter(CFile& file) : m_file(file) {}

    void WriteInt32(int32_t value);
    void WriteUInt32(uint32_t value);
    void WriteInt16(int16_t value);
    void WriteUInt16(uint16_t value);
    void WriteUInt8(uint8_t value);
    void WriteBytes(const void* buffer, uint32_t count);
    void WriteBytes(const std::string& bytes) { WriteBytes(bytes.data(), uint32_t(bytes.size())); }

    bool Ok() const { return !m_file.HasWriteError(); }
    CFile& File() { return m_file; }

private:
    CFile& m_file;
};

} // namespace qv

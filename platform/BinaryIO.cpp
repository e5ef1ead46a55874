/*
 * Reads and writes fixed-width little-endian numbers and raw bytes. The typed reads all end in the
 * raw ReadBytes, which gives up at once when an error is already recorded, so one failure stops
 * the rest of a load. The writer records nothing itself: its Ok() asks the file whether a write
 * failed.
 */
#include "platform/BinaryIO.h"

namespace qv {

void BinaryReader::Fail(const std::string& reason) {
    // Ok() means that m_error is empty, so an empty reason needs a substitute text or the failure
    // would go unnoticed.
    if (m_error.empty()) m_error = reason.empty() ? "malformed file" : reason;
}

bool BinaryReader::ReadBytes(void* buffer, uint32_t count) {
    if (!Ok()) return false;
    // Reading nothing succeeds even at the end of the file.
    if (count == 0) return true;
    uint32_t n = m_file.Read(buffer, count);
    if (n != count) {
        Fail("the file ends early");
        return false;
    }
    return true;
}

bool BinaryReader::ReadBytes(std::string& out, uint32_t count) {
    if (!Ok()) return false;
    // Refuse counts larger than what is left before allocating for them.
    int64_t len = m_file.GetLength(), pos = m_file.GetPosition();
    // A negative length or position skips this test, and the read below finds the shortage
    // instead. With 10 bytes left, a count of 12 fails here and out keeps its old content.
    if (len >= 0 && pos >= 0 && int64_t(count) > len - pos) {
        Fail("the file ends early");
        return false;
    }
    out.assign(count, '\0');
    return ReadBytes(out.data(), count);
}

bool BinaryReader::ReadUInt8(uint8_t& value) {
    return ReadBytes(&value, 1);
}

bool BinaryReader::ReadUInt16(uint16_t& value) {
    unsigned char b[2];
    if (!ReadBytes(b, 2)) return false;
    // The low byte comes first: bytes 34 12 (hex) give 0x1234.
    value = uint16_t(b[0] | (b[1] << 8));
    return true;
}

bool BinaryReader::ReadInt16(int16_t& value) {
    uint16_t u;
    if (!ReadUInt16(u)) return false;
    value = int16_t(u);
    return true;
}

bool BinaryReader::ReadUInt32(uint32_t& value) {
    unsigned char b[4];
    if (!ReadBytes(b, 4)) return false;
    value = uint32_t(Int32At(b));
    return true;
}

bool BinaryReader::ReadInt32(int32_t& value) {
    uint32_t u;
    if (!ReadUInt32(u)) return false;
    value = int32_t(u);
    return true;
}

bool BinaryReader::ReadInt32InRange(int32_t& value, int32_t minValue, int32_t maxValue, const char* what) {
    if (!ReadInt32(value)) return false;
    // Both limits are allowed values. A refused number has already been stored in value, so
    // callers must go by the result.
    if (value < minValue || value > maxValue) {
        Fail(std::string(what) + " out of range: " + std::to_string(value));
        return false;
    }
    return true;
}

void BinaryWriter::WriteBytes(const void* buffer, uint32_t count) {
    if (count) m_file.Write(buffer, count);
}

void BinaryWriter::WriteUInt8(uint8_t value) {
    WriteBytes(&value, 1);
}

void BinaryWriter::WriteUInt16(uint16_t value) {
    unsigned char b[2] = {uint8_t(value), uint8_t(value >> 8)};
    WriteBytes(b, 2);
}

void BinaryWriter::WriteInt16(int16_t value) {
    WriteUInt16(uint16_t(value));
}

void BinaryWriter::WriteUInt32(uint32_t value) {
    unsigned char b[4];
    // The cast to int32 keeps the bit pattern, so values above INT32_MAX are written unchanged.
    PutInt32At(b, int32_t(value));
    WriteBytes(b, 4);
}

void BinaryWriter::WriteInt32(int32_t value) {
    WriteUInt32(uint32_t(value));
}

} // namespace qv

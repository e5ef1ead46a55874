/*
 * Builds complete request frames as byte vectors. Each maker lays out its header fields, 16-bit
 * values high byte first, and finishes through AppendCrc; the two write makers share
 * MakeWriteFrame and differ only in the function byte.
 */
#include "vorbix/TransferFrames.h"

#include "core/file/Crc16.h"

namespace qv::vorbix {

namespace {

Frame& AppendCrc(Frame& f) {
    // Taken before either push, so the CRC covers only the bytes ahead of it; nothing may be
    // appended afterwards.
    const uint16_t crc = Crc16Modbus(f.size(), f.data());
    f.push_back(uint8_t(crc & 0xFF));
    f.push_back(uint8_t(crc >> 8));
    return f;
}

Frame MakeWriteFrame(uint8_t function, uint16_t address, const uint8_t* data, uint8_t count) {
    // The byte-count field is one byte: 127 words give 254, while 128 would wrap to 0.
    Frame f{kStation, function, uint8_t(address >> 8), uint8_t(address & 0xFF),
            0x00,     count,    uint8_t(2 * count)};
    f.insert(f.end(), data, data + 2 * count);
    return AppendCrc(f);
}

} // namespace

Frame MakeProgramWriteFrame(uint16_t address, const uint8_t* data, uint8_t count) {
    return MakeWriteFrame(kFncProgramWrite, address, data, count);
}

Frame MakeDataWriteFrame(uint16_t address, const uint8_t* data, uint8_t count) {
    return MakeWriteFrame(kFncDataWrite, address, data, count);
}

// With r1 = F0, r2 = AA and r3 = 55 the check byte is A0 | 05 = A5.
Frame MakeTransferOpenFrame(uint8_t r1, uint8_t r2, uint8_t r3) {
    // Each bit of the check byte comes from r2 where r1 has a one, from r3
    // where it has a zero.
    Frame f{kStation, kFncTransferOpen, r1, r2, r3, uint8_t((r1 & r2) | (~r1 & r3))};
    return AppendCrc(f);
}

Frame MakeTransferCloseFrame(uint16_t value) {
    Frame f{kStation, kFncTransferClose, 0xFF, 0x00, uint8_t(value >> 8), uint8_t(value & 0xFF)};
    return AppendCrc(f);
}

Frame MakeProgramReadFrame(uint16_t address, uint8_t count) {
    Frame f{kStation, kFncProgramRead, uint8_t(address >> 8), uint8_t(address & 0xFF), 0x00, count};
    return AppendCrc(f);
}

} // namespace qv::vorbix

/*
 * Builds the two coil requests in a buffer the caller provides: a shared helper puts the six
 * leading bytes, the write request adds its packed coils, and the CRC goes on last because it
 * covers everything before it. The buffer's size is not passed in, so the caller must provide room
 * for the whole frame.
 */
#include "link/ElementMemoryFrames.h"

#include "link/ReplyCrc.h"

#include <cstring>

namespace qv {

namespace {

size_t PutHeader(uint8_t* buffer, uint8_t station, uint8_t function, uint16_t address, int32_t count) {
    buffer[0] = station;
    buffer[1] = function;
    buffer[2] = uint8_t(address >> 8);
    buffer[3] = uint8_t(address);
    buffer[4] = uint8_t(count >> 8);
    buffer[5] = uint8_t(count);
    return 6;
}

} // namespace

uint16_t BuildWriteCoilsFrame(uint8_t station, uint16_t address, const uint8_t* coils, int32_t count,
                              uint8_t* buffer) {
    if (count < 1 || count > kMaxFrameCoils) return 0;
    size_t length = PutHeader(buffer, station, 0x0F, address, count);
    const int32_t bytes = CoilBytes(count);
    buffer[length++] = uint8_t(bytes);
    // The loop below only sets bits, so the data bytes must start at zero; coil 9 becomes bit 1 of
    // the second byte.
    std::memset(buffer + length, 0, size_t(bytes));
    for (int32_t i = 0; i < count; ++i)
        if (coils[i] != 0) buffer[length + size_t(i / 8)] |= uint8_t(1u << (i % 8));
    length += size_t(bytes);
    AppendFrameCrc(buffer, length);
    return uint16_t(length + 2);
}

uint16_t BuildReadCoilsFrame(uint8_t station, uint16_t address, int32_t count, uint8_t* buffer) {
    if (count < 1 || count > kMaxFrameCoils) return 0;
    const size_t length = PutHeader(buffer, station, 0x01, address, count);
    AppendFrameCrc(buffer, length);
    return uint16_t(length + 2);
}

} // namespace qv

#pragma once
// The Modbus CRC-16 of every controller frame and of the project file's
// password block: reflected polynomial 0xA001, initial value 0xFFFF, no final
// exclusive-or; callers append it low byte first.
#include <cstddef>
#include <cstdint>

namespace qv {

// The original takes an 8-bit count; this one takes the full size, so a
// caller can no longer lose bytes to a count that wraps past 255. For 255
// bytes and fewer the results are the same.
uint16_t Crc16Modbus(size_t count, const uint8_t* data);

} // namespace qv

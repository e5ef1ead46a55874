#pragma once
// The Modbus CRC-16 of frames (reflected polynomial 0xA001, initial value
// 0xFFFF, no final exclusive-or), kept here because this library links
// against nothing else of the system.
#include <cstddef>
#include <cstdint>

namespace qv::linkio {

uint16_t FrameCrc16(const uint8_t* data, size_t count);

} // namespace qv::linkio

#pragma once
// The Modbus CRC-16 of the transfer frames (reflected polynomial 0xA001,
// initial value 0xFFFF, no final exclusive-or), appended low byte first. The
// library keeps its own copy because it links nothing of the program's.
#include <cstddef>
#include <cstdint>

namespace qv::vorbix {

uint16_t Crc16Modbus(size_t count, const uint8_t* data);

} // namespace qv::vorbix

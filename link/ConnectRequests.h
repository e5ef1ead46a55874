#pragma once
// The two requests with which the connect procedure finds the controller:
// the echo to a given station and the station query, which every station
// answers at the fixed address 1. Both carry their CRC-16, low byte first.
#include <array>
#include <cstdint>

namespace qv {

// [st][0x08][0x00][0x00][0xA5][0x37][CRC]; the reply echoes it (8 bytes).
inline constexpr uint32_t kEchoRequestLength = 8;
inline constexpr uint32_t kEchoReplyLength = 8;
inline constexpr uint8_t kEchoFunction = 0x08;
std::array<uint8_t, kEchoRequestLength> EchoRequest(uint8_t station);

// [0x01][0x11][CRC]; the reply is [0x01][0x11][0x01][station][CRC].
inline constexpr uint32_t kStationQueryLength = 4;
inline constexpr uint32_t kStationReplyLength = 6;
inline constexpr uint8_t kStationQueryFunction = 0x11;
std::array<uint8_t, kStationQueryLength> StationQueryRequest();

} // namespace qv

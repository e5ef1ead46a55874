/*
 * Builds the echo and station query frames as fixed-size arrays, each filled with its header first
 * and then completed by AppendCrc.
 */
#include "link/ConnectRequests.h"

#include "core/file/Crc16.h"

namespace qv {

namespace {

// The last two bytes are reserved for the checksum, which covers the N - 2 before them.
template <size_t N> void AppendCrc(std::array<uint8_t, N>& frame) {
    const uint16_t crc = Crc16Modbus(N - 2, frame.data());
    frame[N - 2] = uint8_t(crc & 0xFF);
    frame[N - 1] = uint8_t(crc >> 8);
}

} // namespace

std::array<uint8_t, kEchoRequestLength> EchoRequest(uint8_t station) {
    std::array<uint8_t, kEchoRequestLength> frame = {station, kEchoFunction, 0x00, 0x00, 0xA5, 0x37, 0, 0};
    AppendCrc(frame);
    return frame;
}

std::array<uint8_t, kStationQueryLength> StationQueryRequest() {
    std::array<uint8_t, kStationQueryLength> frame = {0x01, kStationQueryFunction, 0, 0};
    AppendCrc(frame);
    return frame;
}

} // namespace qv

/*
 * Builds 8-byte system command frames; the station and flash builders only fix b2 and b3.
 */
#include "link/SystemCommandFrames.h"

#include "link/FrameBuilders.h"
#include "link/ReplyCrc.h"

namespace qv {

uint16_t BuildSystemCommandEx(uint8_t station, uint8_t b4, uint8_t b5, uint8_t b2, uint8_t b3,
                              uint8_t* buffer) {
    // The parameters arrive as b4, b5, b2, b3 but are sent in numeric order. The buffer must also
    // have room for the CRC after these six bytes.
    const uint8_t bytes[6] = {station, 0x6C, b2, b3, b4, b5};
    for (size_t i = 0; i < sizeof bytes; ++i)
        buffer[i] = bytes[i];
    AppendFrameCrc(buffer, sizeof bytes);
    return kShortFrameLength;
}

uint16_t BuildStationIdCommand(uint8_t station, uint8_t p1, uint8_t p2, uint8_t* buffer) {
    return BuildSystemCommandEx(station, p1, p2, 0xFF, kStationSubCodes[0], buffer);
}

uint16_t BuildFlashCommand(uint8_t station, uint8_t p1, uint8_t p2, uint8_t* buffer) {
    return BuildSystemCommandEx(station, p1, p2, 0xFF, 0x04, buffer);
}

} // namespace qv

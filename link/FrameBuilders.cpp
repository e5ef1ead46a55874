/*
 * Assembles request frames for the controller in a buffer the caller supplies. Most builders
 * choose the function byte and pass their fields to WordWrite, WordRead or Short, which lay out
 * the bytes; MakePasswordFrame lays out its own. Finish then adds the CRC and gives the length to
 * return. Range checks come before the first write to the buffer, so callers must test for 0
 * before sending.
 */
#include "link/FrameBuilders.h"

#include "link/ReplyCrc.h"

#include <cstring>

namespace qv {

namespace {

// The byte count 2n has to fit one byte: 127 words give 254, while 128 would give 256, which wraps
// to 0.
bool WordCountFits(int32_t n) {
    return n >= 1 && n <= kMaxFrameWords;
}

// length counts the bytes before the CRC, and the buffer needs room for two more. Six bytes give a
// frame of 8.
uint16_t Finish(uint8_t* buffer, size_t length) {
    AppendFrameCrc(buffer, length);
    return uint16_t(length + 2);
}

// [st][fn][aH][aL][0x00][n][2n][data][CRC]
uint16_t WordWrite(uint8_t station, uint8_t function, const uint8_t* source, int32_t n, uint8_t* buffer,
                   uint8_t addressHigh, uint8_t addressLow) {
    if (!WordCountFits(n) || source == nullptr) return 0;
    const uint8_t header[7] = {station, function, addressHigh, addressLow, 0x00, uint8_t(n), uint8_t(2 * n)};
    std::memcpy(buffer, header, sizeof header);
    // The data is copied without swapping bytes, so source must already be in the order the frame
    // needs.
    std::memcpy(buffer + 7, source, size_t(2 * n));
    return Finish(buffer, 7 + size_t(2 * n));
}

// [st][fn][b2][b3][b4][b5][CRC]
uint16_t Short(uint8_t* buffer, uint8_t station, uint8_t function, uint8_t b2, uint8_t b3, uint8_t b4,
               uint8_t b5) {
    const uint8_t bytes[6] = {station, function, b2, b3, b4, b5};
    std::memcpy(buffer, bytes, sizeof bytes);
    return Finish(buffer, 6);
}

uint16_t WordRead(uint8_t station, uint8_t function, int32_t n, uint8_t* buffer, uint8_t addressHigh,
                  uint8_t addressLow) {
    if (!WordCountFits(n)) return 0;
    return Short(buffer, station, function, addressHigh, addressLow, 0x00, uint8_t(n));
}

} // namespace

uint16_t BuildProgramWriteFrame(uint8_t station, const uint8_t* source, int32_t wordCount, uint8_t* buffer,
                                uint8_t addressHigh, uint8_t addressLow) {
    return WordWrite(station, 0x65, source, wordCount, buffer, addressHigh, addressLow);
}

uint16_t BuildProgramReadFrame(uint8_t station, int32_t wordCount, uint8_t* buffer, uint8_t addressHigh,
                               uint8_t addressLow) {
    return WordRead(station, 0x66, wordCount, buffer, addressHigh, addressLow);
}

uint16_t BuildDataWriteFrame(uint8_t station, const uint8_t* source, int32_t wordCount, uint8_t* buffer,
                             uint8_t addressHigh, uint8_t addressLow) {
    return WordWrite(station, 0x6A, source, wordCount, buffer, addressHigh, addressLow);
}

uint16_t BuildDataReadFrame(uint8_t station, int32_t wordCount, uint8_t* buffer, uint8_t addressHigh,
                            uint8_t addressLow) {
    return WordRead(station, 0x6B, wordCount, buffer, addressHigh, addressLow);
}

uint16_t MakeReadRegsFrame(uint8_t station, int32_t count, uint8_t* buffer, uint8_t addressHigh,
                           uint8_t addressLow) {
    return WordRead(station, 0x03, count, buffer, addressHigh, addressLow);
}

uint16_t MakeWriteRegsFrame(uint8_t station, const uint8_t* source, int32_t byteLength, uint8_t* buffer,
                            uint8_t addressHigh, uint8_t addressLow) {
    // The length is tested before it is halved: an odd 5 would otherwise become 2 words and lose
    // its last byte. 254 gives 127 words, the most WordWrite takes.
    if (byteLength < 2 || byteLength > 254 || byteLength % 2 != 0) return 0;
    return WordWrite(station, 0x10, source, byteLength / 2, buffer, addressHigh, addressLow);
}

// The system, status and cartridge requests share function 0x6C and 0xFF; the byte after these
// tells them apart: 0x00 here, 0x02 for status, 0x04 for cartridge.
uint16_t BuildSystemCommand(uint8_t station, uint8_t p1, uint8_t p2, uint8_t* buffer) {
    return Short(buffer, station, 0x6C, 0xFF, 0x00, p1, p2);
}

uint16_t BuildStatusRequest(uint8_t station, uint8_t* buffer) {
    return Short(buffer, station, 0x6C, 0xFF, 0x02, 0x00, 0x00);
}

uint16_t BuildCartridgeCommand(uint8_t station, uint8_t a, uint8_t b, uint8_t* buffer) {
    return Short(buffer, station, 0x6C, 0xFF, 0x04, a, b);
}

uint16_t MakePasswordFrame(uint8_t station, std::string_view password, uint16_t level, uint8_t* buffer) {
    if (password.size() < 8) return 0;
    uint8_t digits[8];
    for (size_t i = 0; i < 8; ++i) {
        char c = password[i];
        // Folding to capitals first lets one subtraction serve both cases: 'b' becomes 'B', which
        // then gives 11.
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
        // As the controller packs it: below "A" a decimal digit, else a letter.
        digits[i] = uint8_t(c < 'A' ? c - '0' : c - 'A' + 10);
    }
    // Two digits share a byte, so "1A2B3C4D" is packed as 1A 2B 3C 4D: digits 1 and 10 give 1 << 4
    // | 10 = 0x1A. Level 4 goes out as 00 04.
    const uint8_t bytes[10] = {station,
                               0x6C,
                               'P',
                               'S',
                               uint8_t(level >> 8),
                               uint8_t(level & 0xFF),
                               uint8_t(digits[0] << 4 | (digits[1] & 0x0F)),
                               uint8_t(digits[2] << 4 | (digits[3] & 0x0F)),
                               uint8_t(digits[4] << 4 | (digits[5] & 0x0F)),
                               uint8_t(digits[6] << 4 | (digits[7] & 0x0F))};
    std::memcpy(buffer, bytes, sizeof bytes);
    return Finish(buffer, sizeof bytes);
}

} // namespace qv

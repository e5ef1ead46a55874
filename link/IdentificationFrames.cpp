/*
 * Builds and checks the fixed-size frames that carry identification codes. Both builders start
 * from Header, put masked code bytes among filler bytes and finish with the CRC. The reply checks
 * mask the expected values and compare those, so nothing received is unmasked. Each builder goes
 * with the check of its own kind, since the sub-function and byte positions differ.
 */
#include "link/IdentificationFrames.h"
#include "link/FunctionCodes.h"

#include "core/file/Crc16.h"

#include <random>

namespace qv {

namespace {

constexpr uint8_t kAcceptedMark = 'R';

uint8_t Masked(uint32_t value) {
    // The cast keeps the low byte, so callers pick a byte by shifting: 0x12345678 >> 16 is 0x1234,
    // and 0x34 is what gets masked.
    return uint8_t(value) ^ kIdentificationMask;
}

IdentificationFrame Header(uint8_t station, uint8_t subFunction) {
    IdentificationFrame frame{};
    frame[0] = station;
    frame[1] = kSystemCommand;
    frame[2] = 'P';
    frame[3] = 'W';
    frame[4] = Masked(subFunction);
    return frame;
}

void IdentificationFramesAppendCrc(IdentificationFrame& frame) {
    const uint16_t crc = Crc16Modbus(kIdentificationFrameSize - 2, frame.data());
    frame[12] = uint8_t(crc);
    frame[13] = uint8_t(crc >> 8);
}

// The reply's function, 'P', 'W' and its unmasked sub-function or status.
bool HasReplyHeader(std::span<const uint8_t> reply, uint8_t subFunction) {
    // The size is tested first, so the indexing here and in the callers' further tests stays
    // within the reply.
    return reply.size() >= kIdentificationFrameSize && reply[1] == kSystemCommand && reply[2] == 'P' &&
           reply[3] == 'W' && reply[4] == Masked(subFunction);
}

} // namespace

IdentificationFiller DrawFillerBytes() {
    thread_local std::mt19937 generator{std::random_device{}()};
    std::uniform_int_distribution<int> byte(0, 255);
    IdentificationFiller filler{};
    for (uint8_t& b : filler)
        b = uint8_t(byte(generator));
    return filler;
}

bool ParseIdentificationCode(std::string_view text, uint32_t& code) {
    // More than 8 digits would push the first ones out of the 32 bits. code is written only on
    // success.
    if (text.empty() || text.size() > 8) return false;
    uint32_t value = 0;
    for (char c : text) {
        uint32_t digit = 0;
        if (c >= '0' && c <= '9')
            digit = uint32_t(c - '0');
        else if (c >= 'A' && c <= 'F')
            digit = uint32_t(c - 'A' + 10);
        else if (c >= 'a' && c <= 'f')
            digit = uint32_t(c - 'a' + 10);
        else
            return false;
        value = value << 4 | digit;
    }
    code = value;
    return true;
}

IdentificationFrame BuildProgramIdCheckFrame(uint8_t station, uint32_t code,
                                             const IdentificationFiller& filler) {
    IdentificationFrame frame = Header(station, kProgramIdSubFunction);
    frame[5] = filler[0];
    frame[6] = filler[1];
    // Only the upper half of the code is sent; the lower half is what IsProgramIdReplyValid
    // expects back. For 0x12345678 the request carries 12 34 and the reply must carry 56 78, each
    // byte masked.
    frame[7] = Masked(code >> 24);
    frame[8] = Masked(code >> 16);
    frame[9] = filler[2];
    frame[10] = filler[3];
    frame[11] = filler[4];
    IdentificationFramesAppendCrc(frame);
    return frame;
}

bool IsProgramIdReplyValid(std::span<const uint8_t> reply, uint32_t code) {
    return HasReplyHeader(reply, kProgramIdSubFunction) && reply[7] == Masked(kAcceptedMark) &&
           reply[9] == Masked(code >> 8) && reply[10] == Masked(code);
}

IdentificationFrame BuildControllerIdFrame(uint8_t station, uint32_t code,
                                           const IdentificationFiller& filler) {
    IdentificationFrame frame = Header(station, kControllerIdSubFunction);
    frame[5] = filler[0];
    frame[6] = Masked(code >> 24);
    frame[7] = Masked(code >> 16);
    frame[8] = Masked(code >> 8);
    frame[9] = Masked(code);
    frame[10] = filler[1];
    frame[11] = filler[2];
    IdentificationFramesAppendCrc(frame);
    return frame;
}

// The reply must repeat all four code bytes at the positions BuildControllerIdFrame put them; the
// filler bytes are not compared.
bool IsControllerIdReplyValid(std::span<const uint8_t> reply, uint32_t code) {
    return HasReplyHeader(reply, kControllerIdSubFunction) && reply[6] == Masked(code >> 24) &&
           reply[7] == Masked(code >> 16) && reply[8] == Masked(code >> 8) && reply[9] == Masked(code);
}

} // namespace qv

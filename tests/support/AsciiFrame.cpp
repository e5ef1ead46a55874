/*
 * Converts Modbus frames between binary bytes and ASCII text, and appends the CRC to binary
 * frames. The encoder and the decoder both keep an 8-bit running sum, so a text made by one passes
 * the other's check.
 */
#include "support/AsciiFrame.h"

#include "core/file/Crc16.h"

#include <cstdio>

namespace qv::test {

namespace {

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

} // namespace

std::string AsciiFrameOf(const std::vector<uint8_t>& bytes) {
    std::string text = ":";
    uint8_t sum = 0;
    char digits[3];
    for (uint8_t b : bytes) {
        std::snprintf(digits, sizeof digits, "%02X", b);
        text += digits;
        sum = uint8_t(sum + b);
    }
    // The LRC is the two's complement of the sum: bytes 01 03 sum to 04, which gives FC and the
    // text ":0103FC" before CR LF.
    std::snprintf(digits, sizeof digits, "%02X", uint8_t(-sum));
    return text + digits + "\r\n";
}

bool DecodeAsciiFrame(const std::string& text, std::vector<uint8_t>& bytes) {
    bytes.clear();
    if (text.size() < 5 || text[0] != ':' || text.compare(text.size() - 2, 2, "\r\n") != 0 ||
        (text.size() - 3) % 2 != 0)
        return false;
    uint8_t sum = 0;
    for (size_t i = 1; i + 2 < text.size(); i += 2) {
        const int high = HexValue(text[i]), low = HexValue(text[i + 1]);
        if (high < 0 || low < 0) return false;
        bytes.push_back(uint8_t(high << 4 | low));
        sum = uint8_t(sum + bytes.back());
    }
    // Data and LRC together sum to 0 modulo 256. On failure the caller's vector may keep the bytes
    // decoded so far.
    if (bytes.empty() || sum != 0) return false;
    bytes.pop_back(); // the LRC
    return true;
}

std::vector<uint8_t> WithCrc(std::vector<uint8_t> bytes) {
    const uint16_t crc = Crc16Modbus(bytes.size(), bytes.data());
    bytes.push_back(uint8_t(crc & 0xFF));
    bytes.push_back(uint8_t(crc >> 8));
    return bytes;
}

} // namespace qv::test

/*
 * Converts frames between binary form, which ends in a CRC, and Modbus ASCII, which ends in an
 * LRC, and joins the ASCII replies of a read made in chunks. Both directions work on pairs of
 * hexadecimal digits.
 */
#include "link/ModbusAscii.h"

#include "link/ReplyCrc.h"

namespace qv {

namespace {

constexpr char kHex[] = "0123456789ABCDEF";

void AppendHexByte(std::string& text, uint8_t value) {
    text.push_back(kHex[value >> 4]);
    text.push_back(kHex[value & 0x0F]);
}

} // namespace

uint8_t HexDigitValue(char c) {
    if (c >= '0' && c <= '9') return uint8_t(c - '0');
    if (c >= 'A' && c <= 'F') return uint8_t(c - 'A' + 10);
    if (c >= 'a' && c <= 'f') return uint8_t(c - 'a' + 10);
    return 0;
}

std::string ModbusLrc(const char* text, size_t count) {
    uint8_t sum = 0;
    // Takes whole pairs only; an odd last character is left out.
    for (size_t i = 0; i + 1 < count; i += 2)
        sum = uint8_t(sum + (HexDigitValue(text[i]) << 4 | HexDigitValue(text[i + 1])));
    std::string lrc;
    // The digits "0103" add up to 4, so this gives "FC" and the full text is ":0103FC" with CR LF.
    AppendHexByte(lrc, uint8_t(0 - sum));
    return lrc;
}

std::string ToModbusAscii(const uint8_t* frame, size_t length) {
    std::string text;
    text.reserve(2 * length + 5);
    text.push_back(':');
    for (size_t i = 0; i < length; ++i)
        AppendHexByte(text, frame[i]);
    text += ModbusLrc(text.data() + 1, 2 * length);
    text += "\r\n";
    return text;
}

size_t FromModbusAscii(const char* text, size_t textLength, uint8_t* out, size_t capacity) {
    // Digit pairs from after the ":" until a character below "0" (the CR).
    size_t bytes = 0;
    size_t i = 1;
    while (i + 1 < textLength && text[i] >= '0' && text[i + 1] >= '0') {
        if (bytes >= capacity) return 0;
        out[bytes++] = uint8_t(HexDigitValue(text[i]) << 4 | HexDigitValue(text[i + 1]));
        i += 2;
    }
    if (bytes == 0) return 0;
    --bytes; // the LRC
    // Two CRC bytes replace the one LRC byte, so the result is one byte longer than the pairs
    // read: 7 pairs give 8 bytes.
    if (bytes + 2 > capacity) return 0;
    AppendFrameCrc(out, bytes);
    return bytes + 2;
}

bool MergeAsciiReply(std::string& merged, const std::string& next) {
    // merged ends in LRC CR LF; next is ":" station function count data LRC CR LF.
    if (merged.size() < 4 || next.size() < 9) return false;
    const size_t cr = next.find('\r', 7);
    if (cr == std::string::npos) return false;
    // Cut only after all checks, so merged is unchanged when false is returned.
    merged.resize(merged.size() - 4);
    // Brings the LRC of next along with its data; the byte count at the front of merged stays that
    // of the first reply.
    merged.append(next, 7, cr - 7);
    merged += "\r\n";
    return true;
}

} // namespace qv

/*
 * Judges a typed value in two stages: the number format decides whether the text is acceptable,
 * then the device kind and data width decide whether the number fits. A text that fails the first
 * stage never reaches the second.
 */
#include "controls/TableValueCheck.h"

#include <cstdint>

namespace qv {

namespace {

// The text as an unsigned 32-bit number made of digits of the base alone.
bool ConvertUnsigned(const std::string& text, int base, uint32_t& value) {
    if (text.empty()) return false;
    uint64_t v = 0;
    for (char c : text) {
        int digit;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (base == 16 && c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (base == 16 && c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else
            return false;
        if (digit >= base) return false;
        // v is at most 0xFFFFFFFF before each step, so the 64-bit product cannot overflow ahead of
        // the test below.
        v = v * uint64_t(base) + uint64_t(digit);
        if (v > 0xFFFFFFFFull) return false;
    }
    value = uint32_t(v);
    return true;
}

} // namespace

bool TableValueCheck(std::string text, int32_t dataWidth, int32_t valueFormat, int32_t deviceKind) {
    if (text.find("\r\n") != std::string::npos) text.erase(text.size() - 2);
    uint32_t value = 0;
    switch (valueFormat) {
    case 0:
        if (text.size() > 8 || !ConvertUnsigned(text, 16, value)) return false;
        break;
    case 1:
        if (text.size() > 10) return false;
        // Ten digits may not pass 4294967295.
        if (text.size() == 10) {
            // 429496729 is the limit without its last digit, so 4294967295 passes and 4294967296
            // fails on its tenth digit.
            uint32_t head = 0;
            if (!ConvertUnsigned(text.substr(0, 9), 10, head) || head > 429496729) return false;
            if (head == 429496729 && text[9] > '5') return false;
        }
        if (!ConvertUnsigned(text, 10, value)) return false;
        break;
    case 2:
        for (char c : text)
            if (!((c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.' || c == 'e')) return false;
        // Only the characters were checked; 0 stands for the number and meets both range tests
        // below.
        value = 0;
        break;
    default:
        return false;
    }
    // From 0x80000000 up the number turns negative: FFFFFFFF becomes -1, which the 16-bit and bit
    // ranges refuse.
    const int32_t signedValue = int32_t(value);
    switch (deviceKind) {
    case 0:
    case 1:
    case 2:
    case 6:
        if (dataWidth == 0) return signedValue >= 0 && signedValue <= 65535;
        return dataWidth == 1;
    case 3:
        return true;
    default:
        return signedValue == 0 || signedValue == 1;
    }
}

} // namespace qv

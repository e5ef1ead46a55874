/*
 * Turns a device text into a coil number: the letter selects a range and the leading digits give
 * the place in it. X and Y digits are read as octal, those of the other letters as decimal. The
 * output is written only when the result is 1.
 */
#include "editors/ladder/CoilAddress.h"

namespace qv {

namespace {

// The leading digits of the text after the device letter; false when there
// are none or they would overflow a device number.
bool LeadingDigits(std::string_view text, std::string_view& digits) {
    size_t n = 0;
    while (n < text.size() && text[n] >= '0' && text[n] <= '9')
        ++n;
    // Nine digits give at most 999999999, which fits 32 bits; a tenth could overflow DecimalValue.
    if (n == 0 || n > 9) return false;
    digits = text.substr(0, n);
    return true;
}

int32_t DecimalValue(std::string_view digits) {
    int32_t value = 0;
    for (char c : digits)
        value = value * 10 + (c - '0');
    return value;
}

} // namespace

// Works from the last digit: "17" gives 7 + (1 << 3) = 15. The shift limit keeps each shift below
// the 32-bit width.
int32_t OctalToInt(std::string_view digits) {
    uint32_t value = 0;
    int32_t shift = 0;
    for (auto it = digits.rbegin(); it != digits.rend() && shift < 32; ++it, shift += 3)
        value += uint32_t(*it - '0') << shift;
    return int32_t(value);
}

int32_t GetDeviceCoilAddress(std::string_view device, int32_t& coilAddress) {
    if (device.empty()) return 0;
    std::string_view digits;
    if (!LeadingDigits(device.substr(1), digits)) return 0;
    const int32_t n = DecimalValue(digits);
    switch (device[0]) {
    case 'X':
        coilAddress = OctalToInt(digits);
        return 1;
    case 'Y':
        coilAddress = OctalToInt(digits) + 256;
        return 1;
    case 'M':
        // M splits into three runs: M1535 gives 2047, M1536 gives 7424 and M8000 gives 3840. M7680
        // to M7999 have no coil and return 0.
        if (n <= 1535)
            coilAddress = n + 512;
        else if (n <= 7679)
            coilAddress = n + 5888;
        else if (n >= 8000 && n <= 8511)
            coilAddress = n - 4160;
        else
            return 0;
        return 1;
    case 'S':
        coilAddress = n <= 1023 ? n + 2048 : n + 3328;
        return 1;
    case 'T':
        coilAddress = n + 3072;
        return 1;
    case 'C':
        coilAddress = n < 256 ? n + 3584 : n + 13312;
        return 1;
    default:
        return 0;
    }
}

} // namespace qv

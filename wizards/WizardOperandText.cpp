/*
 * Builds register and count operands from list positions and typed text, and corrects what a count
 * edit holds. FilterCountText reads the text in the base of its prefix and holds the value to
 * CountLimit. Register bounds are fixed numbers up to family 3 and come from the model's ranges
 * from family 4 on.
 */
#include "wizards/WizardOperandText.h"

#include "core/statement/OperandText.h"
#include "platform/ByteString.h"

#include <cctype>

namespace qv::wizards {

std::string IndexRegisterAt(int32_t position) {
    if (position >= 1 && position <= 16) return "V" + std::to_string(position - 1);
    if (position >= 17) return "Z" + std::to_string(position - 17);
    return {};
}

std::string IndexedRegister(int32_t number, int32_t indexPosition) {
    return "D" + std::to_string(number) + IndexRegisterAt(indexPosition);
}

std::string CountOperand(int32_t prefix, const std::string& text) {
    static const char* const kPrefixes[] = {"K", "H", "D"};
    // A prefix position outside the list falls back to K.
    const char* letter = prefix >= PrefixK && prefix <= PrefixD ? kPrefixes[prefix] : "K";
    return NormalizeOperandText(ToUpper(letter + text), 0);
}

int32_t HighestRegister(int32_t family, const DeviceRanges& ranges) {
    if (family >= 4) return ranges.dFirstMax;
    return family == 2 || family == 3 ? 511 : 7999;
}

int32_t LowestRegister(int32_t family, const DeviceRanges& ranges) {
    return family >= 4 ? ranges.dMin : 0;
}

bool IsHexDigitText(const std::string& text) {
    for (const char c : text)
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    // An empty text passes as well, since no character fails the test.
    return true;
}

std::string FilterCountText(const std::string& text, int32_t prefix, int32_t family,
                            const DeviceRanges& ranges) {
    const bool hex = prefix == PrefixH;
    int64_t value = 0;
    for (const char c : text) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (hex ? !std::isxdigit(u) : !std::isdigit(u)) return "0";
        const int digit = std::isdigit(u) ? c - '0' : std::toupper(u) - 'A' + 10;
        // Past any limit already: no need to read further digits exactly.
        if (value < (int64_t(1) << 40)) value = value * (hex ? 16 : 10) + digit;
    }
    // An empty text ends here too, because its value stays 0.
    if (value < 1) return "0";
    const int32_t limit = CountLimit(prefix, family, ranges);
    if (value <= limit) return text;
    // The limit is written in the base the text was read in: "1FF" under H is 511 and becomes
    // "FF", "300" under K becomes "255".
    return prefix == PrefixH ? Format("%X", unsigned(limit)) : std::to_string(limit);
}

int32_t CountLimit(int32_t prefix, int32_t family, const DeviceRanges& ranges) {
    // K and H counts share the limit 255 in every family; only D depends on the model.
    if (prefix == PrefixD) return family >= 4 ? ranges.dFirstMax : family == 2 || family == 3 ? 511 : 8000;
    return 0xFF;
}

} // namespace qv::wizards

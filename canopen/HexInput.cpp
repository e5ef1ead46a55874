/*
 * Checks and reads hexadecimal text, with ParseHexDigit deciding for both what counts as a digit.
 */
#include "canopen/HexInput.h"

#include "canopen/PdoRules.h"

#include <algorithm>

namespace qv {

int32_t ParseHexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

std::optional<std::string> FilterHexInput(const std::string& text, size_t maxLength, bool allowBlank) {
    // A text that breaks a rule is refused whole; nothing is cut or dropped from it.
    if (text.size() > maxLength) return std::nullopt;
    std::string upper = text;
    for (char& c : upper) {
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
        if (ParseHexDigit(c) < 0 && !(allowBlank && c == ' ')) return std::nullopt;
    }
    return upper;
}

uint32_t LeadingHexValue(const std::string& text) {
    uint64_t value = 0;
    for (char c : text) {
        const int32_t digit = ParseHexDigit(c);
        // Leading blanks are not skipped, so " 180" gives 0, which CobIdFromText then refuses.
        if (digit < 0) break;
        // Past 32 bits the value only has to stay too large.
        value = std::min<uint64_t>(value * 16 + uint64_t(digit), 0x1FFFFFFFFull);
    }
    // A ninth significant digit saturates the result instead of dropping high digits, so
    // "100000180" cannot pass for COB-ID 180.
    return value > 0xFFFFFFFFull ? 0xFFFFFFFFu : uint32_t(value);
}

std::optional<int32_t> CobIdFromText(const std::string& text) {
    const uint32_t value = LeadingHexValue(text);
    if (!IsValidCobId(value)) return std::nullopt;
    return int32_t(value);
}

} // namespace qv

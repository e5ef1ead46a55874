#include "document/DeviceValueTexts.h"

#include "document/TableRangeCheck.h"
#include "platform/ByteString.h"

#include <bit>
#include <cstdlib>

namespace qv {

namespace {

int DigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return 99;
}

bool ParseValue(std::string_view text, unsigned base, uint32_t& value) {
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r')))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    // "0x" counts as a prefix only when a hexadecimal digit follows it.
    if (base == 16 && i + 2 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X') &&
        DigitValue(text[i + 2]) < 16)
        i += 2;
    const size_t digitsStart = i;
    uint64_t magnitude = 0;
    bool overflow = false;
    for (; i < text.size() && unsigned(DigitValue(text[i])) < base; ++i) {
        magnitude = magnitude * base + unsigned(DigitValue(text[i]));
        if (magnitude > 0xFFFFFFFFu) overflow = true, magnitude = 0xFFFFFFFFu;
    }
    if (i == digitsStart) {
        value = 0;
        return false;
    }
    value = overflow ? 0xFFFFFFFFu : negative ? uint32_t(0u - uint32_t(magnitude)) : uint32_t(magnitude);
    return i == text.size();
}

bool IsFloatText(std::string_view text) {
    for (char c : text)
        if (!IsAsciiDigit(c) && c != '+' && c != '-' && c != '.' && c != 'e') return false;
    return true;
}

// The first nine digits of a ten-character decimal text may not exceed
// 429496729, and with exactly that the tenth may not exceed 5.
bool FitsTenDigits(std::string_view text) {
    const int firstNine = AtoI(text.substr(0, 9));
    if (firstNine > 429496729) return false;
    return firstNine < 429496729 || text[9] <= '5';
}

// A decimal text of at most ten characters that fits 32 bits unsigned, or
// a minus and at most ten digits down to -2147483648, the lowest value the
// table shows in decimal.
bool FitsDecimalText(std::string_view text) {
    if (text.starts_with('-')) {
        const std::string_view digits = text.substr(1);
        return digits.size() < 10 || (digits.size() == 10 && digits <= "2147483648");
    }
    return text.size() < 10 || (text.size() == 10 && FitsTenDigits(text));
}

} // namespace

std::string DeviceRowLabel(int32_t kind, int32_t number) {
    static constexpr const char* kPrefixes[] = {"D", "T", "C", "C", "M", "S", "W"};
    const char* prefix = kind >= 0 && kind <= ValueTableKind::W ? kPrefixes[kind] : "";
    return Format("%s%d", prefix, number);
}

bool ParseHexValue(std::string_view text, uint32_t& value) {
    return ParseValue(text, 16, value);
}

bool ParseDecimalValue(std::string_view text, uint32_t& value) {
    return ParseValue(text, 10, value);
}

uint32_t FloatTextBits(std::string_view text) {
    return std::bit_cast<uint32_t>(float(std::atof(std::string(text).c_str())));
}

std::string ValueText(uint32_t value, int32_t format) {
    switch (format) {
    case ValueFormat::Hex:
        return Format("%x", value);
    case ValueFormat::Float:
        return Format("%.6e", double(std::bit_cast<float>(value)));
    default:
        return Format("%d", int32_t(value));
    }
}

uint32_t ValueOfText(std::string_view text, int32_t format) {
    uint32_t value = 0;
    switch (format) {
    case ValueFormat::Hex:
        ParseHexValue(text, value);
        break;
    case ValueFormat::Float:
        value = FloatTextBits(text);
        break;
    default:
        ParseDecimalValue(text, value);
        break;
    }
    return value;
}

bool IsValueValid(std::string_view text, int32_t format, int32_t kind, int32_t width) {
    if (EndsWith(text, "\r\n")) text.remove_suffix(2);
    uint32_t value = 0;
    switch (format) {
    case ValueFormat::Hex:
        if (text.size() > 8 || !ParseHexValue(text, value)) return false;
        break;
    case ValueFormat::Decimal:
        if (!ParseDecimalValue(text, value) || !FitsDecimalText(text)) return false;
        break;
    default:
        if (!IsFloatText(text)) return false;
        break;
    }
    switch (kind) {
    case ValueTableKind::D:
    case ValueTableKind::T:
    case ValueTableKind::C16:
    case ValueTableKind::W:
        if (width == ValueWidth::Bits16) return value <= 0xFFFF;
        return width == ValueWidth::Bits32;
    case ValueTableKind::C32:
        return true;
    case ValueTableKind::M:
    case ValueTableKind::S:
        return value <= 1;
    default:
        return false;
    }
}

} // namespace qv

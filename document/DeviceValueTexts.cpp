#include "document/DeviceValueTexts.h"

#include "document/TableRangeCheck.h"
#include "platform/ByteString.h"

#include <bit>
#include <cstdlib>
#include <optional>

namespace qv {

namespace {

int DigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return 99;
}

// A number text read in the way of strtoul: its sign, its magnitude
// (0xFFFFFFFF once it passes 32 bits) and whether every character was used.
struct NumberText {
    bool complete = false;
    bool negative = false;
    bool overflow = false;
    uint32_t magnitude = 0;
};

NumberText ReadNumberText(std::string_view text, unsigned base) {
    NumberText number;
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r')))
        ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) number.negative = text[i++] == '-';
    // "0x" counts as a prefix only when a hexadecimal digit follows it.
    if (base == 16 && i + 2 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X') &&
        DigitValue(text[i + 2]) < 16)
        i += 2;
    const size_t digitsStart = i;
    uint64_t magnitude = 0;
    for (; i < text.size() && unsigned(DigitValue(text[i])) < base; ++i) {
        magnitude = magnitude * base + unsigned(DigitValue(text[i]));
        if (magnitude > 0xFFFFFFFFu) number.overflow = true, magnitude = 0xFFFFFFFFu;
    }
    number.magnitude = uint32_t(magnitude);
    number.complete = i > digitsStart && i == text.size();
    return number;
}

bool ParseValue(std::string_view text, unsigned base, uint32_t& value) {
    const NumberText number = ReadNumberText(text, base);
    value = number.overflow   ? 0xFFFFFFFFu
            : number.negative ? uint32_t(0u - number.magnitude)
                              : number.magnitude;
    return number.complete;
}

// The number of a complete text with its sign, nothing for any other.
std::optional<int64_t> SignedValue(std::string_view text, unsigned base) {
    const NumberText number = ReadNumberText(text, base);
    if (!number.complete) return std::nullopt;
    const int64_t magnitude = number.overflow ? int64_t(1) << 32 : int64_t(number.magnitude);
    return number.negative ? -magnitude : magnitude;
}

bool IsFloatText(std::string_view text) {
    for (char c : text)
        if (!IsAsciiDigit(c) && c != '+' && c != '-' && c != '.' && c != 'e') return false;
    return true;
}

// The width in bits of the values a kind takes shown at a width: 1 for the
// bits of M and S, 0 for none.
int ValueBits(int32_t kind, int32_t width) {
    switch (kind) {
    case ValueTableKind::D:
    case ValueTableKind::T:
    case ValueTableKind::C16:
    case ValueTableKind::W:
        return width == ValueWidth::Bits16 ? 16 : width == ValueWidth::Bits32 ? 32 : 0;
    case ValueTableKind::C32:
        return 32;
    case ValueTableKind::M:
    case ValueTableKind::S:
        return 1;
    default:
        return 0;
    }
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

std::string WordValueText(uint32_t value, int32_t format) {
    if (format == ValueFormat::Decimal) return Format("%d", int32_t(int16_t(uint16_t(value & 0xFFFFu))));
    return ValueText(value, format);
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

bool ValueRangeOf(int32_t format, int32_t kind, int32_t width, int64_t& low, int64_t& high) {
    const int bits = ValueBits(kind, width);
    if (bits == 0) return false;
    // Decimal shows a value signed at its width, as the monitors do: the
    // range is the signed one, so every value has one decimal text.
    const bool signedRange = bits > 1 && format == ValueFormat::Decimal;
    high = (int64_t(1) << (signedRange ? bits - 1 : bits)) - 1;
    low = signedRange ? -(int64_t(1) << (bits - 1)) : 0;
    return true;
}

bool IsFloatValueInRange(double value) {
    return value >= -kFloatValueLimit && value <= kFloatValueLimit;
}

bool IsValueValid(std::string_view text, int32_t format, int32_t kind, int32_t width) {
    if (EndsWith(text, "\r\n")) text.remove_suffix(2);
    std::optional<int64_t> value = 0;
    switch (format) {
    case ValueFormat::Hex:
        if (text.size() > 8) return false;
        value = SignedValue(text, 16);
        break;
    case ValueFormat::Decimal:
        // At most ten characters, or a minus and ten digits.
        if (text.size() > (text.starts_with('-') ? 11u : 10u)) return false;
        value = SignedValue(text, 10);
        break;
    default:
        // The number is checked here; the range below sees 0.
        if (!IsFloatText(text) || !IsFloatValueInRange(std::strtod(std::string(text).c_str(), nullptr)))
            return false;
        break;
    }
    int64_t low = 0, high = 0;
    return value && ValueRangeOf(format, kind, width, low, high) && *value >= low && *value <= high;
}

} // namespace qv

#include "instructions/float/DecimalFloatMonitorText.h"

#include "core/element/ElementEnvironment.h"

#include <charconv>
#include <cmath>
#include <cstdint>

namespace qv {
namespace {

// Formats like "%.5e" or "%X", without the C library's locale.
template <typename T> std::string Chars(T value, auto... format) {
    char buffer[64];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, format...);
    return ec == std::errc() ? std::string(buffer, end) : std::string();
}

} // namespace

std::string DecimalFloatMonitorText(const std::string& operand) {
    const ElementEnvironment& env = Environment();
    if (!env.ShowsLiveValues()) return {};
    int32_t value = 0;
    // An unreadable operand (still "??", or no device) has no value to show,
    // rather than the zero the value happens to start at.
    if (!env.GetOperandValue(operand, value, 32)) return {};
    if (env.HexDisplay()) {
        std::string text = Chars(uint32_t(value), 16);
        for (char& c : text)
            if (c >= 'a') c = char(c - 32);
        return text;
    }
    const auto mantissa = int16_t(uint16_t(uint32_t(value) & 0xFFFF));
    const auto exponent = int16_t(uint16_t(uint32_t(value) >> 16));
    // A zero mantissa is zero whatever the exponent; the product would give
    // 0 * infinity for an exponent past the double range.
    const double real = mantissa == 0 ? 0.0 : mantissa * std::pow(10.0, exponent);
    return Chars(real, std::chars_format::scientific, 5);
}

} // namespace qv

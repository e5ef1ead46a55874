#include "core/statement/CanonicalOperandText.h"

#include "core/statement/StatementText.h"
#include "platform/ByteString.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <vector>

namespace qv {

namespace {

int HexDigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Numbers are read and printed independently of the process locale, whose
// decimal separator the GUI toolkit may have changed.
double ReadNumber(std::string_view text) {
    while (!text.empty() && IsAsciiSpace(text.front()))
        text.remove_prefix(1);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    return negative ? -value : value;
}

std::string PrintNumber(double value, std::chars_format format, int precision) {
    char buffer[400];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, format, precision);
    return std::string(buffer, result.ptr);
}

// The exponent form: "%.6e" with the mantissa's trailing zeros dropped (one
// digit kept after the point) and no letter e: 1.5e+03 -> 1.5+3.
std::string ExponentText(float v) {
    std::string printed = PrintNumber(double(v), std::chars_format::scientific, 6);
    size_t e = printed.find('e');
    if (e == std::string::npos) return printed; // inf, nan
    std::string mantissa = printed.substr(0, e);
    if (mantissa.find('.') != std::string::npos) {
        while (mantissa.back() == '0')
            mantissa.pop_back();
        if (mantissa.back() == '.') mantissa.push_back('0');
    }
    std::string_view exponent = std::string_view(printed).substr(e + 1);
    char sign = exponent.empty() || exponent[0] != '-' ? '+' : '-';
    if (!exponent.empty() && (exponent[0] == '+' || exponent[0] == '-')) exponent.remove_prefix(1);
    while (!exponent.empty() && exponent[0] == '0')
        exponent.remove_prefix(1);
    // An exponent of zero keeps one digit (E1.5+0), so the text stays a
    // well-formed number in every program kind and in decoded code.
    if (exponent.empty()) exponent = "0";
    return mantissa + sign + std::string(exponent);
}

// The decimal form with at most six significant digits.
std::string DecimalText(float v) {
    const double magnitude = std::fabs(double(v));
    int digits = magnitude < 1        ? 0
                 : magnitude < 10     ? 1
                 : magnitude < 100    ? 2
                 : magnitude < 1000   ? 3
                 : magnitude < 10000  ? 4
                 : magnitude < 100000 ? 5
                                      : 6;
    if (magnitude >= 1000000) { // round at the seventh significant digit
        int k = int(std::floor(std::log10(magnitude)));
        double step = 5 * std::pow(10.0, k - 6);
        v = float(v < 0 ? double(v) - step : double(v) + step);
    }
    // "%<digits>.<6 - digits>f": the width never pads, as the number has at
    // least that many integer digits.
    std::string text = PrintNumber(double(v), std::chars_format::fixed, 6 - digits);

    size_t point = text.find('.');
    int significant = 0;
    bool started = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (!IsAsciiDigit(c)) continue;
        if (!started && c == '0') continue;
        started = true;
        if (++significant <= 6) continue;
        if (point == std::string::npos || i < point) {
            text[i] = '0';
        } else {
            text.resize(i);
            break;
        }
    }
    if (text.find('.') != std::string::npos) {
        while (text.back() == '0')
            text.pop_back();
        if (text.back() == '.') text.pop_back();
    }
    return text;
}

std::string CanonicalToken(const std::string& token, const OperandTextStyle& style) {
    const char letter = token[0];
    const std::string_view rest = std::string_view(token).substr(1);
    switch (letter) {
    case 'E':
        return CanonicalFloatConstant(token);
    case 'H': {
        std::string digits(rest);
        size_t zeros = 0;
        while (zeros + 1 < digits.size() && digits[zeros] == '0')
            ++zeros;
        digits.erase(0, zeros);
        if (digits.empty()) digits = "0";
        if (digits[0] == 'V' || digits[0] == 'Z') digits.insert(0, "0");
        return "H" + digits;
    }
    case 'I': {
        if (style.keepInterruptLetter && !rest.empty() && rest[0] >= 'A' && rest[0] <= 'D')
            return Format("I%c%d", rest[0], AtoI(rest.substr(1)));
        uint64_t value = 0;
        for (char c : rest) {
            int d = HexDigitValue(c);
            if (d < 0) break;
            value = std::min<uint64_t>(value * 16 + uint64_t(d), 0xFFFFFFFFu);
        }
        return Format("I%03X", unsigned(value));
    }
    case 'X':
    case 'Y':
        return Format("%c%.3d", letter, AtoI(rest));
    default:
        return Format("%c%d", letter, AtoI(rest));
    }
}

} // namespace

namespace {

// A sign at the third character or later starts the exponent; the one right
// after E is the number's own.
size_t ExponentSign(std::string_view token) {
    return token.size() > 2 ? token.find_first_of("+-", 2) : std::string_view::npos;
}

} // namespace

float FloatConstantValue(std::string_view token) {
    const size_t sign = ExponentSign(token);
    if (sign == std::string_view::npos)
        return float(ReadNumber(token.substr(std::min<size_t>(1, token.size()))));
    return float(ReadNumber(token.substr(1, sign - 1)) * std::pow(10.0, AtoI(token.substr(sign))));
}

std::string CanonicalFloatConstant(std::string_view token) {
    const float value = FloatConstantValue(token);
    if (!std::isfinite(value)) return std::string(token);
    return "E" + (ExponentSign(token) != std::string_view::npos ? ExponentText(value) : DecimalText(value));
}

std::string CanonicalOperandText(std::string_view text, const OperandTextStyle& style) {
    std::vector<std::string> tokens;
    const std::string word = ToUpper(Trim(text));
    if (style.interruptWordWhole && word.size() >= 2 && word[0] == 'I' && word.find(' ') == std::string::npos)
        tokens.push_back(word);
    else
        ParseOperandList(text, tokens);
    std::string result;
    for (const std::string& token : tokens)
        if (!token.empty()) result += CanonicalToken(token, style);
    return result;
}

} // namespace qv

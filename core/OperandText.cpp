// Canonical operand texts: device numbers without leading zeros, X and Y
// with three digits, hexadecimal constants without leading zeros, interrupt
// pointers in three hexadecimal digits and floating-point constants cut to
// six significant digits.
#include "core/OperandText.h"

#include "core/StatementText.h"
#include "platform/ByteString.h"

#include <cmath>
#include <cstdlib>
#include <vector>

namespace qv {

namespace {

// The exponent form of a float: "%.6e" with the mantissa cut after its last
// non-zero digit (one decimal kept) and the exponent without leading zeros:
// E1.5+3. An exponent of zero is written "+0" in the ladder form (a bare
// sign in the FBD form).
std::string ExponentForm(double value, OperandTextForm form) {
    const std::string text = Format("%.6e", value);
    const size_t e = text.find('e');
    std::string mantissa = text.substr(0, e);
    const size_t point = mantissa.find('.');
    const size_t last = mantissa.find_last_not_of('0');
    if (point != std::string::npos) mantissa.resize(std::max(last + 1, point + 2));
    const std::string exponent = text.substr(e + 1);
    std::string digits = exponent.substr(1);
    const size_t nonZero = digits.find_first_not_of('0');
    if (nonZero != std::string::npos)
        digits = digits.substr(nonZero);
    else
        digits = form == OperandTextForm::Ladder ? "0" : "";
    return mantissa + exponent[0] + digits;
}

// Integer digits the fixed form prints for a value below a million in magnitude.
int IntegerDigits(double magnitude) {
    return magnitude >= 100000  ? 6
           : magnitude >= 10000 ? 5
           : magnitude >= 1000  ? 4
           : magnitude >= 100   ? 3
           : magnitude >= 10    ? 2
           : magnitude >= 1     ? 1
                                : 0;
}

// Six significant digits in fixed notation without trailing zeros.
std::string FixedForm(double v) {
    int q = 6;
    if (std::fabs(v) < 1000000) {
        q = IntegerDigits(std::fabs(v));
    } else {
        // Half a unit of the sixth significant digit rounds the value.
        const double half = 5 * std::pow(10.0, int(std::log10(std::fabs(v))) - 6);
        v = v > 0 ? v + half : v - half;
    }
    const std::string format = "%" + Format("%d.%df", q, 6 - q);
    std::string text = Format(format.c_str(), v);

    int significant = 0;
    bool afterPoint = false;
    for (size_t i = text[0] == '-' ? 1 : 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '.') {
            afterPoint = true;
            continue;
        }
        if (!IsAsciiDigit(c) || (significant == 0 && c == '0')) continue;
        if (++significant <= 6) continue;
        if (!afterPoint) {
            text[i] = '0';
        } else {
            text.resize(i);
            break;
        }
    }
    if (text.find('.') != std::string::npos) {
        while (!text.empty() && text.back() == '0')
            text.pop_back();
        if (!text.empty() && text.back() == '.') text.pop_back();
    }
    return text;
}

// An E token: mantissa, sign and exponent when a sign stands at its third
// character or later (E1.5+3), else a plain number. A value that is no
// finite 32-bit float keeps the token as written.
std::string NormalizeFloat(const std::string& token, OperandTextForm form) {
    const size_t sign = token.find_first_of("+-", 2);
    const bool exponentForm = sign != std::string::npos;
    const std::string number =
        exponentForm ? token.substr(1, sign - 1) + "e" + token.substr(sign) : token.substr(1);
    const float value = float(std::strtod(number.c_str(), nullptr));
    if (!std::isfinite(value)) return token;
    return "E" + (exponentForm ? ExponentForm(value, form) : FixedForm(value));
}

std::string NormalizeInterrupt(const std::string& rest, OperandTextForm form) {
    // An interrupt pointer with its input letter (IA1) is no hexadecimal number.
    if (form == OperandTextForm::Ladder && !rest.empty() && rest[0] >= 'A' && rest[0] <= 'D')
        return Format("I%c%d", rest[0], AtoI(rest.substr(1)));
    std::string hex = Format("%X", unsigned(std::strtoul(rest.c_str(), nullptr, 16)));
    while (hex.size() < 3)
        hex = "0" + hex;
    return "I" + hex;
}

std::string NormalizeToken(const std::string& token, OperandTextForm form) {
    const char first = token[0];
    const std::string rest = token.substr(1);
    switch (first) {
    case 'X':
    case 'Y':
        return Format("%c%.3d", first, AtoI(rest));
    case 'H': {
        std::string digits = rest;
        while (digits.size() > 1 && digits[0] == '0')
            digits.erase(0, 1);
        if (!digits.empty() && (digits[0] == 'V' || digits[0] == 'Z')) digits = "0" + digits;
        if (digits.empty()) digits = "0";
        return "H" + digits;
    }
    case 'I':
        return NormalizeInterrupt(rest, form);
    case 'E':
        return NormalizeFloat(token, form);
    default:
        return Format("%c%d", first, AtoI(rest));
    }
}

std::string NormalizeOperand(const std::string& text, OperandTextForm form) {
    std::vector<std::string> tokens;
    const std::string word = ToUpper(Trim(text));
    if (form == OperandTextForm::Fbd && word.size() >= 2 && word[0] == 'I' &&
        word.find(' ') == std::string::npos)
        tokens.push_back(word);
    else
        ParseOperandList(text, tokens);
    std::string result;
    for (const std::string& token : tokens)
        if (!token.empty()) result += NormalizeToken(token, form);
    return result;
}

std::string NormalizeStatement(const std::string& text, OperandTextForm form) {
    const std::string line = ToUpper(Trim(text));
    const size_t blank = line.find(' ');
    std::string collected = " ";
    size_t pos = blank;
    while (pos != std::string::npos && pos < line.size()) {
        while (pos < line.size() && line[pos] == ' ')
            ++pos;
        if (pos >= line.size()) break;
        size_t end = line.find(' ', pos);
        if (end == std::string::npos) end = line.size();
        collected += NormalizeOperand(line.substr(pos, end - pos), form) + " ";
        pos = end;
    }
    return Trim(line.substr(0, blank) + collected);
}

} // namespace

std::string NormalizeOperandText(const std::string& text, int32_t lineKind, OperandTextForm form) {
    switch (lineKind) {
    case 0:
        return NormalizeOperand(text, form);
    case 1:
        return NormalizeStatement(text, form);
    case 2:
        return ";" + text;
    case 3:
        return "<" + text;
    case 4:
        return "*" + text;
    default:
        return {};
    }
}

bool CheckDeviceText(const std::string& typed) {
    const std::string text = ToUpper(typed);
    if (text.size() < 2) return false;
    for (size_t i = 1; i < text.size(); ++i) {
        const char c = text[i];
        if (IsAsciiDigit(c)) continue;
        if (i == 1 && text[0] == 'I' && c >= 'A' && c <= 'D') continue;
        return false;
    }
    if ((text[0] == 'X' || text[0] == 'Y') && text.find_first_of("89", 1) != std::string::npos) return false;
    std::vector<std::string> tokens;
    ParseOperandList(text, tokens);
    // Constants (K, and H and E with only decimal digits) name no device.
    for (const std::string& token : tokens)
        if (token[0] != 'K' && token[0] != 'H' && token[0] != 'E') return true;
    return false;
}

} // namespace qv

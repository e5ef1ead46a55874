// The canonical text of an operand or statement as the FBD editor stores and
// compares it: device numbers without leading zeros, X and Y with three
// digits, hexadecimal constants without leading zeros, interrupt labels with
// three hexadecimal digits and floating-point constants cut to six
// significant digits.
#include "core/StatementText.h"
#include "editors/fbd/CFBDProgram.h"
#include "platform/ByteString.h"

#include <cmath>
#include <cstdlib>

namespace qv {
namespace {

// "%.6e" of the value, cut to its significant mantissa (at least one
// decimal) and an exponent without leading zeros (E1.5+3, E1.5+).
std::string ExponentForm(double value) {
    std::string text = Format("%.6e", value);
    size_t e = text.find('e');
    std::string mantissa = text.substr(0, e);
    std::string exponent = text.substr(e + 1);
    size_t point = mantissa.find('.');
    size_t last = mantissa.find_last_not_of('0');
    mantissa.resize(std::max(last + 1, point + 2));
    std::string digits = exponent.substr(1);
    size_t nonZero = digits.find_first_not_of('0');
    digits = nonZero == std::string::npos ? "" : digits.substr(nonZero);
    return mantissa + exponent[0] + digits;
}

// Six significant digits in fixed notation without trailing zeros.
std::string FixedForm(double v) {
    int q = 0;
    if (v > 0 && v < 1000000) {
        q = v >= 100000 ? 6 : v >= 10000 ? 5 : v >= 1000 ? 4 : v >= 100 ? 3 : v >= 10 ? 2 : v >= 1 ? 1 : 0;
    } else if (v > -1000000 && v <= 0) {
        q = v <= -100000  ? 6
            : v <= -10000 ? 5
            : v <= -1000  ? 4
            : v <= -100   ? 3
            : v <= -10    ? 2
            : v <= -1     ? 1
                          : 0;
    } else {
        // Half a unit of the sixth significant digit rounds the value.
        int k = int(std::log10(std::fabs(v))) - 6;
        double half = 5 * std::pow(10.0, k);
        v = v >= 1000000 ? v + half : v - half;
        q = 6;
    }
    std::string format = "%" + std::to_string(q) + "." + std::to_string(6 - q) + "f";
    std::string text = Format(format.c_str(), v);

    int significant = 0;
    bool afterPoint = false;
    for (size_t i = text[0] == '-' ? 1 : 0; i < text.size(); ++i) {
        char c = text[i];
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
            if (!text.empty() && text.back() == '.') text.pop_back();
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

std::string NormalizeFloat(const std::string& token) {
    size_t sign = token.find_first_of("+-", 2);
    if (sign != std::string::npos) {
        std::string number = token.substr(1, sign - 1) + "e" + token.substr(sign);
        return "E" + ExponentForm(double(float(std::strtod(number.c_str(), nullptr))));
    }
    return "E" + FixedForm(double(float(std::strtod(token.c_str() + 1, nullptr))));
}

std::string NormalizeToken(const std::string& token) {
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
    case 'I': {
        std::string hex = Format("%X", unsigned(std::strtoul(rest.c_str(), nullptr, 16)));
        while (hex.size() < 3)
            hex = "0" + hex;
        return "I" + hex;
    }
    case 'E':
        return NormalizeFloat(token);
    default:
        return Format("%c%d", first, AtoI(rest));
    }
}

std::string NormalizeOperand(const std::string& text) {
    std::vector<std::string> tokens;
    // An interrupt label keeps its hexadecimal digits (I1A), which the
    // operand split would cut off as an index letter.
    const std::string word = ToUpper(Trim(text));
    if (word.size() >= 2 && word[0] == 'I' && word.find(' ') == std::string::npos)
        tokens.push_back(word);
    else
        ParseOperandList(text, tokens);
    std::string result;
    for (const std::string& token : tokens)
        if (!token.empty()) result += NormalizeToken(token);
    return result;
}

} // namespace

std::string CFBDProgram::NormalizeOperandText(const std::string& text, int32_t mode) {
    switch (mode) {
    case 0:
        return NormalizeOperand(text);
    case 1: {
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
            collected += NormalizeOperand(line.substr(pos, end - pos)) + " ";
            pos = end;
        }
        return Trim(line.substr(0, blank) + collected);
    }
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

} // namespace qv

/*
 * Turns a raw 32-bit device value into the short text a ladder cell shows, in decimal, hexadecimal
 * or floating-point form. CoilValueText and OperandValueText are the entry points: each picks a
 * width or number form from the device text, the mode and the cell's place, then hands the value
 * to the shared formatters. Hexadecimal 16-bit results pass through LastFourDigits afterwards,
 * since the formatter returns them sign-extended. No state is kept between calls.
 */
#include "editors/ladder/LadderValueText.h"

#include "platform/ByteString.h"

#include <bit>

namespace qv {

namespace {

// The decimal number after the first letter, up to the first non-digit; -1
// without a digit.
int32_t NumberAfterLetter(std::string_view text) {
    if (text.size() < 2 || !IsAsciiDigit(text[1])) return -1;
    int64_t n = 0;
    for (size_t i = 1; i < text.size() && IsAsciiDigit(text[i]); ++i) {
        n = n * 10 + (text[i] - '0');
        // Stops while n still fits in 64 bits, so a very long run of digits answers INT32_MAX
        // instead of wrapping to a small number.
        if (n > INT32_MAX) return INT32_MAX;
    }
    return int32_t(n);
}

bool OneOf(std::string_view s, std::initializer_list<std::string_view> list) {
    for (std::string_view item : list)
        if (s == item) return true;
    return false;
}

// A negative 16-bit number in hexadecimal reads as its low four digits.
std::string LastFourDigits(std::string text) {
    return text.size() > 4 ? text.substr(text.size() - 4) : text;
}

} // namespace

std::string Format32BitValue(int32_t value, bool hex) {
    return hex ? Format("%x", uint32_t(value)) : Format("%d", value);
}

std::string Format16BitValue(int32_t value, bool hex) {
    // Keeps the low 16 bits and extends their sign: 65535 becomes -1 and 40000 becomes -25536.
    const int32_t low = int16_t(uint16_t(uint32_t(value) & 0xFFFFu));
    return hex ? Format("%x", uint32_t(low)) : Format("%d", low);
}

std::string FormatFloatValue(float value) {
    std::string text = Format("%.5e", double(value));
    const size_t point = text.find('.');
    // Cuts the digits without rounding again: 1.23456e+00 becomes 1.234e+00, where "%.3e" would
    // give 1.235e+00. Text without a point, such as inf, passes unchanged.
    if (point != std::string::npos && point + 5 < text.size()) text.erase(point + 4, 2);
    return text;
}

std::string CoilValueText(std::string_view coilText, int32_t value, bool hex) {
    if (!coilText.empty() && coilText.front() == 'C') {
        const int32_t number = NumberAfterLetter(coilText);
        if (number >= 200 && number <= 511) return Format32BitValue(value, hex);
    }
    std::string text = Format16BitValue(value, hex);
    return hex ? LastFourDigits(text) : text;
}

std::string OperandValueText(std::string_view operand, int32_t value, LadderOperandCell cell,
                             const LadderValueMode& mode) {
    std::string text;
    bool sixteen = false;
    auto rule16 = [&] {
        text = Format16BitValue(value, mode.hex);
        sixteen = true;
    };
    const std::string_view mnemonic = mode.boxMnemonic;
    if (mode.floating) {
        // The conversion cases must come before the bit cast below, which would show the integer
        // 100 as 1.401e-43.
        if (cell == LadderOperandCell::BoxOperand && OneOf(mnemonic, {"FLT", "FLTP"}))
            rule16();
        else if (cell == LadderOperandCell::BoxOperand && OneOf(mnemonic, {"DFLT", "DFLTP"}))
            text = Format32BitValue(value, mode.hex);
        else if (cell == LadderOperandCell::BoxEnd && OneOf(mnemonic, {"INT", "INTP"}))
            rule16();
        else if (cell == LadderOperandCell::BoxEnd && OneOf(mnemonic, {"DINT", "DINTP"}))
            text = Format32BitValue(value, mode.hex);
        else if (cell == LadderOperandCell::BoxOperand && !operand.empty() &&
                 (operand.front() == 'K' || operand.front() == 'H') &&
                 operand.find('Z') != std::string_view::npos)
            text = FormatFloatValue(float(value)); // an indexed constant holds an integer
        else
            text = FormatFloatValue(std::bit_cast<float>(value));
    } else if (mode.wide) {
        text = Format32BitValue(value, mode.hex);
    } else if (!operand.empty() && operand.front() == 'C' && NumberAfterLetter(operand) >= 200) {
        text = Format32BitValue(value, mode.hex);
    } else {
        rule16();
    }
    // This replaces whatever was formatted above, in float and hexadecimal mode too. Just the
    // exact value 1 reads as ON; 2 or -1 reads as OFF.
    if (!operand.empty() && std::string_view("MSXY").find(operand.front()) != std::string_view::npos)
        text = value == 1 ? "ON" : "OFF";
    // Here -1 arrives as ffffffff and leaves as ffff.
    if (mode.hex && !mode.floating && !mode.wide && sixteen) text = LastFourDigits(text);
    return text;
}

} // namespace qv

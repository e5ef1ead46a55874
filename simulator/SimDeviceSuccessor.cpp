/*
 * Finds the operand that follows a given one, working on its text alone. An index suffix is cut
 * off, the number behind the letter is stepped in that letter's radix, and the suffix is put back
 * unchanged, so D10Z1 becomes D11Z1.
 */
#include "simulator/CSimCpu.h"

#include <cstdio>

namespace qv {

namespace {

std::string FormatDeviceNumber(int64_t n, bool octal, bool padded) {
    char buffer[32];
    if (octal)
        std::snprintf(buffer, sizeof buffer, padded ? "%03llo" : "%llo", static_cast<unsigned long long>(n));
    else
        std::snprintf(buffer, sizeof buffer, "%lld", static_cast<long long>(n));
    return buffer;
}

} // namespace

std::string CSimCpu::NextDevice(std::string_view operand) {
    std::string_view base = operand;
    std::string_view suffix;
    // An index register named alone (V0, Z3) steps to the next register.
    const bool indexRegister = !operand.empty() && (operand[0] == 'V' || operand[0] == 'Z');
    if (!indexRegister) {
        size_t cut = operand.find('Z');
        if (cut == std::string_view::npos) cut = operand.find('V');
        if (cut != std::string_view::npos) base = operand.substr(0, cut), suffix = operand.substr(cut);
    }
    if (base.empty()) return std::string(operand);

    if (base[0] == 'K' && base.size() >= 3) {
        const int32_t digits = base[1] - '0';
        const char letter = base[2];
        const bool octal = letter == 'X' || letter == 'Y';
        const int64_t first = uint32_t(SimParseNumber(base.substr(3), octal ? 8 : 10));
        // A bit group steps over all of its own bits, four for each digit: K4M0 gives K4M16, and
        // K2X10 starts at octal 10, which is 8, and gives K2X20 for 16.
        return std::string("K") + base[1] + letter + FormatDeviceNumber(first + 4 * digits, octal, false) +
               std::string(suffix);
    }
    const char letter = base[0];
    const bool octal = letter == 'X' || letter == 'Y';
    const int64_t n = uint32_t(SimParseNumber(base.substr(1), octal ? 8 : 10));
    // X and Y are written in octal with at least three digits, so X7 is followed by X010.
    return std::string(1, letter) + FormatDeviceNumber(n + 1, octal, octal) + std::string(suffix);
}

} // namespace qv

#include "wizards/PidOperandRules.h"

#include "platform/ByteString.h"

namespace qv::wizards {

namespace {

// The decimal value of the digits, or -1 when there are none or another
// character; saturates above every limit here.
long long PidDigitsValue(const std::string& digits) {
    if (digits.empty()) return -1;
    long long value = 0;
    for (char c : digits) {
        if (!IsAsciiDigit(c)) return -1;
        if (value < 100000) value = value * 10 + (c - '0');
    }
    return value;
}

} // namespace

bool IsPidDataRegister(const std::string& operand) {
    if (operand.size() < 2 || (operand[0] != 'D' && operand[0] != 'd')) return false;
    const long long n = PidDigitsValue(operand.substr(1));
    return n >= 0 && n <= kLastPidRegister;
}

bool OffsetPidOperand(const std::string& operand, int n, std::string& out) {
    if (operand.empty()) return false;
    const long long number = PidDigitsValue(operand.substr(1));
    if (number < 0) return false;
    const long long result = number + n;
    if (result < 0 || result > kLastPidRegister) return false;
    out = operand.substr(0, 1) + std::to_string(result);
    return true;
}

int PidConditionNumberRefusal(int letter, const std::string& text, int& limit) {
    if (letter == PidLetterX || letter == PidLetterY) {
        if (text.empty() || text.size() > 3) return 62850;
        int value = 0;
        for (char c : text) {
            if (c < '0' || c > '7') return 62850;
            value = value * 8 + (c - '0');
        }
        return value > 0377 ? 62850 : 0;
    }
    limit = letter == PidLetterM ? 7679 : 4095;
    // An emptied M or S number may stand while the user retypes it.
    if (text.empty()) return 0;
    const long long value = PidDigitsValue(text);
    return value < 0 || value > limit ? 62851 : 0;
}

} // namespace qv::wizards

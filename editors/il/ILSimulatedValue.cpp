#include "editors/il/ILSimulatedValue.h"

#include "core/statement/StatementText.h"
#include "editors/ladder/LadderOnlineHooks.h"
#include "platform/ByteString.h"

#include <string_view>

namespace qv {

namespace {

constexpr int32_t kBit = 0;
constexpr int32_t kGroup = 1;
constexpr int32_t kWord = 16;
constexpr int32_t kDouble = 32;

// The number at 'at' in base 8 or 10, up to the first character that is no
// digit of the base; false without a digit or past the int32 range.
bool ParseNumber(std::string_view s, size_t& at, int base, int32_t& number) {
    const size_t start = at;
    int64_t n = 0;
    while (at < s.size() && IsAsciiDigit(s[at]) && s[at] - '0' < base) {
        n = n * base + (s[at] - '0');
        if (n > INT32_MAX) return false;
        ++at;
    }
    number = int32_t(n);
    return at > start;
}

int BaseOf(char letter) {
    return letter == 'X' || letter == 'Y' ? 8 : 10;
}

bool IsBitDevice(char letter) {
    return std::string_view("XYMSTC").find(letter) != std::string_view::npos;
}

bool IsWordDevice(char letter) {
    return std::string_view("DZVW").find(letter) != std::string_view::npos;
}

// A letter and its number filling the text from 'at' to 'end'.
bool ParseDevice(std::string_view s, size_t& at, char& letter, int32_t& number) {
    if (at >= s.size()) return false;
    letter = s[at++];
    return ParseNumber(s, at, BaseOf(letter), number);
}

// A timer's or counter's current value: 32 bits for counters from C200.
int32_t ValueWidth(char letter, int32_t number) {
    return letter == 'C' && number >= 200 ? kDouble : kWord;
}

// "K" + digit count + bit device + number, from 'at'; the group text and the
// position after it.
bool ParseGroup(std::string_view s, size_t& at, std::string& group) {
    const size_t start = at;
    if (at >= s.size() || s[at] != 'K') return false;
    ++at;
    int32_t count = 0;
    if (!ParseNumber(s, at, 10, count)) return false;
    char letter = 0;
    int32_t first = 0;
    if (at >= s.size() || std::string_view("XYMS").find(s[at]) == std::string_view::npos) return false;
    if (!ParseDevice(s, at, letter, first)) return false;
    group = std::string(s.substr(start, at - start));
    return true;
}

// An index register and its number from 'at' to the end of the text.
bool ParseIndexRegister(std::string_view s, size_t at, char& reg, int32_t& number) {
    if (at >= s.size() || (s[at] != 'V' && s[at] != 'Z')) return false;
    reg = s[at++];
    return ParseNumber(s, at, 10, number) && at == s.size();
}

} // namespace

bool ReadSimulatedValue(const SimulationImageReader& image, const std::string& watchText, int32_t& value,
                        bool wide) {
    const std::string_view w = watchText;
    if (w.size() <= 1) return false;
    const char prefix = w[0] == '#' || w[0] == ';' ? w[0] : 0;
    size_t at = prefix ? 1 : 0;
    int32_t read = 0;

    if (w[at] == 'K') {
        // A bit group, plain or indexed; a "#" only tells its width.
        if (prefix == ';') return false;
        std::string group;
        if (!ParseGroup(w, at, group)) return false;
        int32_t offset = 0;
        if (at < w.size()) {
            char reg = 0;
            int32_t regNumber = 0;
            if (!ParseIndexRegister(w, at, reg, regNumber)) return false;
            const int32_t regWidth = reg == 'Z' && wide ? kDouble : kWord;
            if (!image.GetSimDeviceValue(std::string(1, reg), regNumber, offset, regWidth)) return false;
        }
        if (!image.GetSimDeviceValue(group, offset, read, kGroup)) return false;
        value = read;
        return true;
    }

    char letter = 0;
    int32_t number = 0;
    if (!ParseDevice(w, at, letter, number)) return false;
    if (!IsBitDevice(letter) && !IsWordDevice(letter)) return false;
    if (at < w.size()) {
        // An indexed device: the register's value moves the device number.
        char reg = 0;
        int32_t regNumber = 0, offset = 0;
        if (!ParseIndexRegister(w, at, reg, regNumber)) return false;
        if (!image.GetSimDeviceValue(std::string(1, reg), regNumber, offset, prefix == '#' ? kDouble : kWord))
            return false;
        number = int32_t(int64_t(number) + offset);
        if (number < 0) return false;
    }
    int32_t width = kWord;
    if (prefix == '#')
        width = kDouble;
    else if (prefix == ';')
        width = ValueWidth(letter, number);
    else if (IsBitDevice(letter))
        width = kBit;
    if (!image.GetSimDeviceValue(std::string(1, letter), number, read, width)) return false;
    value = read;
    return true;
}

} // namespace qv

/*
 * Decides whether an operand text suits an operand kind and a set of allowed device letters.
 * IsOperandOfKind first judges the form by the number and place of the letters, in a switch over
 * the kind. A text that passes then goes through the range checks for bit groups, decimal
 * constants or hex constants, chosen by its first letters. Kinds 16 and 17 take 16-bit constants,
 * 32 and 33 take 32-bit ones.
 */
#include "editors/ladder/OperandKindCheck.h"

#include "platform/ByteString.h"

#include <cstdlib>
#include <string>

namespace qv {

namespace {

// The test against this is >=, so the longest accepted text has 14 characters.
constexpr size_t kMaxOperandLength = 15;

bool OperandKindCheckIsBitLetter(char c) {
    return c == 'X' || c == 'Y' || c == 'M' || c == 'S';
}
bool IsWideKind(int32_t kind) {
    return kind == 32 || kind == 33;
}

// Positions of the device letters after the first character.
std::string::size_type NextLetter(std::string_view text, size_t from) {
    for (size_t i = from; i < text.size(); ++i)
        if (IsOperandLetterAt(text, i)) return i;
    return std::string::npos;
}

long long DigitsValue(std::string_view digits, int base) {
    // strtoll needs a terminated string, hence the copy. It stops at the first character that is
    // no digit of the base and gives 0 when there is none.
    return std::strtoll(std::string(digits).c_str(), nullptr, base);
}

// K, group count n, bit device, first bit number: the n groups of 4 bits
// must stay inside the device's range.
bool BitGroupFits(std::string_view text, int32_t kind) {
    const size_t letter = NextLetter(text, 1);
    if (letter == std::string::npos) return true;
    const long long groups = DigitsValue(text.substr(1, letter - 1), 10);
    // Each group is 4 bits, so 8 groups fill 32 bits and 4 fill 16.
    if (groups < 1 || groups > (IsWideKind(kind) ? 8 : 4)) return false;
    const char device = text[letter];
    // The bit number ends at an index letter, so K4M0Z1 is checked as K4M0.
    const size_t end = NextLetter(text, letter + 1);
    const std::string_view number =
        text.substr(letter + 1, end == std::string::npos ? std::string::npos : end - letter - 1);
    const bool octal = device == 'X' || device == 'Y';
    // One past the last bit of the group, which is why the limits below are inclusive: K2X10 gives
    // octal 10, that is 8, plus 8, or 16. K4M7670 ends at 7686 and is refused by the gap in the M
    // range.
    const long long last = DigitsValue(number, octal ? 8 : 10) + 4 * groups;
    if (octal) return last <= 256;
    if (device == 'S') return last <= 4096;
    if (device == 'M') return !(last >= 7681 && last <= 7999) && last <= 8512;
    return true;
}

bool DecimalConstantFits(std::string_view text, int32_t kind) {
    const size_t end = NextLetter(text, 1);
    // Only the part before an index letter is the constant: K10Z0 is checked as 10.
    const std::string_view number = text.substr(1, end == std::string::npos ? std::string::npos : end - 1);
    bool anyDigit = false;
    for (char c : number)
        anyDigit = anyDigit || IsAsciiDigit(c);
    // At least one digit means number is not empty, so back() and number[0] below are valid.
    if (!anyDigit || !IsAsciiDigit(number.back())) return false;
    for (size_t i = 0; i < number.size(); ++i)
        if (!IsAsciiDigit(number[i]) && !(i == 0 && number[i] == '-')) return false;
    if (kind == 16 || kind == 17) {
        // Six characters are enough for -32768.
        if (number.size() > 6) return false;
        const long long value = DigitsValue(number, 10);
        return value >= -32768 && value <= 32767;
    }
    if (IsWideKind(kind)) {
        const bool negative = number[0] == '-';
        const std::string_view digits = negative ? number.substr(1) : number;
        if (digits.size() > 10) return false;
        const long long value = DigitsValue(digits, 10);
        // The magnitude is compared without its sign, so K-2147483648 fits while K2147483648 does
        // not.
        if (negative) return value <= 2147483648LL;
        if (digits.size() == 10 && digits[0] > '2') return false;
        return value < 2147483648LL;
    }
    return true;
}

bool HexConstantFits(std::string_view text, int32_t kind) {
    if (text.size() < 2) return false;
    size_t digits = 0;
    // Counting stops at the first character that is no hex digit, so an index after the constant
    // is not counted: H1234Z0 has 4 digits.
    for (size_t i = 1; i < text.size() && IsHexDigit(text[i]); ++i)
        ++digits;
    if (kind == 16 || kind == 17) return digits <= 4;
    if (IsWideKind(kind)) return digits <= 8;
    return true;
}

} // namespace

bool IsOperandLetterAt(std::string_view text, size_t pos) {
    const char c = text[pos];
    if (!IsAsciiAlpha(c)) return false;
    // In a hex constant A to F are digits, so H1FZ0 has two letters, H and Z. pos must lie inside
    // the text.
    if (!text.empty() && text[0] == 'H' && pos > 0) return ToUpper(std::string(1, c))[0] > 'F';
    return true;
}

int32_t CountOperandLetters(std::string_view text) {
    int32_t count = 0;
    for (size_t i = 0; i < text.size(); ++i)
        if (IsOperandLetterAt(text, i)) ++count;
    return count;
}

bool IsOperandOfKind(std::string_view text, std::string_view allowedDevices, int32_t kind) {
    if (text.empty() || text.size() >= kMaxOperandLength) return false;
    const auto allowed = [&](char c) {
        return IsAsciiAlpha(c) && allowedDevices.find(c) != std::string_view::npos;
    };
    const int32_t letters = CountOperandLetters(text);
    const char first = text[0];
    const size_t second = NextLetter(text, 1);
    const char secondLetter = second == std::string::npos ? '\0' : text[second];
    bool result = false;
    switch (kind) {
    case 0:
        if (letters == 1 || first == 'P') {
            result = allowed(first);
            // The number is read up to the first character that is no digit: P255 passes, P256
            // does not.
            if (DigitsValue(text.substr(1), 10) > 255) result = false;
        }
        break;
    case 1:
    case 2:
        if (letters == 1)
            result = allowed(first);
        else if (letters == 2)
            result = allowed(first) &&
                     (kind == 1 ? (secondLetter == 'V' || secondLetter == 'Z') : secondLetter == 'Z');
        break;
    case 3:
    case 4:
        result = letters == 1 && allowed(first);
        break;
    case 16:
    case 32: {
        // Bit devices are accepted here only inside a K group such as K4M0, never as the first
        // letter.
        if (OperandKindCheckIsBitLetter(first)) return false;
        if (first == 'H') {
            result = allowed('H');
            for (size_t i = 1; i < text.size(); ++i) {
                const char c = text[i];
                const bool ok = IsHexDigit(c) || c == 'Z' || (c == 'V' && kind == 16);
                if (!ok) result = false;
            }
        } else if (letters == 1) {
            result = allowed(first);
        } else if (letters == 2) {
            // Every letter needs a digit or sign after it, so KM0 and D0Z leave the switch with
            // result still false.
            if (IsAsciiAlpha(text[1]) || IsAsciiAlpha(text.back())) break;
            if (allowed(first)) {
                result = !(kind == 32 && secondLetter == 'V');
                // With K itself allowed, the second letter must be an index or an allowed device
                // too.
                if (first == 'K' && secondLetter != 'V' && secondLetter != 'Z' && !allowed(secondLetter))
                    result = false;
            } else {
                // A bit group can pass without K in the allowed set, as long as its bit device is
                // there.
                result = first == 'K' && OperandKindCheckIsBitLetter(secondLetter) && allowed(secondLetter);
            }
        } else if (letters == 3) {
            const size_t third = NextLetter(text, second + 1);
            const char index = text[third];
            // An indexed group needs something between its letters and after the last one: K4M0Z1
            // has them at 0, 2 and 4. V is refused as index for kind 32.
            result = first == 'K' && second > 1 && third > second + 1 && third + 1 < text.size() &&
                     OperandKindCheckIsBitLetter(secondLetter) && allowed(secondLetter) && (index == 'Z' || index == 'V') &&
                     !(kind == 32 && index == 'V');
        }
        break;
    }
    case 17:
    case 33:
        result = letters == 1 && allowed(first);
        break;
    case 18:
        if (!IsAsciiAlpha(first)) break;
        if (letters == 1)
            result = allowed(first);
        else if (letters == 2)
            result = allowed(first) && (secondLetter == 'V' || secondLetter == 'Z');
        break;
    case 19:
        // Any device passes here, but the K and H checks after the switch still apply.
        result = true;
        break;
    default:
        break;
    }
    if (!result) return false;
    if (first == 'K' && letters >= 2 && OperandKindCheckIsBitLetter(secondLetter) && !BitGroupFits(text, kind)) return false;
    // Bit groups are left out because the number after K is then a group count, already checked
    // above.
    if (first == 'K' && letters < 3 && !(letters == 2 && OperandKindCheckIsBitLetter(secondLetter)) &&
        !DecimalConstantFits(text, kind))
        return false;
    if (first == 'H' && !HexConstantFits(text, kind)) return false;
    return true;
}

} // namespace qv

/*
 * Turns an operand text into the key that names its value, and reads such a key back from the
 * simulation image. BuildMonitorKey walks the tokens of the text to the device, bit group or index
 * register that counts and puts "#" or ";" in front where needed. EvaluateSimKey sorts keys by the
 * number of letters in them and takes them apart with ParseNumber, so a change to the prefixes or
 * the order of the parts has to be made on both sides. PreviousSimBit works on the device text
 * itself, without a key.
 */
#include "editors/ladder/LadderMonitorKey.h"

#include "core/statement/StatementText.h"
#include "editors/ladder/LadderOnlineHooks.h"
#include "platform/ByteString.h"

#include <vector>

namespace qv {

namespace {

bool StartsWithAny(std::string_view s, std::string_view letters) {
    return !s.empty() && letters.find(s.front()) != std::string_view::npos;
}

bool IsIndexToken(std::string_view s) {
    return StartsWithAny(s, "VZ");
}

bool IsContactKind(int32_t kind) {
    return kind >= 3 && kind <= 6;
}

// The number after the device letter at 'at', in base 8 or 10; false when
// no digit follows or the number runs past the digits of its base.
bool ParseNumber(std::string_view s, size_t at, int base, int32_t& number, size_t* end = nullptr) {
    size_t i = at;
    int64_t n = 0;
    while (i < s.size() && IsAsciiDigit(s[i])) {
        const int digit = s[i] - '0';
        // X18 fails here because 8 is no octal digit, while X17 gives 1 * 8 + 7 = 15.
        if (digit >= base) return false;
        n = n * base + digit;
        // Tested after each digit, so n stays far below the limit of 64 bits however long the text
        // is.
        if (n > INT32_MAX) return false;
        ++i;
    }
    if (i == at) return false;
    number = int32_t(n);
    // With end the caller goes on with what follows the number; without it, anything left over
    // makes the text invalid.
    if (end)
        *end = i;
    else if (i != s.size())
        return false;
    return true;
}

int BaseOf(char letter) {
    return letter == 'X' || letter == 'Y' ? 8 : 10;
}

bool IsBitLetter(char letter) {
    return letter == 'X' || letter == 'Y' || letter == 'M' || letter == 'S';
}

} // namespace

std::string BuildMonitorKey(std::string_view text, int32_t cellKind, bool wide) {
    std::vector<std::string> tokens;
    ParseOperandList(text, tokens);
    const size_t n = tokens.size();
    std::string key;
    size_t i = 0;
    // Past the last token this gives an empty view, which fails the letter tests, so looking ahead
    // needs no bounds check.
    auto next = [&](size_t k) { return k < n ? std::string_view(tokens[k]) : std::string_view(); };
    while (i < n) {
        const std::string& token = tokens[i];
        if (token.empty()) {
            ++i;
            continue;
        }
        // Each token replaces the key, so a constant that is passed over stays the key only when
        // nothing follows: tokens K10 and D5 give D5, K10 alone gives K10.
        key = token;
        const char letter = token.front();
        if (std::string_view("CDMSTWXY").find(letter) != std::string_view::npos) {
            if (IsIndexToken(next(i + 1))) {
                key += tokens[i + 1];
                if (wide)
                    key = "#" + key;
                else if (letter == 'T' || letter == 'C')
                    key = ";" + key;
            }
            break;
        }
        if (letter == 'H') {
            if (IsIndexToken(next(i + 1))) {
                key += tokens[i + 1];
                if (wide) key = "#" + key;
                break;
            }
            ++i;
            continue;
        }
        if (letter == 'I' || letter == 'P') {
            ++i;
            continue;
        }
        if (letter == 'K') {
            if (i + 1 >= n) break;
            // Before a bit device K is the count of a group, so K4 and M0 join to K4M0; otherwise
            // it is a constant, which counts only with an index behind it or as the last token.
            if (StartsWithAny(next(i + 1), "XYMS")) {
                key += tokens[i + 1];
                if (IsIndexToken(next(i + 2))) {
                    key += tokens[i + 2];
                    if (wide) key = "#" + key;
                    i += 3; // the walk goes on after the indexed group
                    continue;
                }
                break;
            }
            if (IsIndexToken(next(i + 1))) {
                key += tokens[i + 1];
                if (wide) key = "#" + key;
                break;
            }
            ++i;
            continue;
        }
        if (letter == 'V' || letter == 'Z') {
            if (wide) key = "#" + key;
        }
        break;
    }

    const bool hasV = key.find('V') != std::string::npos;
    const bool hasZ = key.find('Z') != std::string::npos;
    // Indexed keys got their prefix during the walk; the plain ones get it here. T5 becomes ;T5,
    // or #T5 when wide, but stays T5 in a contact cell, which shows the bit. A key that already
    // starts with "#" fails both tests and gets no second one.
    if (StartsWithAny(key, "TC") && !hasV && !hasZ && !IsContactKind(cellKind))
        key = (wide ? "#" : ";") + key;
    if (StartsWithAny(key, "DW") && wide && !(hasV && hasZ)) key = "#" + key;
    return key;
}

bool EvaluateSimKey(const std::string& key, bool wide, const SimulationImageReader& image, int32_t& value) {
    if (key.size() <= 1) return false;
    const int32_t letters = CountLetters(key);
    if (letters == 1) {
        size_t at = 0;
        int32_t mode = 0;
        if (key[0] == '#' || key[0] == ';') {
            mode = key[0] == '#' ? 32 : 16;
            at = 1;
        }
        const char letter = key[at];
        // Without a prefix the letter picks the mode: 0 reads a bit, which for T and C is the
        // contact state, and 16 reads a word.
        if (mode == 0) {
            if (std::string_view("XYMSTC").find(letter) != std::string_view::npos)
                mode = 0;
            else if (std::string_view("DVZW").find(letter) != std::string_view::npos)
                mode = 16;
            else
                return false;
        }
        int32_t number = 0;
        if (!ParseNumber(key, at + 1, BaseOf(letter), number)) return false;
        return image.GetSimDeviceValue(std::string(1, letter), number, value, mode);
    }
    if (letters == 2) {
        // The group is passed on as its whole text with number 0; parsing the count only checks
        // the form. A key with Z, such as K10Z0, is no group and is refused below because its
        // letter is K.
        if (key[0] == 'K' && key.find('Z') == std::string::npos && key.size() > 3) {
            size_t end = 0;
            int32_t count = 0;
            if (!ParseNumber(key, 1, 10, count, &end) || end >= key.size() || !IsBitLetter(key[end]))
                return false;
            return image.GetSimDeviceValue(key, 0, value, 1);
        }
        const bool prefixed = key[0] == '#';
        if (key[0] == ';') return false;
        const size_t at = prefixed ? 1 : 0;
        const char letter = key[at];
        if (!IsAsciiAlpha(letter) || letter == 'K' || letter == 'H') return false;
        size_t end = 0;
        int32_t number = 0;
        if (!ParseNumber(key, at + 1, BaseOf(letter), number, &end) || end >= key.size()) return false;
        const char reg = key[end];
        if (reg != 'V' && reg != 'Z') return false;
        if (prefixed && reg != 'Z') return false;
        int32_t regNumber = 0, offset = 0;
        if (!ParseNumber(key, end + 1, 10, regNumber)) return false;
        // The register is read first and its value moves the device number: D100Z2 with 5 in Z2
        // reads D105. The number is no longer octal by then, so X10Z0 with 1 in Z0 reads 8 + 1 =
        // 9.
        if (!image.GetSimDeviceValue(std::string(1, reg), regNumber, offset, prefixed ? 32 : 16))
            return false;
        const int32_t mode = IsBitLetter(letter) ? 0 : (prefixed ? 32 : 16);
        return image.GetSimDeviceValue(std::string(1, letter), int32_t(int64_t(number) + offset), value,
                                       mode);
    }
    if (letters == 3) {
        // K + count + bit device + index register; the wide form carries "#".
        const size_t at = key[0] == '#' ? 1 : 0;
        if (key[at] != 'K') return false;
        size_t end = 0;
        int32_t count = 0;
        if (!ParseNumber(key, at + 1, 10, count, &end) || end >= key.size() || !IsBitLetter(key[end]))
            return false;
        const size_t deviceAt = end;
        int32_t first = 0;
        // The first device number is parsed to check its digits and to find where the index
        // register begins; its value stays in the text.
        if (!ParseNumber(key, deviceAt + 1, BaseOf(key[deviceAt]), first, &end) || end >= key.size())
            return false;
        const char reg = key[end];
        if (reg != 'V' && reg != 'Z') return false;
        int32_t regNumber = 0, offset = 0;
        if (!ParseNumber(key, end + 1, 10, regNumber)) return false;
        // The register's width follows the wide argument here, not the "#" of the key, and V is
        // read with 16 bits in either case.
        const int32_t regMode = reg == 'Z' && wide ? 32 : 16;
        if (!image.GetSimDeviceValue(std::string(1, reg), regNumber, offset, regMode)) return false;
        // K4M0Z0 passes K4M0 as the device and the value of Z0 as the number; a leading "#" is cut
        // off.
        return image.GetSimDeviceValue(key.substr(at, end - at), offset, value, 1);
    }
    return false;
}

// The text is trimmed and upper-cased first, as it has not gone through BuildMonitorKey. A result
// of 0 means an unset bit as well as a failed read, so callers cannot tell the two apart.
int32_t PreviousSimBit(std::string_view text, const SimulationImageReader& image) {
    const std::string device = ToUpper(Trim(text));
    if (device.empty() || std::string_view("XYMSTC").find(device[0]) == std::string_view::npos) return 0;
    int32_t number = 0;
    size_t end = 0;
    if (!ParseNumber(device, 1, BaseOf(device[0]), number, &end)) return 0;
    int32_t value = 0;
    return image.GetPreviousScanBit(device[0], number, value) ? value : 0;
}

} // namespace qv

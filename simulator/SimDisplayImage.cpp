/*
 * Reads simulated values for views out of a display image, without changing it. ReadSimOperand
 * sorts an operand by the letters in its text, adds the index register if there is one, and hands
 * device and number to GetSimDeviceValue. That picks the bit, word, double-word or group reader by
 * width. A device that the run's ranges or the width do not admit makes the read fail with 0
 * instead of giving a substitute value.
 */
#include "simulator/SimDisplayImage.h"

#include "core/statement/StatementText.h"
#include "simulator/SimOperand.h"

#include <string>
#include <vector>

namespace qv {

namespace {

bool IsOctalDisplayLetter(char letter) {
    return letter == 'X' || letter == 'Y';
}

bool DisplayTextHas(std::string_view text, char c) {
    return text.find(c) != std::string_view::npos;
}

// The arithmetic is unsigned so that a high word with its top bit set wraps into a negative
// result: 1 and 2 give 65538, 65535 and 65535 give -1.
int32_t JoinDisplayWords(uint32_t high, uint32_t low) {
    return int32_t(high * 65536u + low);
}

bool DisplayBit(const SimDisplayImage& display, char letter, int64_t n, int32_t& value) {
    const std::vector<int32_t>* area = display.image.BitArea(letter);
    // The area lookup answers for the letter and the ranges for the number; both must agree before
    // the cell is indexed.
    if (!area || !display.ranges.IsBitDevice(letter, n)) return false;
    value = (*area)[size_t(n)];
    return true;
}

bool DisplayWord(const SimDisplayImage& display, char letter, int64_t n, int32_t& value) {
    const SimDeviceImage& im = display.image;
    const SimDeviceRanges& r = display.ranges;
    switch (letter) {
    case 'D':
        if (!r.IsD(n)) return false;
        value = im.d[size_t(n)];
        return true;
    case 'W':
        if (!r.IsW(n)) return false;
        value = im.w[size_t(n)];
        return true;
    case 'Z':
        if (!r.IsIndex(n)) return false;
        value = im.z[size_t(n)];
        return true;
    case 'V':
        if (!r.IsIndex(n)) return false;
        value = im.v[size_t(n)];
        return true;
    // At word width T is the timer's current value; its contact is what width 0 reads through
    // DisplayBit.
    case 'T':
        if (!r.IsT(n)) return false;
        value = im.tValue[size_t(n)];
        return true;
    case 'C':
        // 32-bit counters are refused at this width, because their value does not fit one word.
        if (!r.IsCounter16(n)) return false;
        value = im.cValue[size_t(n)];
        return true;
    // A pointer, like a constant below, has no cell: its value is its own number.
    case 'P':
        if (!r.IsPointer(n)) return false;
        value = int32_t(n);
        return true;
    case 'K':
    case 'H':
        value = int32_t(n);
        return true;
    default:
        return false;
    }
}

// Which 32-bit counter reads the table admits, by family.
bool DisplayCounter32Admitted(const SimDeviceRanges& r, int64_t n) {
    if (r.family == 0 || r.family == 1) return n >= 0 && n < 256;
    if (r.family == 2 || r.family == 3) return r.IsCounter16(n + 1) || (n >= 220 && n <= 255);
    return (n >= 0 && n + 1 <= r.c16Max) || (n >= 0 && n <= r.c32Max);
}

bool DisplayDoubleWord(const SimDisplayImage& display, char letter, int64_t n, int32_t& value) {
    const SimDeviceImage& im = display.image;
    const SimDeviceRanges& r = display.ranges;
    switch (letter) {
    case 'D':
        if (!r.IsD(n) || !r.IsD(n + 1)) return false;
        value = JoinDisplayWords(im.d[size_t(n + 1)], im.d[size_t(n)]);
        return true;
    case 'W':
        if (!r.IsW(n) || !r.IsW(n + 1)) return false;
        value = JoinDisplayWords(im.w[size_t(n + 1)], im.w[size_t(n)]);
        return true;
    case 'C':
        if (!DisplayCounter32Admitted(r, n) || n >= SimDeviceImage::kCounterCells) return false;
        // While the next number is still a 16-bit counter, two cells form the value, the lower
        // number being the low word. Otherwise the one cell holds all 32 bits. With c16Max 199,
        // C198 joins C199 and C198, but C199 is read alone.
        value = r.IsCounter16(n + 1)
                    ? JoinDisplayWords(uint32_t(im.cValue[size_t(n + 1)]), uint32_t(im.cValue[size_t(n)]))
                    : im.cValue[size_t(n)];
        return true;
    case 'T':
        if (!r.IsT(n) || !r.IsT(n + 1)) return false;
        value = JoinDisplayWords(im.tValue[size_t(n + 1)], im.tValue[size_t(n)]);
        return true;
    // The pair is Z as low word and V of the same number as high word: V2 = 1 and Z2 = 5 give
    // 65541. Z15 is admitted at 16 bits but not here.
    case 'Z':
        if (n < 0 || n >= 15) return false;
        value = JoinDisplayWords(im.v[size_t(n)], im.z[size_t(n)]);
        return true;
    case 'K':
    case 'H':
        value = int32_t(n);
        return true;
    default:
        return false;
    }
}

// Kk<bit device> moved by offset: 4k bits from the first one upward.
bool DisplayGroup(const SimDisplayImage& display, std::string_view text, int64_t offset, int32_t& value) {
    std::vector<std::string> tokens;
    ParseOperandList(text, tokens);
    if (tokens.size() != 2 || tokens[0].size() < 2 || tokens[0][0] != 'K' || tokens[1].empty()) return false;
    const int32_t digits = SimParseNumber(std::string_view(tokens[0]).substr(1), 10);
    if (digits < 1 || digits > 8) return false;
    const char letter = tokens[1][0];
    // The number is widened to 64 bits before the offset is added, so the sum cannot overflow.
    // K2X10 without an offset starts at octal 10 and covers cells 8 to 15.
    const int64_t first = int64_t(SimParseNumber(std::string_view(tokens[1]).substr(1),
                                                 IsOctalDisplayLetter(letter) ? 8 : 10)) +
                          offset;
    uint32_t sum = 0;
    for (int32_t i = 0; i < 4 * digits; ++i) {
        int32_t bit = 0;
        // One bit outside the ranges fails the whole group; no partial value is given.
        if (!DisplayBit(display, letter, first + i, bit)) return false;
        sum += uint32_t(bit) << i;
    }
    value = int32_t(sum);
    return true;
}

// The index register of an index token (Z1, V3): 32 bits for Z at width 32.
bool DisplayIndex(const SimDisplayImage& display, const std::string& token, int32_t width, int32_t& value) {
    if (token.size() < 2) return false;
    const char letter = token[0];
    // V serves as an index only below width 32, since at 32 bits it is already the high half of Z.
    if (letter != 'Z' && (width == 32 || letter != 'V')) return false;
    const int32_t n = SimParseNumber(std::string_view(token).substr(1), 10);
    return GetSimDeviceValue(display, std::string_view(&token[0], 1), n, value, width == 32 ? 32 : 16) != 0;
}

int32_t DisplayDeviceNumber(char letter, std::string_view digits, int32_t width, bool octalXY) {
    // X and Y are octal for a bit read and whenever they are indexed, so X10 is cell 8. H digits
    // are hexadecimal, and every other number is decimal.
    const int radix = letter == 'H' ? 16 : (IsOctalDisplayLetter(letter) && (width == 0 || octalXY)) ? 8 : 10;
    return SimParseNumber(digits, radix);
}

} // namespace

int32_t GetSimDeviceValue(const SimDisplayImage& display, std::string_view device, int32_t number,
                          int32_t& value, int32_t width) {
    // The readers fill this local, and value is assigned only after success, which is how a failed
    // read leaves the caller's value alone. A width other than 0, 1, 16 or 32 reaches no reader
    // and fails.
    int32_t read = 0;
    bool ok = false;
    if (width == 1) {
        ok = DisplayGroup(display, device, number, read);
    } else if (device.size() == 1) {
        if (width == 0) ok = DisplayBit(display, device[0], number, read);
        if (width == 16) ok = DisplayWord(display, device[0], number, read);
        if (width == 32) ok = DisplayDoubleWord(display, device[0], number, read);
    }
    if (!ok) return 0;
    value = read;
    return 1;
}

int32_t ReadSimOperand(const SimDisplayImage& display, std::string_view text, int32_t& value, int32_t width) {
    if (text.size() <= 1) return 0;
    const char first = text[0];
    const int32_t letters = CountLetters(text);
    // The digits of a hexadecimal constant can be letters themselves, so H without an index
    // register is taken here whatever its letter count.
    if ((first == 'H' && !DisplayTextHas(text, 'Z') && !DisplayTextHas(text, 'V')) || letters == 1) {
        const int32_t n = DisplayDeviceNumber(first, text.substr(1), width, false);
        return GetSimDeviceValue(display, text.substr(0, 1), n, value, width);
    }
    if (letters == 2) {
        // K with an index register is a constant plus an index, not a group: at width 16, K100Z1
        // with Z1 = 5 goes on to the indexed path and gives 105.
        const bool group = first == 'K' && !DisplayTextHas(text, 'Z') &&
                           (width == 32 ? text.size() > 3 : !DisplayTextHas(text, 'V'));
        // Width 1 selects the group reader; the group's own digit, not the caller's width, sets
        // how many bits are read.
        if (group) return GetSimDeviceValue(display, text, 0, value, 1);
        std::vector<std::string> tokens;
        ParseOperandList(text, tokens);
        if (tokens.size() != 2 || tokens[0].empty()) return 0;
        int32_t index = 0;
        if (!DisplayIndex(display, tokens[1], width, index)) return 0;
        const char letter = tokens[0][0];
        const int32_t n = DisplayDeviceNumber(letter, std::string_view(tokens[0]).substr(1), width, true);
        // Added as unsigned numbers, so an extreme index wraps instead of overflowing, and the
        // range check then judges the result. D10Z2 with Z2 = 5 reads D15.
        return GetSimDeviceValue(display, std::string_view(&tokens[0][0], 1),
                                 int32_t(uint32_t(n) + uint32_t(index)), value, width);
    }
    if (letters == 3) {
        std::vector<std::string> tokens;
        ParseOperandList(text, tokens);
        if (tokens.size() != 3) return 0;
        int32_t index = 0;
        if (!DisplayIndex(display, tokens[2], width, index)) return 0;
        // The index travels as the group's offset and moves its first bit: K4M0Z1 with Z1 = 3
        // reads M3 to M18.
        return GetSimDeviceValue(display, tokens[0] + tokens[1], index, value, 1);
    }
    return 0;
}

} // namespace qv

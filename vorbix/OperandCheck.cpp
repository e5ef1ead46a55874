/*
 * Judges the text of one operand, such as D10Z2 or K4M0. CheckOperand first settles the length and
 * the place of signs, then finds the letters, asks CheckByKind whether they suit the operand row,
 * and only then looks at the numbers of K and H texts. That order matters, because the later
 * helpers rely on the length and signs being settled. CheckOperandForm is a separate test that
 * brings in the mode; it passes some texts that CheckOperand refuses, so it cannot replace it.
 */
#include "vorbix/OperandCheck.h"

#include "vorbix/CharClass.h"
#include "vorbix/VorbixCatalogue.h"

namespace qv::vorbix {

namespace {

// Positions of the first three letters of a text (as the letter count
// counts them) and their number.
struct Letters {
    // Counting goes on past the third letter although only three positions are kept, so a count
    // above 3 still shows that the text has too many letters.
    int32_t count = 0;
    size_t pos[3] = {0, 0, 0};
    // A letter that is not there reads as a null character, so comparing it with a real letter
    // simply fails.
    char at(int i, std::string_view t) const { return i < count && i < 3 ? t[pos[i]] : '\0'; }
};

Letters FindLetters(std::string_view t) {
    Letters l;
    for (size_t i = 0; i < t.size(); ++i) {
        if (!CountsAsLetter(t, t[i])) continue;
        if (l.count < 3) l.pos[l.count] = i;
        ++l.count;
    }
    return l;
}

bool Is16BitKind(int32_t kind) {
    return kind == OperandKind::Word16 || kind == OperandKind::Word16NoIndex;
}
bool Is32BitKind(int32_t kind) {
    return kind == OperandKind::Word32 || kind == OperandKind::Word32NoIndex;
}

// The letter after the first character, as "second letter" means.
char SecondLetter(const Letters& l, std::string_view t) {
    // K4M0 has its letters at 0 and 2, which gives M. If the text begins with something other than
    // a letter, the first letter found already stands after the first character and is returned.
    if (l.count == 0) return '\0';
    if (l.pos[0] != 0) return t[l.pos[0]];
    return l.at(1, t);
}

bool CheckByKind(std::string_view t, uint32_t listed, bool devicesBeginWithP, int32_t kind,
                 const Letters& l) {
    const char first = t.empty() ? '\0' : t[0];
    const char second = SecondLetter(l, t);
    const bool firstListed = InMask(listed, first);
    switch (kind) {
    case OperandKind::Nesting: {
        // A row whose list begins with P is excused from the one-letter rule, but the first letter
        // must still be listed. N takes exactly one digit from 0 to 7, P a number up to 255.
        if (!((l.count == 1 || devicesBeginWithP) && firstListed)) return false;
        if (first == 'N') return t.size() == 2 && t[1] >= '0' && t[1] <= '7';
        if (first == 'P') {
            size_t pos = 1;
            return ReadDecimal(t, pos) <= 255;
        }
        return true;
    }
    case OperandKind::Bit:
        return (l.count == 1 && firstListed) || (l.count == 2 && firstListed && IsIndexLetter(second));
    case OperandKind::Bit32:
        return (l.count == 1 && firstListed) || (l.count == 2 && firstListed && second == 'Z');
    case OperandKind::BasicBit:
    case 4:
        return l.count == 1 && firstListed;
    case OperandKind::Word16:
    case OperandKind::Word32: {
        const bool is32 = kind == OperandKind::Word32;
        if (IsBitDeviceLetter(first)) return false; // a single bit is never a word operand
        // An H text is settled here without using the letter count, since the hex digits A to F
        // are letters too. Z may appear at either width, V only in a 16-bit operand.
        if (first == 'H') {
            if (!InMask(listed, 'H')) return false;
            for (size_t i = 1; i < t.size(); ++i) {
                char c = t[i];
                if (!(IsHexDigit(c) || c == 'Z' || (c == 'V' && !is32))) return false;
            }
            return true;
        }
        if (l.count == 1) return firstListed;
        if (l.count == 2) {
            // Something other than a letter must follow the first letter and end the text: D10Z2
            // passes, DZ2 and D10Z do not.
            if (t.size() < 2 || IsLetter(t[1]) || IsLetter(t.back())) return false;
            if (firstListed) {
                if (is32 && second == 'V') return false;
                // With K listed, K10Z2 needs nothing more, while the bit group K4M0 also needs M
                // in the row.
                if (first == 'K') return IsIndexLetter(second) || InMask(listed, second);
                return true;
            }
            // A bit group where only the group's device is listed.
            return first == 'K' && !InMask(listed, 'K') && IsBitDeviceLetter(second) &&
                   InMask(listed, second);
        }
        if (l.count == 3) {
            const char a = t[l.pos[0]], b = t[l.pos[1]], c = t[l.pos[2]];
            // The accepted shape is K4M0Z1, with letters at 0, 2 and 4 and at least one character
            // between neighbours. The bit device must be listed, K itself need not be.
            if (l.pos[0] != 0 || l.pos[1] == l.pos[0] + 1 || l.pos[2] == l.pos[1] + 1) return false;
            return a == 'K' && InMask(listed, b) && IsBitDeviceLetter(b) && (c == 'Z' || (c == 'V' && !is32));
        }
        return false;
    }
    case OperandKind::Word16NoIndex:
    case OperandKind::Word32NoIndex:
        if (l.count == 1) return firstListed;
        // The two-letter text meant here is a bit group such as K4M0; D0Z1 fails because its
        // second letter is an index.
        if (l.count == 2)
            return t.size() >= 2 && !IsLetter(t[1]) && !IsLetter(t.back()) && !IsIndexLetter(second);
        return false;
    case OperandKind::Range16:
        if (!IsLetter(first)) return false;
        return (l.count == 1 && firstListed) || (l.count == 2 && firstListed && IsIndexLetter(second));
    case OperandKind::String:
        return true;
    default:
        return false;
    }
}

// Group size and first bit of a bit group "K<digits><X|Y|S|M>n".
bool CheckBitGroup(std::string_view t, int32_t kind) {
    size_t pos = 1;
    while (pos < t.size() && IsDigit(t[pos]))
        ++pos;
    if (pos == 1 || pos >= t.size() || !IsBitDeviceLetter(t[pos])) return true; // not a bit group
    int64_t size = 0;
    // The 14-character limit in CheckOperand keeps this product far inside 64 bits.
    for (size_t i = 1; i < pos; ++i) {
        if (t[i] < '1' || t[i] > '8') return false;
        size = size * 10 + (t[i] - '0');
    }
    // One unit of size is four bits, so 4 units fill a 16-bit operand and 8 fill a 32-bit one.
    if (Is16BitKind(kind) && size > 4) return false;
    if (Is32BitKind(kind) && size > 8) return false;
    const char dev = t[pos++];
    const bool octal = dev == 'X' || dev == 'Y';
    // X and Y numbers are octal. K4X360 starts at bit 240 and ends at 256, which still fits;
    // K4X370 starts at 248 and would end at 264, so it is refused.
    const int64_t firstBit = octal ? ReadOctal(t, pos) : ReadDecimal(t, pos);
    return GroupEndsInside(dev, firstBit, size);
}

bool CheckDecimalConstant(std::string_view t, int32_t kind, const Letters& l) {
    // Characters from the second up to the next letter: digits and signs, a
    // minus only directly after K, and at least one digit.
    size_t end = l.count >= 2 ? l.pos[1] : t.size();
    if (l.count == 1)
        for (size_t i = 1; i < t.size(); ++i)
            if (!IsDigit(t[i]) && !IsSign(t[i])) return false;
    int digits = 0;
    bool negative = false;
    int64_t value = 0;
    for (size_t i = 1; i < end; ++i) {
        char c = t[i];
        if (c == '-') {
            if (i != 1) return false;
            negative = true;
        } else if (IsDigit(c)) {
            ++digits;
            // The value stops growing once it reaches 2^40. It cannot overflow, and it is by then
            // far outside both ranges tested below.
            if (value < (int64_t(1) << 40)) value = value * 10 + (c - '0');
        } else if (c != '+') {
            return false;
        }
    }
    if (digits == 0) return false;
    if (negative) value = -value;
    // The length test covers everything after K, including a sign and an index suffix; K-32768 has
    // exactly six characters there.
    if (Is16BitKind(kind)) return t.size() - 1 <= 6 && value >= -32768 && value <= 32767;
    if (Is32BitKind(kind)) return digits <= 10 && value >= -2147483648LL && value <= 2147483647LL;
    return true;
}

bool CheckHexConstant(std::string_view t, int32_t kind) {
    // The run stops at an index letter, so HFFZ2 has two digits. HZ2 has none and fails for both
    // word widths.
    size_t run = 0;
    for (size_t i = 1; i < t.size() && (IsDigit(t[i]) || (t[i] >= 'A' && t[i] <= 'H')); ++i)
        ++run;
    if (Is16BitKind(kind)) return run >= 1 && run <= 4;
    if (Is32BitKind(kind)) return run >= 1 && run <= 8;
    return true;
}

// First letters of the function-form checks.
constexpr uint32_t kOneLetterWord = DeviceMask("CDEHKMPSTVXYZ");
constexpr uint32_t kTwoLetterWord = DeviceMask("CDKMPSTXY");
// F and W are in none of the three sets, because their use depends on the mode; CheckOperandForm
// adds them through modeLetter.
constexpr uint32_t kOneLetterCount = DeviceMask("CDEKMSTVXYZ");

} // namespace

bool CheckOperand(std::string_view t, uint32_t deviceMask, bool devicesBeginWithP, int32_t kind) {
    if (t.size() > 14) return false;
    // Floats may carry one sign for the number and one for the exponent, as in E-1.5+3, so they
    // skip this rule. In other texts a sign must stand directly after K.
    if (t.empty() || t[0] != 'E')
        for (size_t i = 0; i < t.size(); ++i)
            if (IsSign(t[i]) && (i == 0 || t[i - 1] != 'K')) return false;
    const Letters l = FindLetters(t);
    if (!CheckByKind(t, deviceMask, devicesBeginWithP, kind, l)) return false;
    // An empty text gets this far only when its kind accepts one, as String does. The tests below
    // read t[0] and need this return.
    if (t.empty()) return true;
    if (t[0] == 'K' && l.count >= 2 && !CheckBitGroup(t, kind)) return false;
    // With three letters, as in K4M0Z1, the digits after K are a group size, which CheckBitGroup
    // has already judged.
    if (t[0] == 'K' && l.count < 3 && !CheckDecimalConstant(t, kind, l)) return false;
    if (t[0] == 'H' && !CheckHexConstant(t, kind)) return false;
    return true;
}

bool CheckOperandForm(std::string_view t, int32_t kind, int32_t mode) {
    if (t.empty()) return true; // refused by CheckOperand and by the encoding
    const char first = t[0];
    const bool fOk = FAllowedInMode(mode), wOk = WAllowedInMode(mode);
    auto modeLetter = [&](char c) { return (c == 'F' && fOk) || (c == 'W' && wOk); };
    switch (kind) {
    case OperandKind::Bit32: {
        if (first != 'I') return true;
        std::string_view digits = t.substr(1);
        if (digits.size() > 5 || !AllDigits(digits)) return false;
        size_t pos = 0;
        int64_t v = ReadDecimal(digits, pos);
        // The value counts and not the spelling: I020 passes as 20, I15 is refused.
        return v <= 10 || v == 20 || v == 30 || v == 40 || v == 50 || v == 60;
    }
    case OperandKind::Word16:
    case OperandKind::Word32: {
        if (first == 'H')
            for (size_t i = 1; i < t.size(); ++i)
                if (!IsHexDigit(t[i]) && !IsIndexLetter(t[i])) return false;
        const Letters l = FindLetters(t);
        const char second = SecondLetter(l, t);
        if (l.count == 1) return InMask(kOneLetterWord, first) || modeLetter(first);
        if (l.count == 2) {
            // Letters that touch or end the text are not judged here. CheckByKind refuses that
            // shape for the word kinds, unless the text begins with H.
            if (t.size() < 2 || IsLetter(t[1]) || IsLetter(t.back())) return true;
            if (!InMask(kTwoLetterWord, first) && !modeLetter(first)) return false;
            if (first == 'K') return IsBitDeviceLetter(second) || IsIndexLetter(second);
            // V and Z pass at either width here; refusing V on a 32-bit operand is the work of
            // CheckByKind.
            return IsIndexLetter(second);
        }
        if (l.count == 3) {
            const char a = t[l.pos[0]], b = t[l.pos[1]], c = t[l.pos[2]];
            return l.pos[0] == 0 && l.pos[1] > l.pos[0] + 1 && l.pos[2] > l.pos[1] + 1 && a == 'K' &&
                   IsBitDeviceLetter(b) && IsIndexLetter(c);
        }
        return true;
    }
    case OperandKind::Word16NoIndex:
    case OperandKind::Word32NoIndex: {
        if (first == 'H')
            for (size_t i = 1; i < t.size(); ++i)
                if (!IsHexDigit(t[i])) return false;
        const Letters l = FindLetters(t);
        if (l.count == 1) return InMask(kOneLetterCount, first) || modeLetter(first);
        if (l.count == 2) {
            if (t.size() < 2 || IsLetter(t[1]) || IsLetter(t.back())) return true;
            // Without an index, the one two-letter form left is a bit group.
            return first == 'K' && IsBitDeviceLetter(SecondLetter(l, t));
        }
        return true;
    }
    default:
        return true;
    }
}

} // namespace qv::vorbix

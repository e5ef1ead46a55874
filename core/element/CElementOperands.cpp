// Operand checks against the instruction catalogue, and the two text
// operations of find and replace.
#include "core/element/BitDeviceLetter.h"
#include "core/element/CElement.h"
#include "core/controller/ControllerModel.h"
#include "core/catalogue/InstrCatalogue.h"
#include "core/statement/OperandCoversDevice.h"
#include "platform/ByteString.h"

#include <climits>
#include <cstdlib>

namespace qv {
namespace {

// Letters of an operand; after a leading H only letters above F count (the
// hexadecimal digits are no letters there).
int32_t CountOperandLetters(const std::string& text) {
    int32_t count = 0;
    // In H1F just the H counts, while H10V0 has two letters, so an index letter is still noticed.
    const bool hex = !text.empty() && text[0] == 'H';
    for (char c : text)
        if (IsAsciiAlpha(c) && (!hex || c > 'F')) ++count;
    return count;
}

// The character after the digits that follow the first letter, or 0.
char LetterAfterDigits(const std::string& text) {
    // Finds the index letter or the device of a bit group: Z in D0Z2, M in K4M10, and 0 for D10.
    size_t i = 1;
    while (i < text.size() && IsAsciiDigit(text[i]))
        ++i;
    return i < text.size() ? text[i] : '\0';
}

bool Allows(const std::string& allowed, char c) {
    // Without this test the 0 of LetterAfterDigits would be searched for as if it were a device
    // letter.
    return c != '\0' && allowed.find(c) != std::string::npos;
}

// Characters after the first up to the first one above 'limit'.
std::string LeadingPart(const std::string& text, char limit) {
    size_t i = 1;
    while (i < text.size() && text[i] <= limit)
        ++i;
    return text.substr(1, i - 1);
}

// Checks the size of the number alone; an index or bit device after it is cut off first. Kinds
// other than 16, 17, 32 and 33 just need something after the letter.
bool ConstantFits(const std::string& text, int32_t kind) {
    if (text[0] == 'K') {
        // The minus sign sorts below 9, so it stays in the number: K-100Z0 gives -100.
        std::string number = LeadingPart(text, '9');
        if (number.empty()) return false;
        const bool negative = number[0] == '-';
        if (kind == 16 || kind == 17) {
            // Six characters are enough for -32768, and the length test keeps strtol away from
            // numbers that would overflow.
            if (number.size() > 6) return false;
            long value = std::strtol(number.c_str(), nullptr, 10);
            return value >= -32768 && value <= 32767;
        }
        if (kind == 32 || kind == 33) {
            // Eleven characters including the sign is the length of -2147483648, so shorter
            // numbers fit without being converted. The conversion uses long long because long has
            // just 32 bits on some platforms.
            if (negative) {
                if (number.size() > 11) return false;
                return number.size() < 11 || std::strtoll(number.c_str() + 1, nullptr, 10) <= 2147483648LL;
            }
            if (number.size() > 10) return false;
            // Ten digits are the critical length: 2147483647 passes and 2147483648 does not.
            if (number.size() == 10 &&
                (number[0] > '2' || std::strtoll(number.c_str(), nullptr, 10) > 2147483647LL))
                return false;
        }
        return true;
    }
    if (text[0] == 'H') {
        // Limit H keeps the digits and drops an index, so H1FV0 gives 1F. The digits are counted,
        // not the value: H00001 is too long for 16 bits.
        std::string digits = LeadingPart(text, 'H');
        if (digits.empty()) return false;
        if ((kind == 16 || kind == 17) && digits.size() > 4) return false;
        if ((kind == 32 || kind == 33) && digits.size() > 8) return false;
    }
    return true;
}

// The first letter alone decides, so a bit group such as K4M10 also counts as a constant here.
bool IsConstant(const std::string& text) {
    return !text.empty() && (text[0] == 'K' || text[0] == 'H');
}

// The value of a K or H constant, -1 for any other text.
long ConstantValue(const std::string& text) {
    // Conversion stops at the first character that is no digit: K10Z0 gives 10 and H1F gives 31.
    // K-1 also gives -1, so callers that must tell the two apart ask IsConstant first.
    if (text.size() < 2) return -1;
    if (text[0] == 'K') return std::strtol(text.c_str() + 1, nullptr, 10);
    if (text[0] == 'H') return std::strtol(text.c_str() + 1, nullptr, 16);
    return -1;
}

// Both ends belong to the range.
struct Range {
    long low, high;
};

// The constant range of a role for instructions that restrict it; false when unrestricted.
bool ConstantRange(int32_t typeCode, int32_t role, bool doubleWord, Range& range) {
    // The codes are values of m_typeCode, the roles those of RoleOperand. LONG_MIN leaves the
    // lower end open, and range stays untouched when the answer is false.
    switch (typeCode) {
    case 13:
        if (role == 1 || role == 2 || role == 101) return range = {1, 4}, true;
        break;
    case 15:
    case 16:
        if (role == 1) return range = {0, 512}, true;
        break;
    case 30:
    case 31:
    case 32:
    case 33:
        if (role == 1) return range = {0, doubleWord ? 32 : 16}, true;
        break;
    case 34:
    case 35:
        if (role == 1 || role == 2) return range = {LONG_MIN, 1024}, true;
        break;
    case 36:
    case 37:
        if (role == 1 || role == 2) return range = {LONG_MIN, 512}, true;
        break;
    case 38:
    case 39:
        if (role == 1) return range = {2, 512}, true;
        break;
    case 44:
        if (role == 1) return range = {0, doubleWord ? 31 : 15}, true;
        break;
    case 45:
        if (role == 1) return range = {1, 64}, true;
        break;
    case 61:
        if (role == 2) return range = {1, doubleWord ? 128 : 256}, true;
        break;
    case 62:
    case 63:
        if (role == 2) return range = {1, 64}, true;
        break;
    case 64:
        if (role == 0) return range = {0, 2}, true;
        break;
    case 65:
        if (role == 1) return range = {1, 32767}, true;
        break;
    case 67:
        if (role == 2) return range = {1, 32767}, true;
        break;
    case 68:
        if (role == 1) return range = {2, 32767}, true;
        if (role == 2) return range = {0, 32767}, true;
        break;
    case 69:
        if (role == 1) return range = {1, 32}, true;
        if (role == 2 || role == 3) return range = {1, 6}, true;
        break;
    case 72:
        if (role == 1) return range = {1, 2}, true;
        break;
    case 74:
        if (role == 1) return range = {0, 7}, true;
        break;
    case 75:
        if (role == 1) return range = {0, 3}, true;
        break;
    case 82:
    case 83:
    case 84:
        if (role == 1) return range = {1, 256}, true;
        break;
    default:
        break;
    }
    return false;
}

// DHSCS output 1 as an interrupt pointer: I0-I10, I20, I30, I40, I50, I60.
bool IsHighSpeedInterruptPointer(const std::string& text) {
    // Expects a non-empty text. I5 and I20 pass, I15 does not.
    long n = AtoI(text.substr(1));
    return n >= 0 && (n <= 10 || ((n == 20 || n == 30 || n == 40 || n == 50 || n == 60)));
}

} // namespace

// Checks the form of an operand against the letters in allowed and the rules of its kind. The
// switch sets a first verdict in v; the group and constant checks after it can still refuse. Value
// ranges of single instructions are left to CheckOperandText.
int32_t CElement::CheckDeviceKind(const std::string& text, const std::string& allowed, int32_t kind) {
    if (text.size() > 14) return 0;
    const int32_t letters = CountOperandLetters(text);
    const char first = text.empty() ? '\0' : text[0];
    const bool firstAllowed = Allows(allowed, first);
    const char after = text.empty() ? '\0' : LetterAfterDigits(text);
    int32_t v = 0;

    switch (kind) {
    case 0:
        // A list beginning with P accepts the text whatever its letter count, but the number must
        // not exceed 255.
        if (letters == 1 || StartsWith(allowed, "P")) {
            v = firstAllowed;
            if (text.size() > 1 && AtoI(text.substr(1)) > 255) v = 0;
        }
        break;
    case 1:
    case 2:
        if (letters == 1) v = firstAllowed;
        // The second letter must be an index: Z for both kinds, V for kind 1 alone.
        if (letters == 2) v = firstAllowed && (after == 'Z' || (kind == 1 && after == 'V'));
        break;
    case 3:
    case 4:
        if (letters == 1) v = firstAllowed;
        break;
    case 16:
    case 32:
        // A plain bit device does not fit a word operand; it has to come as a group such as K4M10.
        if (IsBitDeviceLetter(first)) return 0;
        if (first == 'H') {
            v = firstAllowed;
            // Each character after the H must be a hexadecimal digit or an index letter, and kind
            // 32 refuses V.
            for (size_t i = 1; i < text.size(); ++i) {
                char c = text[i];
                bool ok = IsAsciiDigit(c) || (c >= 'A' && c <= 'F') || c == 'V' || c == 'Z';
                if (!ok || (kind == 32 && c == 'V')) v = 0;
            }
        } else if (letters == 1) {
            v = firstAllowed;
        } else if (letters == 2) {
            // There must be a digit or other non-letter on both sides of the second letter, so DZ0
            // and D0Z are refused.
            if (text.size() < 2 || IsAsciiAlpha(text[1]) || IsAsciiAlpha(text.back())) break;
            if (firstAllowed) {
                v = 1;
                if (kind == 32 && after == 'V') v = 0;
                // An allowed K does not yet allow a group: for K4M10 the M must be in the list
                // too, while K10Z0 needs no more than the K.
                if (first == 'K' && after != 'V' && after != 'Z' && !Allows(allowed, after)) v = 0;
            } else if (first == 'K') {
                // The list may leave out K and still name M; then K4M10 passes, but the constant
                // K4 does not.
                v = IsBitDeviceLetter(after) && Allows(allowed, after);
            }
        } else if (letters == 3) {
            // Three letters are an indexed bit group such as K4M10Z0. The scan steps over the
            // group's device number to reach the index letter.
            if (first != 'K' || !IsBitDeviceLetter(after) || !Allows(allowed, after)) break;
            size_t i = text.find(after, 1) + 1;
            while (i < text.size() && IsAsciiDigit(text[i]))
                ++i;
            char index = i < text.size() ? text[i] : '\0';
            v = (index == 'Z') || (index == 'V' && kind != 32);
        }
        break;
    case 17:
    case 33:
        if (letters == 1) v = firstAllowed;
        break;
    case 18:
        if (!IsAsciiAlpha(first)) break;
        if (letters == 1) v = firstAllowed;
        if (letters == 2) v = firstAllowed && (after == 'V' || after == 'Z');
        break;
    case 19:
        // Returns before the group and constant checks, so the length limit is the sole rule for
        // this kind.
        return 1;
    default:
        break;
    }

    // Bit groups: K, a unit count, then a bit device; the units must fit the
    // width and the last device its range.
    if (letters >= 2 && first == 'K' && IsBitDeviceLetter(after) && text.size() > 1 &&
        IsAsciiDigit(text[1])) {
        long units = AtoI(text.substr(1));
        if (units < 1) return 0;
        // A unit is four bits, so 4 units fill 16 bits and 8 units fill 32.
        if ((kind == 16 || kind == 17) && units > 4) return 0;
        if ((kind == 32 || kind == 33) && units > 8) return 0;
        // X and Y are numbered in octal (K2X370 ends at X377), like everywhere else.
        const bool octal = after == 'X' || after == 'Y';
        long start = 0;
        for (size_t i = text.find(after, 1) + 1; i < text.size() && IsAsciiDigit(text[i]); ++i) {
            if (octal && text[i] > '7') return 0;
            start = start * (octal ? 8 : 10) + (text[i] - '0');
            // Stops a long run of digits before start can overflow.
            if (start > 99999) return 0;
        }
        // One past the last device. K4S4080 ends at 4096 and passes, K4S4084 would end at 4100.
        // K3X370 starts at 248 and would end at 260, above the 256 points.
        long end = start + 4 * units;
        if ((after == 'X' || after == 'Y') && end > 256) return 0;
        if (after == 'S' && end > 4096) return 0;
        if (after == 'M' && ((end > 7680 && end < 8000) || end > 8512)) return 0;
    }

    // Also covers the count of a two-letter group or an indexed constant; a failure here overrules
    // v.
    if (letters < 3 && (first == 'K' || first == 'H') && !ConstantFits(text, kind)) return 0;
    return v;
}

// Looks up the catalogue row for this instruction and role, then asks the device check and the
// controller model in turn. An operand without a row is refused.
int32_t CElement::CheckOperandByTable(const std::string& text, int32_t role) {
    int32_t code = -1, position = -1;
    GetCatalogueIndex(code, position, role);
    int32_t row = FindOperandTableRow(code, position);
    if (row < 0) return 0;
    const InstrOperandRow& operand = InstrOperandTable[row];
    if (!CheckDeviceKind(text, operand.devices, operand.operandKind)) return 0;
    // This operand is free text, so its length is checked in place of the model's device rules.
    if (m_typeCode == ElementType::Asc && role == OperandRole::In1) return text.size() <= 8 ? 1 : 0;
    return CurrentModel().CheckOperandText(text, IndexAllowedForOperandKind(operand.operandKind),
                                           CheckWidthOfOperandKind(operand.operandKind))
               ? 1
               : 0;
}

// Checks one operand and, where two operands limit each other, also sets or clears the partner's
// invalid flag. The flag of the checked role itself is left to the caller.
int32_t CElement::CheckOperandText(const std::string& input, int32_t role) {
    // Blanks at either end are part of the text for this one operand and are trimmed from the
    // others.
    const std::string text =
        (m_typeCode == ElementType::Asc && role == OperandRole::In1) ? input : Trim(input);
    int32_t ok = CheckOperandByTable(text, role);
    // An empty text ends here, because the checks below read its first character.
    if (text.empty()) return ok;

    if (ok && m_typeCode == 53 && role == OperandRole::Out1 && text[0] == 'I')
        ok = IsHighSpeedInterruptPointer(text) ? 1 : 0;
    if (m_typeCode == 68 && role == 2 && !IsConstant(text)) ok = 0;
    Range range{};
    if (ok && IsConstant(text) && ConstantRange(m_typeCode, role, m_doubleWord != 0, range)) {
        long value = ConstantValue(text);
        if (value < range.low || value > range.high) ok = 0;
    }

    // Pairs whose second member must not exceed the first.
    int32_t other = -1, larger = -1;
    auto otherTakesPart = [&](long b, long a) -> bool {
        switch (m_typeCode) {
        case 34:
        case 35:
            return b <= 1024;
        case 36:
        case 37:
            return b <= 512;
        case 68:
            return role == 1 ? (b >= 0 && b <= 32767) : (b >= 2 && b <= 32767);
        case 69:
            return role == 2 ? (b >= 1 && b <= 6) : (a >= 1 && a <= 6);
        default:
            return false;
        }
    };
    if (m_typeCode >= 34 && m_typeCode <= 37 && (role == 1 || role == 2)) {
        // larger names the role that must hold the greater or equal value, so the comparison below
        // works from either side.
        other = role == 1 ? 2 : 1;
        larger = 1;
    } else if (m_typeCode == 68 && (role == 1 || role == 2)) {
        other = role == 1 ? 2 : 1;
        larger = 1;
    } else if (m_typeCode == 69 && (role == 2 || role == 3)) {
        other = role == 2 ? 3 : 2;
        larger = 2;
    }
    if (other < 0) return ok;

    const std::string& otherText = *RoleOperand(other);
    // A partner that is unset or fails its own check says nothing about this operand, so its flag
    // is left alone.
    if (otherText == kPlaceholderOperand || !CheckOperandByTable(otherText, other)) return ok;
    const long a = ok ? ConstantValue(text) : -1;
    const long b = ConstantValue(otherText);
    // The content of a device is unknown at this point, so there is nothing to compare with.
    if ((m_typeCode == 68 || (m_typeCode == 69 && role == 2)) && !IsConstant(otherText)) return ok;
    if (!otherTakesPart(b, a)) return ok;

    const long big = role == larger ? a : b;
    const long small = role == larger ? b : a;
    int32_t* otherFlag = RoleInvalidFlag(other);
    // The partner is valid by itself, so an old mark from an earlier comparison is removed and
    // just the checked operand stays at fault.
    if (!ok) {
        *otherFlag = 0;
        return 0;
    }
    // For type 34 with K16 in role 1, K20 in role 2 fails and marks role 1 as well. Changing role
    // 2 to K8 passes and clears that mark again.
    if (big >= small) {
        *otherFlag = 0;
        return 1;
    }
    *otherFlag = 1;
    return 0;
}

void CElement::CheckAllOperands() {
    for (int32_t role : kAllRoles) {
        const std::string& text = *RoleOperand(role);
        // Unset operands are skipped and keep the flag they had.
        if (text.empty() || text == kPlaceholderOperand) continue;
        *RoleInvalidFlag(role) = CheckOperandText(text, role) ? 0 : 1;
    }
}

int32_t CElement::MatchDeviceText(const std::string& text, int32_t role, int32_t byMnemonic) {
    // The role plays no part when mnemonics are compared, and the whole mnemonic must match.
    if (byMnemonic) return m_mnemonic == text ? 1 : 0;
    const std::string* operand = RoleOperand(role);
    if (!operand) return 0;
    return (*operand == text || OperandCoversDevice(text, *operand)) ? 1 : 0;
}

// Returns the resulting text, or an empty one when nothing matched. The new operand is not checked
// here, so its invalid flag still describes the old text.
std::string CElement::ReplaceDeviceText(int32_t role, const std::string& newText,
                                        const std::string& oldText) {
    std::string* operand = RoleOperand(role);
    if (!operand) return {};
    if (*operand != oldText && !OperandCoversDevice(oldText, *operand)) return {};
    // Same text on both sides: the match is reported without touching the operand.
    if (newText == oldText) return *operand;
    // An operand can cover the device without containing its text, and then there is nothing to
    // replace. The test for an empty search text also keeps the loop below from running forever.
    if (oldText.empty() || operand->find(oldText) == std::string::npos) return {};
    std::string replaced = *operand;
    for (size_t pos = replaced.find(oldText); pos != std::string::npos; pos = replaced.find(oldText, pos)) {
        replaced.replace(pos, oldText.size(), newText);
        // Continues behind the inserted text; otherwise replacing M1 by M10 would find its own
        // result again without end.
        pos += newText.size();
    }
    *operand = replaced;
    return replaced;
}

} // namespace qv

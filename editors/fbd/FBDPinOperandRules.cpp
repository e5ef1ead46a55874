/*
 * Takes an operand text such as K4M0V1 apart, steps its number part and joins the parts again.
 * ParsePinOperand and ComposePinOperand are counterparts with different units: the first yields a
 * zero-based group index, the second takes a bit count as text. PinBitCountEntries links them,
 * since its entry at index 3 is 16, which composes to K4. StepPinNumber handles the number alone
 * and picks the range by device letter, then by family. The functions keep no state between calls.
 */
#include "editors/fbd/FBDPinOperandRules.h"

#include "core/controller/ModelFamilies.h"

#include <cstdio>
#include <cstdlib>

namespace qv {

namespace {

bool IsUpperLetter(char c) {
    return c >= 'A' && c <= 'Z';
}

// Letters of an operand text; in a hexadecimal constant the digits A-F are
// not letters.
int32_t PinOperandLetters(const std::string& text) {
    const bool hex = !text.empty() && text[0] == 'H';
    int32_t n = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (!IsUpperLetter(c)) continue;
        // H1FV2 counts two letters, H and V: the F is passed over as a digit, while the H at
        // position 0 still counts. Without this the letter count would send hexadecimal constants
        // into the wrong branch of ParsePinOperand.
        if (hex && i > 0 && c <= 'F') continue;
        ++n;
    }
    return n;
}

// Stops at the first character that is no digit. A text without digits gives 0, which
// ParsePinOperand turns into group -1, the same as no group.
int32_t DecimalPrefix(const std::string& text) {
    return int32_t(std::strtol(text.c_str(), nullptr, 10));
}

// The last character stays, so 000 becomes 0, and an empty number stays empty.
std::string TrimLeadingZeros(std::string number) {
    while (number.size() > 1 && number[0] == '0')
        number.erase(0, 1);
    return number;
}

std::string DecimalText(int64_t v) {
    return std::to_string(v);
}

// Cyclic stepping within lower..upper.
int64_t CyclicStep(int64_t v, int64_t lower, int64_t upper, bool up) {
    // A value outside the range re-enters at the end where a wrap would land: within 0 to 15, 20
    // steps up to 0 and down to 15.
    if (up) return v < lower || v >= upper ? lower : v + 1;
    return v <= lower || v > upper ? upper : v - 1;
}

// A two-part range: the end of the first part steps up to the start of the
// second and back.
int64_t GapStep(int64_t v, int64_t lower, int64_t firstEnd, int64_t secondStart, int64_t upper, bool up) {
    // Only the two inner ends jump; the outer ends wrap in CyclicStep. For 0 to 62 and 64 to 255,
    // 62 steps up to 64, 64 steps down to 62 and 255 steps up to 0.
    if (up && v == firstEnd) return secondStart;
    if (!up && v == secondStart) return firstEnd;
    return CyclicStep(v, lower, upper, up);
}

} // namespace

// The letter count selects the form: one letter is a device with its number, two add either an
// index or a digit group, three have both. With any other count the parts keep their defaults,
// group -1 and empty texts.
FBDPinOperandParts ParsePinOperand(const std::string& text) {
    FBDPinOperandParts parts;
    const int32_t letters = PinOperandLetters(text);
    if (text.empty()) return parts;
    if (letters == 1) {
        parts.device = text.substr(0, 1);
        parts.number = text.substr(1);
    } else if (letters == 2 && (text[0] == 'K' || text[0] == 'H')) {
        // The second letter decides. V or Z is the index of a constant, so K100V2 gives K, 100,
        // V2; another letter is the device behind a digit group, so K4M0 gives group 3, M, 0.
        for (size_t p = 1; p < text.size(); ++p) {
            const char c = text[p];
            if (!IsUpperLetter(c) || (text[0] == 'H' && c <= 'F')) continue;
            if (c == 'V' || c == 'Z') {
                parts.device = text.substr(0, 1);
                parts.number = text.substr(1, p - 1);
                parts.index = text.substr(p);
            } else {
                parts.bitsGroup = DecimalPrefix(text.substr(1, p - 1)) - 1;
                parts.device = std::string(1, c);
                parts.number = text.substr(p + 1);
            }
            break;
        }
    } else if (letters == 2) {
        // No group is possible here: D0100V3 gives D, 0100 and V3, and the zeros go at the end of
        // the function.
        parts.device = text.substr(0, 1);
        for (size_t p = 1; p < text.size(); ++p)
            if (text[p] == 'V' || text[p] == 'Z') {
                parts.number = text.substr(1, p - 1);
                parts.index = text.substr(p);
                break;
            }
    } else if (letters == 3) {
        // q finds the device letter behind the group count and r the index letter. In K4M0V1 they
        // are 2 and 4, so the number is the text between them and the index runs from r to the
        // end.
        size_t q = 1;
        while (q < text.size() && !IsUpperLetter(text[q]))
            ++q;
        size_t r = q + 1;
        while (r < text.size() && !IsUpperLetter(text[r]))
            ++r;
        if (q < text.size()) {
            parts.device = std::string(1, text[q]);
            parts.bitsGroup = DecimalPrefix(text.substr(1, q - 1)) - 1;
            parts.number = text.substr(q + 1, r - q - 1);
            if (r < text.size()) parts.index = text.substr(r);
        }
    }
    parts.number = TrimLeadingZeros(parts.number);
    return parts;
}

// A role that its code's case does not name starts from 0, as does any unlisted code. Role 101
// makes a difference for code 13 only.
std::string DefaultPinNumber(int32_t code, int32_t role) {
    switch (code) {
    case 13: // SMOV
        return role == 1 || role == 2 || role == 101 ? "1" : "0";
    case 38: // SFWR
    case 39: // SFRD
    case 68: // ROTC
        return role == 1 ? "2" : "0";
    case 45: // MEAN
    case 65: // STMR
    case 72: // DSW
    case 82: // ASCI
    case 83: // HEX
    case 84: // CCD
        return role == 1 ? "1" : "0";
    case 61: // SER
    case 62: // ABSD
    case 63: // INCD
    case 67: // RAMP
        return role == 2 ? "1" : "0";
    case 69: // SORT
        return role >= 1 && role <= 3 ? "1" : "0";
    default:
        return "0";
    }
}

// V and Z alternate in the first form, so Vn sits at position 2n and Zn at 2n + 1; in the second
// form the position equals the index number.
std::vector<std::string> PinIndexEntries(int32_t kind) {
    std::vector<std::string> entries;
    if (kind == 1 || kind == 16 || kind == 18) {
        for (int n = 0; n < 16; ++n) {
            entries.push_back("V" + std::to_string(n));
            entries.push_back("Z" + std::to_string(n));
        }
    } else if (kind == 2 || kind == 32) {
        for (int n = 0; n < 16; ++n)
            entries.push_back("Z" + std::to_string(n));
    }
    return entries;
}

// The kinds here are the ones PinIndexEntries fills; a kind added to one function has to be added
// to the other.
bool PinIndexShown(const std::string& device, int32_t kind) {
    if (device == "V" || device == "Z" || device == "E") return false;
    return kind == 1 || kind == 2 || kind == 16 || kind == 18 || kind == 32;
}

// The entries are bits, not groups: 4, 8, 12, 16 and, in the 32-bit form, on to 32.
// ComposePinOperand does the division by 4.
std::vector<std::string> PinBitCountEntries(const std::string& device, int32_t kind, int32_t classNumber,
                                            bool doubleWord) {
    constexpr int32_t kRstClass = 21;
    const bool bitDevice = device == "X" || device == "Y" || device == "M" || device == "S";
    const bool wordKind = kind == 16 || kind == 17 || kind == 32 || kind == 33;
    if (!bitDevice || !wordKind || classNumber == kRstClass) return {};
    std::vector<std::string> entries;
    for (int bits = 4; bits <= (doubleWord ? 32 : 16); bits += 4)
        entries.push_back(std::to_string(bits));
    return entries;
}

std::string StepPinNumber(const std::string& device, const std::string& number, int32_t delta,
                          bool doubleWord, int32_t family, const DeviceRanges& r) {
    const bool up = delta > 0;
    const char letter = device.empty() ? '\0' : device[0];
    const bool small = family == ModelMode::QH || family == ModelMode::VB8;
    const bool model = family >= ModelMode::MV200;
    // Text that does not start with a number reads as 0, so a lone sign or an empty text steps up
    // to 1 for K.
    const int64_t v = std::strtoll(number.c_str(), nullptr, letter == 'H' ? 16 : 10);
    switch (letter) {
    case 'K':
        // 64-bit arithmetic: the wrap of the 32-bit form never overflows.
        if (!doubleWord)
            return DecimalText(up ? (v < 32767 ? v + 1 : -32768) : (v <= -32768 ? 32767 : v - 1));
        return DecimalText(up ? (v >= 2147483647 ? -2147483648LL : v + 1)
                              : (v <= -2147483648LL ? 2147483647 : v - 1));
    // The result is upper-case without leading zeros: FFFF steps up to 0 in the 16-bit form and to
    // 10000 in the 32-bit form.
    case 'H': {
        const int64_t top = doubleWord ? 0xFFFFFFFFLL : 0xFFFF;
        const int64_t next = up ? (v >= top ? 0 : v + 1) : (v <= 0 ? top : v - 1);
        char text[24];
        std::snprintf(text, sizeof text, "%llX", static_cast<unsigned long long>(next));
        return text;
    }
    case 'N':
        return DecimalText(up ? (v < 7 ? v + 1 : 0) : (v > 0 ? v - 1 : 7));
    case 'P':
        return DecimalText(GapStep(v, 0, 62, 64, 255, up));
    // Multiples of ten from 10 to 60 step by ten and continue at 100, so 60 goes to 100 and back.
    // Other values step by one: 65 goes to 66.
    case 'I': {
        if (up && v >= 10 && v <= 60 && v % 10 == 0) return DecimalText(v == 60 ? 100 : v + 10);
        if (!up && v >= 20 && v <= 100 && v % 10 == 0 && (v <= 60 || v == 100))
            return DecimalText(v == 100 ? 60 : v - 10);
        return DecimalText(CyclicStep(v, 0, 899, up));
    }
    case 'V':
    case 'Z':
        return DecimalText(CyclicStep(v, 0, 15, up));
    case 'X':
    case 'Y': {
        // The number is octal text, read twice: v takes its digits as decimal and serves only the
        // limit tests, hence 377 there, while octal holds the real value. 17 has the value 15,
        // becomes 16 and is written as 20.
        const int64_t octal = std::strtoll(number.c_str(), nullptr, 8);
        int64_t next;
        if (up)
            next = v < 0 || v >= 377 ? 0 : octal + 1;
        else
            next = v <= 0 || v > 377 ? 0377 : octal - 1;
        char text[24];
        std::snprintf(text, sizeof text, "%llo", static_cast<unsigned long long>(next));
        return text;
    }
    // The ranges have a gap before the second part: 1535 steps up to 8000 for the small families,
    // 7679 for those without a range table.
    case 'M':
        if (small) return DecimalText(GapStep(v, 0, 1535, 8000, 8511, up));
        if (model) return DecimalText(GapStep(v, r.mMin, r.mFirstMax, r.mSecondMin, r.mMax, up));
        return DecimalText(GapStep(v, 0, 7679, 8000, 8511, up));
    case 'S': {
        const int64_t lower = model ? r.sMin : 0;
        const int64_t upper = small ? 1023 : model ? r.sMax : 4095;
        return DecimalText(up ? (v == upper ? lower : v + 1) : (v == lower ? upper : v - 1));
    }
    case 'T':
        if (small) return DecimalText(GapStep(v, 0, 39, 196, 255, up));
        if (model) return DecimalText(CyclicStep(v, r.tMin, r.tFirstMax, up));
        return DecimalText(CyclicStep(v, 0, 511, up));
    case 'C':
        if (small) return DecimalText(GapStep(v, 0, 99, 220, 255, up));
        if (model) return DecimalText(CyclicStep(v, r.cMin, r.cMax, up));
        return DecimalText(CyclicStep(v, 0, 255, up));
    case 'D':
        if (small) return DecimalText(GapStep(v, 0, 511, 8000, 8511, up));
        if (model) return DecimalText(GapStep(v, r.dMin, r.dFirstMax, r.dSecondMin, r.dMax, up));
        return DecimalText(CyclicStep(v, 0, 8511, up));
    // A letter without a range of its own steps without wrapping, so 0 goes down to -1.
    default:
        return DecimalText(up ? v + 1 : v - 1);
    }
}

// Joins the parts in the order ParsePinOperand expects: 16, M, 0 and V1 give K4M0V1. A bit count
// that is empty or below 4 adds no prefix.
std::string ComposePinOperand(const std::string& bitCount, const std::string& device,
                              const std::string& number, const std::string& index) {
    std::string prefix;
    const int32_t groups = bitCount.empty() ? 0 : DecimalPrefix(bitCount) / 4;
    if (groups > 0) prefix = "K" + std::to_string(groups);
    const std::string value = device == "K" && (number == "+" || number == "-") ? "0" : number;
    return prefix + device + value + index;
}

} // namespace qv

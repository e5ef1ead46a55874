/*
 * Keeps the model's family mode and device ranges and decides whether a device or operand text is
 * valid on that model. CheckOperandText trims and filters the characters, CheckOperandSyntax
 * splits the text at its letters, and the parts go to the constant checks or to IsDeviceInRange,
 * which searches the spans of NumberSpans. NumberSpans reads both the mode and the ranges, so the
 * two must change together through SetModelMode; SetDeviceRanges alone leaves the mode as it was.
 * IsValidDeviceOperand stands apart with limits of its own.
 */
#include "core/controller/ControllerModel.h"

#include "core/controller/ModelFamilies.h"
#include "platform/ByteString.h"

#include <climits>

namespace qv {

namespace {

// Reads the decimal digits of s (all of which must be digits), saturating far
// above any device range so that a long digit run can never wrap.
bool ReadDigits(std::string_view s, bool octalOnly, int64_t& value) {
    if (s.empty()) return false;
    value = 0;
    for (char c : s) {
        if (!IsAsciiDigit(c) || (octalOnly && c > '7')) return false;
        // Stops growing once it reaches 100000000, so the result is at most 999999999 and fits an
        // int; the remaining characters are still checked as digits.
        if (value < 100000000) value = value * 10 + (c - '0');
    }
    return true;
}

bool IsIndexLetter(char c) {
    return c == 'V' || c == 'Z';
}
bool IsBitGroupLetter(char c) {
    return c == 'M' || c == 'S' || c == 'X' || c == 'Y';
}

// The group digit of "K<n>" for a width: 1-4 for 16-bit operands, 1-8 for 32-bit.
bool GroupDigitValid(char digit, int32_t width) {
    // Any other width leaves the maximum at 0, so no digit passes. K5 fits width 32 but not 16 or
    // 18.
    int32_t maxDigit = (width == 16 || width == 18) ? 4 : width == 32 ? 8 : 0;
    return digit >= '1' && digit - '0' <= maxDigit;
}

} // namespace

CControllerModel::CControllerModel() {
    // Ranges that no family sets explicitly get values that add nothing to
    // what the family accepts: the second timer range lies inside the first,
    // the file-register range is empty.
    m_ranges.tSecondMin = 0;
    m_ranges.tSecondMax = 511;
    m_ranges.fMin = 0;
    m_ranges.fMax = -1;
    // m_modelMode already starts as 0, which is Base, so filling the ranges is enough to make the
    // two agree.
    SetDeviceRanges(ModelMode::Base);
}

CControllerModel::CControllerModel(const CControllerModel& other)
    : m_modelCode(other.m_modelCode), m_modelMode(other.m_modelMode), m_ranges(other.m_ranges) {}

CControllerModel& CControllerModel::operator=(const CControllerModel& other) {
    m_modelCode = other.m_modelCode;
    m_modelMode = other.m_modelMode;
    m_ranges = other.m_ranges;
    return *this;
}

void CControllerModel::SetModelMode(int32_t mode) {
    m_modelMode = mode;
    SetDeviceRanges(mode);
    // Called last, so that a listener reading this model back finds the new mode and ranges in
    // place. The test is needed because calling an empty std::function throws.
    if (m_modeListener) m_modeListener(mode);
}

// Each case writes only the fields it lists and the rest keep their earlier values, so whoever
// reads wMax must check the mode first, as NumberSpans does.
void CControllerModel::SetDeviceRanges(int32_t mode) {
    DeviceRanges& r = m_ranges;
    switch (mode) {
    case ModelMode::QH:
    case ModelMode::VB8:
        r.cMin = 0, r.cFirstMax = 99, r.cSecondMin = 220, r.cMax = 255;
        r.dMin = 0, r.dFirstMax = 511, r.dSecondMin = 8000, r.dMax = 8511;
        r.mMin = 0, r.mFirstMax = 1535, r.mSecondMin = 8000, r.mMax = 8511;
        r.sMin = 0, r.sMax = 1023;
        r.tMin = 0, r.tFirstMax = 39, r.tSecondMin = 196, r.tSecondMax = 255;
        if (mode == ModelMode::VB8) r.fMin = 0, r.fMax = 1999;
        break;
    case ModelMode::MV200:
        r.cMin = 0, r.cFirstMax = 199, r.cSecondMin = 200, r.cMax = 255;
        r.dMin = 0, r.dFirstMax = 2047, r.dSecondMin = 8000, r.dMax = 8511;
        r.mMin = 0, r.mFirstMax = 1535, r.mSecondMin = 8000, r.mMax = 8511;
        r.sMin = 0, r.sMax = 1023;
        r.tMin = 0, r.tFirstMax = 255;
        r.fMin = 0, r.fMax = 1999;
        break;
    case ModelMode::MV300:
        r.cMin = 0, r.cFirstMax = 199, r.cSecondMin = 200, r.cMax = 511;
        r.dMin = 0, r.dFirstMax = 7999, r.dSecondMin = 8000, r.dMax = 8511;
        r.mMin = 0, r.mFirstMax = 7679, r.mSecondMin = 8000, r.mMax = 8511;
        r.sMin = 0, r.sMax = 4095;
        r.tMin = 0, r.tFirstMax = 511;
        r.fMin = 0, r.fMax = 1999;
        r.wMin = 0, r.wMax = 32767;
        break;
    default:
        r.cMin = 0, r.cFirstMax = 199, r.cSecondMin = 200, r.cMax = 255;
        r.dMin = 0, r.dFirstMax = 7999, r.dSecondMin = 8000, r.dMax = 8511;
        r.mMin = 0, r.mFirstMax = 7679, r.mSecondMin = 8000, r.mMax = 8511;
        r.sMin = 0, r.sMax = 4095;
        r.tMin = 0, r.tFirstMax = 511;
        r.wMin = 0, r.wMax = 9999;
        break;
    }
}

// Only MV200 and MV300 take their limits from m_ranges. The other modes use constants that repeat
// the numbers in SetDeviceRanges, so a changed limit has to be changed in both places.
DeviceNumberSpans CControllerModel::NumberSpans(char letter) const {
    const int32_t mode = m_modelMode;
    const bool small = mode == ModelMode::QH || mode == ModelMode::VB8;
    const bool fromRecord = mode == ModelMode::MV200 || mode == ModelMode::MV300;
    const DeviceRanges& r = m_ranges;
    DeviceNumberSpans spans;
    auto add = [&spans](int64_t first, int64_t last) { spans.spans[spans.count++] = {first, last}; };

    switch (letter) {
    case 'X':
    case 'Y':
        // The span also holds numbers such as 8 or 80 that are not octal; IsDeviceInRange drops
        // them by refusing the digits 8 and 9 for X and Y.
        add(0, 377);
        break;
    case 'V':
    case 'Z':
        add(0, 15);
        break;
    case 'P':
        // 63 is left out, so P62 and P64 are in range and P63 is not.
        add(0, 62);
        add(64, 255);
        break;
    case 'I':
        // Five single-number spans, 20, 30, 40, 50 and 60. With 0-10 and 100-899 they fill the
        // seven places of the array exactly; add does not check the bound, so one more span needs
        // a larger array.
        add(0, 10);
        for (int64_t n = 20; n <= 60; n += 10)
            add(n, n);
        add(100, 899);
        break;
    case 'M':
        if (fromRecord) {
            add(0, r.mFirstMax);
            add(r.mSecondMin, r.mMax);
        } else {
            add(0, small ? 1535 : 7679);
            add(8000, 8511);
        }
        break;
    case 'S':
        add(0, fromRecord ? r.sMax : small ? 1023 : 4095);
        break;
    case 'T':
        if (fromRecord) {
            add(0, r.tFirstMax);
        } else if (small) {
            add(0, 39);
            add(196, 255);
        } else {
            add(0, 511);
        }
        break;
    case 'C':
        if (fromRecord) {
            // One span is enough, because in both modes the second range starts at 200, directly
            // after 199.
            add(0, r.cMax);
        } else if (small) {
            add(0, 99);
            add(220, 255);
        } else {
            add(0, 255);
        }
        break;
    case 'D':
        if (fromRecord) {
            add(0, r.dFirstMax);
            add(r.dSecondMin, r.dMax);
        } else if (small) {
            add(0, 511);
            add(8000, 8511);
        } else {
            add(0, 8511);
        }
        break;
    case 'W':
        // Up to 32767 on MV300 and 9999 in Base mode; MV200, QH and VB8 get no span, so every W
        // device is out of range there.
        if (mode == ModelMode::MV300)
            add(0, r.wMax);
        else if (mode != ModelMode::MV200 && !small)
            add(0, 9999);
        break;
    default:
        break;
    }
    return spans;
}

// Accepts a letter in either case followed by digits only, and ignores leading zeros. On MV200,
// d8000 passes through the span 8000-8511, while D3000 falls between 2047 and 8000 and fails.
bool CControllerModel::IsDeviceInRange(std::string_view device) const {
    std::string text = ToUpper(device);
    if (text.size() < 2) return false;
    char letter = text[0];
    int64_t n = 0;
    if (!ReadDigits(std::string_view(text).substr(1), letter == 'X' || letter == 'Y', n)) return false;
    for (const DeviceNumberSpan& span : NumberSpans(letter))
        if (n >= span.first && n <= span.last) return true;
    return false;
}

// Trims the text but does not change its case, so the first letter must be upper case. N0 to N7
// pass only with indexAllowed false, because CheckOperandSyntax finds no spans for N.
bool CControllerModel::CheckOperandText(std::string_view operand, bool indexAllowed,
                                        int32_t checkWidth) const {
    std::string text = Trim(operand);
    for (char c : text) {
        if (IsAsciiAlnum(c)) {
            // Refuses V anywhere in a 32-bit operand: D0V1 fails, D0Z1 can pass.
            if (checkWidth == 32 && c == 'V') return false;
            continue;
        }
        // Signs pass here at any position; the checks further down decide where one may stand.
        if (c == '+' || c == '-') continue;
        if (c == '.' && checkWidth == 32 && text[0] == 'E') continue;
        return false;
    }
    if (text.size() < 2) return false;
    if (std::string_view("CDEHIKMNPSTVWXYZ").find(text[0]) == std::string_view::npos) return false;
    if (indexAllowed) return CheckOperandSyntax(text, checkWidth);
    if (text[0] == 'N') return text.size() == 2 && text[1] >= '0' && text[1] <= '7';
    // The search starts after the first letter, so V0 or Z0 as the operand itself still passes,
    // but D0Z1 does not.
    if (text.find_first_of("VZ", 1) != std::string::npos) return false;
    return CheckOperandSyntax(text, checkWidth);
}

// Skips the first character as the constant's letter and allows a sign only directly after it.
// Widths other than 16, 18 and 32 are refused.
bool CControllerModel::CheckDecimalConstant(std::string_view text, int32_t width) const {
    if (text.size() < 2) return false;
    for (size_t i = 1; i < text.size(); ++i) {
        char c = text[i];
        if (IsAsciiDigit(c)) continue;
        if ((c == '+' || c == '-') && i == 1) continue;
        return false;
    }
    bool hasSign = text[1] == '+' || text[1] == '-';
    std::string_view digits = text.substr(hasSign ? 2 : 1);
    if (width == 16 || width == 18) {
        int64_t v = 0;
        // Stops multiplying above 100000, which is already beyond the 16-bit range, so a long
        // digit run cannot wrap. K-32768 passes, K32768 does not.
        for (char c : digits)
            if (v <= 100000) v = v * 10 + (c - '0');
        if (text[1] == '-') v = -v;
        return v >= -32768 && v <= 32767;
    }
    if (width == 32) {
        // Counts digits, leading zeros included. Fewer than ten always fit; with ten, the first
        // nine are compared with 214748364 and the last digit decides a tie: K2147483647 passes,
        // K2147483648 fails, K-2147483648 passes.
        if (digits.size() > 10) return false;
        if (digits.size() < 10) return true;
        int64_t first9 = 0;
        for (size_t i = 0; i < 9; ++i)
            first9 = first9 * 10 + (digits[i] - '0');
        if (first9 > 214748364) return false;
        if (first9 < 214748364) return true;
        return digits[9] <= (text[1] == '-' ? '8' : '7');
    }
    return false;
}

// Takes at most 14 characters, the letter included, with one optional sign after the letter and at
// most one dot. E1.5 passes; E.5 and E5. fail. An exponent is refused.
bool CControllerModel::CheckRealConstant(std::string_view text, int32_t width) const {
    if (width != 32) return false;
    if (text.size() > 14) return false;
    int dots = 0;
    for (size_t i = 1; i < text.size(); ++i) {
        char c = text[i];
        if (IsAsciiDigit(c)) continue;
        if ((c == '+' || c == '-') && i == 1) continue;
        if (c == '.') {
            ++dots;
            continue;
        }
        return false;
    }
    if (text.size() > 1 && (text[1] == '.' || text.back() == '.')) return false;
    return dots <= 1;
}

bool CControllerModel::CheckOperandSyntax(std::string_view text, int32_t width) const {
    if (text.empty()) return false;
    // H comes before the letter count because the hex digits A-F are letters too: HAB would count
    // as three.
    if (text[0] == 'H') {
        if (text.size() == 1) return true;
        // V and Z are not hex digits, so the first one found starts the index. H12Z1 has two hex
        // digits, then Z1 is checked as a device.
        size_t idx = text.find_first_of("VZ", 1);
        int32_t maxLen = (width == 16 || width == 18) ? 4 : width == 32 ? 8 : -1;
        if (maxLen < 0) return false;
        if (idx != std::string_view::npos) {
            size_t digits = idx - 1;
            if (digits < 1 || digits > size_t(maxLen)) return false;
            for (size_t i = 1; i < idx; ++i)
                if (!IsHexDigit(text[i])) return false;
            return IsDeviceInRange(text.substr(idx));
        }
        if (text.size() > size_t(maxLen) + 1) return false;
        for (size_t i = 1; i < text.size(); ++i)
            if (!IsHexDigit(text[i])) return false;
        return true;
    }

    // The number of letters picks the form: one for K10 or D0, two for D0Z1 or K4M0, three for
    // K4M0Z1. Only four positions are stored, but counting goes on, so longer mixtures reach the
    // final refusal.
    size_t letterPos[4];
    int letters = 0;
    for (size_t i = 0; i < text.size(); ++i)
        if (IsAsciiAlpha(text[i])) {
            if (letters < 4) letterPos[letters] = i;
            ++letters;
        }

    if (letters == 1) {
        if (text[0] == 'K') return CheckDecimalConstant(text, width);
        if (text[0] == 'E') return CheckRealConstant(text, width);
        return IsDeviceInRange(text);
    }
    if (letters == 2) {
        std::string_view head = text.substr(0, letterPos[1]);
        std::string_view tail = text.substr(letterPos[1]);
        char first = text[0], second = tail[0];
        bool signAfterStart = text.find_first_of("+-", 1) != std::string_view::npos;
        switch (first) {
        case 'C':
        case 'D':
        case 'T':
        case 'W':
            return IsIndexLetter(second) && !signAfterStart && IsDeviceInRange(head) && IsDeviceInRange(tail);
        case 'M':
        case 'S':
        case 'X':
        case 'Y':
            // Width 2 takes Z but not V as the index of a bit device: M0Z1 passes, M0V1 does not.
            if (second == 'V' && width == 2) return false;
            return IsIndexLetter(second) && !signAfterStart && IsDeviceInRange(head) && IsDeviceInRange(tail);
        case 'K':
            // The head must be K and one digit, so K10M0 and K+4M0 fail.
            if (IsBitGroupLetter(second))
                return head.size() == 2 && GroupDigitValid(head[1], width) && IsDeviceInRange(tail);
            // An indexed constant may carry a sign: K-5Z1 splits into K-5 and Z1.
            if (IsIndexLetter(second)) return IsDeviceInRange(tail) && CheckDecimalConstant(head, width);
            return false;
        default:
            return false;
        }
    }
    // K2X10Z3 splits into K2, X10 and Z3, and each part must pass its own test.
    if (letters == 3 && text[0] == 'K') {
        std::string_view head = text.substr(0, letterPos[1]);
        std::string_view middle = text.substr(letterPos[1], letterPos[2] - letterPos[1]);
        std::string_view tail = text.substr(letterPos[2]);
        return IsBitGroupLetter(middle[0]) && head.size() == 2 && GroupDigitValid(head[1], width) &&
               IsIndexLetter(tail[0]) && IsDeviceInRange(middle) && IsDeviceInRange(tail);
    }
    return false;
}

// Uses fixed limits instead of the spans of NumberSpans, so C300 passes on every model. The letter
// must be upper case.
bool CControllerModel::IsValidDeviceOperand(std::string& device) const {
    if (device.size() < 2) return false;
    char letter = device[0];
    int64_t n = 0;
    if (!ReadDigits(std::string_view(device).substr(1), false, n)) return false;
    switch (letter) {
    case 'C':
    case 'T':
        return n < 512;
    case 'D':
        return n <= 8511;
    case 'M':
        return n <= 8511 && !(n >= 7680 && n <= 7999);
    case 'P':
        return n < 256;
    case 'S':
        return n <= 4095;
    case 'V':
    case 'Z':
        return n <= 15;
    case 'W':
        return n <= (m_modelMode == ModelMode::MV300 ? m_ranges.wMax : 9999);
    case 'X':
    case 'Y': {
        // ReadDigits was asked for decimal digits, so 8 and 9 are refused here for X and Y.
        for (size_t i = 1; i < device.size(); ++i)
            if (device[i] > '7') return false;
        if (n > 377) return false;
        // The caller's string changes only on this path; extra zeros go as well, X0010 becoming
        // X010.
        device = Format("%c%.3d", letter, int(n));
        return true;
    }
    default:
        return false;
    }
}

CControllerModel& CurrentModel() {
    // Built on the first call; every caller then gets a reference to the same object, without a
    // lock.
    static CControllerModel model;
    return model;
}

} // namespace qv

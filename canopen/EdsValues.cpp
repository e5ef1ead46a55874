/*
 * Turns the texts of EDS entries into numbers and fixed-width identity texts. EdsNumber is the
 * common base: it trims, then picks the hexadecimal or the decimal reader, and EdsIdentity and
 * EdsCobId build on it. Bad input raises no error here: reading stops at the first character that
 * does not fit, and what was read so far counts.
 */
#include "canopen/EdsValues.h"

#include "canopen/HexInput.h"

#include "platform/ByteString.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace qv {

namespace {

bool HasHexPrefix(std::string_view v) {
    return v.size() >= 2 && v[0] == '0' && (v[1] == 'x' || v[1] == 'X');
}

// The leading decimal number of v (optional sign), as a 32-bit value: values
// up to 0xFFFFFFFF wrap into the signed range, larger ones saturate.
int32_t LeadingDecimal(std::string_view v) {
    size_t i = 0;
    while (i < v.size() && IsAsciiSpace(v[i]))
        ++i;
    bool negative = false;
    if (i < v.size() && (v[i] == '+' || v[i] == '-')) negative = v[i++] == '-';
    // The limit is 4294967296, one past the largest 32-bit value. Clamping to it after each digit
    // keeps n * 10 far from overflowing 64 bits, however long the text is.
    constexpr int64_t kLimit = int64_t(std::numeric_limits<uint32_t>::max()) + 1;
    int64_t n = 0;
    for (; i < v.size() && IsAsciiDigit(v[i]); ++i)
        n = std::min(kLimit, n * 10 + (v[i] - '0'));
    // The negative side does not wrap: "-4294967295" gives the smallest int32_t, -2147483648, and
    // not 1.
    if (negative)
        return n > -int64_t(std::numeric_limits<int32_t>::min()) ? std::numeric_limits<int32_t>::min()
                                                                 : int32_t(-n);
    // 4294967296 and above give 2147483647, while 4294967295 passes on to the cast below and
    // becomes -1.
    if (n >= kLimit) return std::numeric_limits<int32_t>::max();
    return int32_t(uint32_t(n));
}

} // namespace

uint32_t EdsHex(std::string_view text) {
    uint64_t n = 0;
    for (char c : text) {
        const int d = ParseHexDigit(c);
        if (d < 0) break;
        // The clamp comes before the next digit is added, so the 64-bit product cannot overflow.
        n = std::min<uint64_t>(std::numeric_limits<uint32_t>::max(), n * 16 + uint64_t(d));
    }
    return uint32_t(n);
}

int32_t EdsNumber(std::string_view value) {
    const std::string v = Trim(value);
    // The prefix must come first after trimming: "-0x10" goes to the decimal reader, which stops
    // at the 'x' and gives 0.
    if (HasHexPrefix(v)) return int32_t(EdsHex(std::string_view(v).substr(2)));
    return LeadingDecimal(v);
}

std::string EdsIdentity(std::string_view value) {
    const std::string v = Trim(value);
    std::string digits;
    if (HasHexPrefix(v)) {
        digits = v.substr(2);
        // Beyond dropping the excess, this keeps the subtraction in the return line from wrapping
        // below zero. The digits themselves are not checked, so "0xZZ" becomes "000000ZZ".
        if (digits.size() > 8) digits = digits.substr(digits.size() - 8);
    } else {
        // The unsigned cast prints negative numbers in eight digits at most: -1 becomes FFFFFFFF.
        digits = Format("%X", unsigned(uint32_t(EdsNumber(v))));
    }
    return std::string(8 - digits.size(), '0') + digits;
}

namespace {

bool IsNodeIdTerm(const std::string& term) {
    return ToUpper(Trim(term)) == "$NODEID";
}

} // namespace

int32_t EdsCobId(std::string_view value) {
    // Summed unsigned, because terms that pass 32 bits then wrap, where a signed sum would be
    // undefined.
    uint32_t sum = 0;
    for (const std::string& term : Split(value, '+'))
        if (!IsNodeIdTerm(term)) sum += uint32_t(EdsNumber(term));
    return int32_t(sum);
}

bool EdsNodeRelative(std::string_view value) {
    const std::vector<std::string> terms = Split(value, '+');
    return std::any_of(terms.begin(), terms.end(), IsNodeIdTerm);
}

std::string_view EdsLineText(std::string_view line) {
    // Without a zero byte, find gives npos and the whole line remains. The result is a view into
    // the caller's text and must not outlive it.
    return line.substr(0, line.find('\0'));
}

// Besides the integers, the two floating-point types have sizes here: 4 bytes for REAL32 and 8 for
// REAL64.
int32_t EdsDataTypeSize(int32_t dataType) {
    switch (dataType) {
    case 0x0002: // INTEGER8
    case 0x0005: // UNSIGNED8
        return 1;
    case 0x0003: // INTEGER16
    case 0x0006: // UNSIGNED16
        return 2;
    case 0x0010: // INTEGER24
    case 0x0016: // UNSIGNED24
        return 3;
    case 0x0004: // INTEGER32
    case 0x0007: // UNSIGNED32
    case 0x0008: // REAL32
        return 4;
    case 0x0012: // INTEGER40
    case 0x0018: // UNSIGNED40
        return 5;
    case 0x0013: // INTEGER48
    case 0x0019: // UNSIGNED48
        return 6;
    case 0x0014: // INTEGER56
    case 0x001A: // UNSIGNED56
        return 7;
    case 0x0011: // REAL64
    case 0x0015: // INTEGER64
    case 0x001B: // UNSIGNED64
        return 8;
    default:
        return 0;
    }
}

} // namespace qv

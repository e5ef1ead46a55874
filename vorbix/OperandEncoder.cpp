#include "vorbix/OperandEncoder.h"

#include "vorbix/CharClass.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <system_error>

namespace qv::vorbix {

namespace {

// These values go into bits 11-8 of the first word, where the decoder switches on them, so they
// are part of the coding and must not be renumbered.
enum OperandType : uint16_t { kConstant = 0, kWordDevice = 1, kBitDevice = 2, kPointer = 3, kInterrupt = 4 };

// The defaults describe a plain constant without an index. A single bit device relies on detail
// staying 0, which the decoder reads as no group.
struct OperandCode {
    uint16_t type = kConstant;
    uint32_t value = 0;  // constant bits, word address or bit address
    uint16_t detail = 0; // subtype (bits 9-8) or, for bit devices, the group size (bits 9-6)
    bool hasIndex = false;
    char indexLetter = 0;
    uint16_t indexNumber = 0;
};

bool IsBitKind(int32_t kind) {
    return kind == 1 || kind == 2 || kind == 3;
}

// The optional index suffix "V n" or "Z n" (n 0-15) that ends the text.
bool ReadIndex(std::string_view t, size_t pos, OperandCode& op) {
    // The main part must be followed by nothing or by an index. Text such as D10X fails on the
    // letter test, and Z16 fails because the index has only four bits.
    if (pos == t.size()) return true;
    if (!IsIndexLetter(t[pos])) return false;
    std::string_view digits = t.substr(pos + 1);
    if (!AllDigits(digits)) return false;
    size_t p = 0;
    int64_t n = ReadDecimal(digits, p);
    if (n > 15) return false;
    op.hasIndex = true;
    op.indexLetter = t[pos];
    op.indexNumber = uint16_t(n);
    return true;
}

bool ParseConstantK(std::string_view t, int32_t words, OperandCode& op, size_t& pos) {
    pos = 1;
    const bool negative = pos < t.size() && t[pos] == '-';
    if (negative) ++pos;
    const size_t digitsStart = pos;
    int64_t v = ReadDecimal(t, pos);
    // The start is remembered behind the minus, so a K or K- without digits is refused.
    if (pos == digitsStart) return false;
    if (negative) v = -v;
    if (words == 2 ? (v < -32768 || v > 32767) : (v < INT32_MIN || v > INT32_MAX)) return false;
    op.type = kConstant;
    // The sign is kept as two's complement: K-1 becomes 0xFFFFFFFF, and a two-word operand later
    // takes just the low 16 bits, 0xFFFF.
    op.value = uint32_t(int32_t(v));
    op.detail = 0;
    return true;
}

bool ParseConstantH(std::string_view t, int32_t words, OperandCode& op, size_t& pos) {
    pos = 1;
    int64_t v = ReadHex(t, pos);
    // The hex range is unsigned, so HFFFF is accepted in two words although it has the same 16
    // bits as K-1. Detail 1 is what lets the decoder tell them apart.
    if (pos == 1 || v > (words == 2 ? 0xFFFF : 0xFFFFFFFFll)) return false;
    op.type = kConstant;
    op.value = uint32_t(v);
    op.detail = 1;
    return true;
}

bool ParseBitAddress(std::string_view t, size_t& pos, const DeviceRanges& r, int32_t& addr) {
    const char letter = t[pos++];
    const size_t start = pos;
    // X and Y numbers are octal, so X10 is bit 8, while M10 is bit 10. The caller must ensure that
    // a letter stands at pos.
    const int64_t n = (letter == 'X' || letter == 'Y') ? ReadOctal(t, pos) : ReadDecimal(t, pos);
    if (pos == start) return false;
    addr = GetBitAddress(letter, n, r);
    return addr >= 0;
}

// "K" group size (1-8) and the first bit of X, Y, M or S.
bool ParseBitGroup(std::string_view t, const DeviceRanges& r, OperandCode& op, size_t& pos) {
    // EncodeOperand has already seen a digit at 1 and a bit device letter at 2, so the address
    // starts at 2 and the size is one digit. Whether the size suits the operand's width and the
    // group ends inside its device is for CheckBitGroup to decide; neither is tested here.
    pos = 2;
    int32_t addr = 0;
    if (!ParseBitAddress(t, pos, r, addr)) return false;
    op.type = kBitDevice;
    op.value = uint32_t(addr);
    op.detail = uint16_t(t[1] - '0');
    return op.detail >= 1 && op.detail <= 8;
}

bool ParseWordDevice(std::string_view t, const DeviceRanges& r, OperandCode& op, size_t& pos) {
    pos = 1;
    int64_t n = ReadDecimal(t, pos);
    if (pos == 1) return false;
    int32_t addr = GetWordValue(t[0], n, r);
    if (addr < 0) return false;
    op.type = kWordDevice;
    op.value = uint32_t(addr);
    // The subtype tells the decoder how to read the value: as a register address, an F number or a
    // scaled W number.
    op.detail = uint16_t(WordSubtype(t[0]));
    return true;
}

// The three decimal digits of the number written as hexadecimal digits.
bool ParseInterruptPointer(std::string_view t, OperandCode& op) {
    std::string_view digits = t.substr(1);
    if (digits.size() > 5 || !AllDigits(digits)) return false;
    size_t p = 0;
    int64_t n = ReadDecimal(digits, p);
    // The remainder loop below puts each decimal digit into its own four bits, so 123 becomes
    // 0x123 and 20 becomes 0x20. Zero skips the loop and stays 0.
    if (n > 1000) return false;
    uint32_t coded = 0;
    for (int shift = 0; n > 0; n /= 10, shift += 4)
        coded |= uint32_t(n % 10) << shift;
    op.type = kInterrupt;
    op.value = coded;
    return true;
}

// K1000Z2 in two words has the value 0x03E8: the first word is E0E8, from prefix E, type 0 and the
// low byte, and the second is C803, with index 2 in bits 13-10 and the high byte below. The detail
// must stay within bits 9-8, or 9-6 for a group, so as not to run into the index.
void OperandEncoderAppendOperand(const OperandCode& op, int32_t words, CodeWords& out) {
    const uint16_t prefix = !op.hasIndex ? 0xC000 : op.indexLetter == 'V' ? 0xD000 : 0xE000;
    const uint16_t index = uint16_t(op.indexNumber << 10);
    out.Add(uint16_t(prefix | (op.type << 8) | (op.value & 0xFF)));
    if (op.type == kBitDevice)
        out.Add(uint16_t(0xC000 | index | (op.detail << 6) | ((op.value >> 8) & 0x3F)));
    else
        out.Add(uint16_t(0xC000 | index | (op.detail << 8) | ((op.value >> 8) & 0xFF)));
    if (words == 4) {
        // Constants carry their upper bytes; devices and pointers have none.
        const bool constant = op.type == kConstant || op.type == kInterrupt;
        out.Add(uint16_t(0xC000 | (constant ? (op.value >> 16) & 0xFF : 0)));
        out.Add(uint16_t(0xC000 | (constant ? (op.value >> 24) & 0xFF : 0)));
    }
}

} // namespace

bool ParseFloatConstant(std::string_view t, uint32_t& bits, bool& expForm) {
    // E, an optional minus, digits with at most one point, then optionally
    // one sign and the exponent's digits.
    if (t.size() < 2 || t.size() > 14 || t[0] != 'E') return false;
    // At most 13 characters follow E, and an e and a zero may be added, so 32 bytes are ample. The
    // text is rebuilt for from_chars: E1.5+3 becomes 1.5e+3, which is 1500 with the bits
    // 0x44BB8000.
    char buf[32];
    size_t n = 0;
    size_t pos = 1;
    if (t[pos] == '-')
        buf[n++] = t[pos++];
    else if (!IsDigit(t[pos]))
        return false;
    int digits = 0, points = 0;
    while (pos < t.size() && (IsDigit(t[pos]) || t[pos] == '.')) {
        if (t[pos] == '.')
            ++points;
        else
            ++digits;
        buf[n++] = t[pos++];
    }
    if (digits == 0 || points > 1) return false;
    // Anything left after the digits has to be an exponent. The flag only chooses the sub-kind, so
    // that the decoder can write the number back in the same form.
    expForm = pos < t.size();
    buf[n++] = 'e';
    bool negativeExponent = false;
    if (expForm) {
        if (!IsSign(t[pos])) return false;
        negativeExponent = t[pos] == '-';
        buf[n++] = t[pos++];
        std::string_view exponent = t.substr(pos);
        if (!exponent.empty() && !AllDigits(exponent)) return false;
        for (char c : exponent)
            buf[n++] = c;
        // A sign without digits counts as exponent zero, so E2- is 2.
        if (exponent.empty()) buf[n++] = '0';
    } else {
        buf[n++] = '0';
    }
    float f = 0;
    auto [end, ec] = std::from_chars(buf, buf + n, f);
    // The whole buffer must have been consumed. This test can come before the range test, since
    // from_chars moves its end pointer past the number even when it is out of range.
    if (end != buf + n) return false;
    if (ec == std::errc::result_out_of_range) {
        // The mantissa has at most 13 digits, so only a negative exponent can
        // fall below the smallest single: that becomes zero. Above the
        // largest single is refused.
        if (!negativeExponent) return false;
        // from_chars leaves f unchanged when out of range, so the zero is set here and keeps its
        // sign: E1-50 gives 0 and E-1-50 gives negative zero.
        f = buf[0] == '-' ? -0.0f : 0.0f;
    } else if (ec != std::errc() || !std::isfinite(f)) {
        return false;
    }
    bits = std::bit_cast<uint32_t>(f);
    return true;
}

bool EncodeOperand(std::string_view t, int32_t kind, const DeviceRanges& r, CodeWords& out) {
    const int32_t words = OperandWordCount(kind);
    if (words == 0 || t.empty()) return false;
    OperandCode op;
    size_t pos = 0;
    switch (t[0]) {
    case 'K': {
        // K4M0 is a group and K10Z1 a constant. K12M0 has a digit at 2, so it is parsed as the
        // constant 12, and ReadIndex then refuses the M.
        const bool group = t.size() > 2 && IsDigit(t[1]) && IsBitDeviceLetter(t[2]);
        if (!(group ? ParseBitGroup(t, r, op, pos) : ParseConstantK(t, words, op, pos))) return false;
        break;
    }
    case 'H':
        if (!ParseConstantH(t, words, op, pos)) return false;
        break;
    case 'E': {
        // Floats are 32-bit operands and take no index.
        bool expForm = false;
        if (words != 4 || !ParseFloatConstant(t, op.value, expForm)) return false;
        op.type = kConstant;
        op.detail = expForm ? 3 : 2;
        OperandEncoderAppendOperand(op, words, out);
        return true;
    }
    // The digits must fill the rest of the text, so nothing is left for ReadIndex and packing can
    // follow at once.
    case 'I':
        if (!ParseInterruptPointer(t, op)) return false;
        OperandEncoderAppendOperand(op, words, out);
        return true;
    case 'P': {
        pos = 1;
        int64_t n = ReadDecimal(t, pos);
        // Pointers have 16 bits; a larger number has no coding.
        if (pos == 1 || n > 65535) return false;
        op.type = kPointer;
        op.value = uint32_t(n);
        break;
    }
    case 'X':
    case 'Y':
    case 'M':
    case 'S': {
        int32_t addr = 0;
        if (!ParseBitAddress(t, pos, r, addr)) return false;
        op.type = kBitDevice;
        op.value = uint32_t(addr);
        break;
    }
    case 'T':
    case 'C':
        // Timers and counters given to a bit operand are coded by their bit
        // address, to a word operand by their word address.
        if (IsBitKind(kind)) {
            int32_t addr = 0;
            if (!ParseBitAddress(t, pos, r, addr)) return false;
            op.type = kBitDevice;
            op.value = uint32_t(addr);
        } else if (!ParseWordDevice(t, r, op, pos)) {
            return false;
        }
        break;
    // V and Z are registers when they begin the text and an index when they follow, so Z1 is
    // parsed here and the Z1 of D0Z1 in ReadIndex.
    case 'D':
    case 'V':
    case 'Z':
    case 'W':
    case 'F':
        if (!ParseWordDevice(t, r, op, pos)) return false;
        break;
    default:
        return false;
    }
    if (!ReadIndex(t, pos, op)) return false;
    OperandEncoderAppendOperand(op, words, out);
    return true;
}

} // namespace qv::vorbix

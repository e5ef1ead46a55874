// Registers as strings of 8-bit characters or bytes: text to character
// codes (ASC), hexadecimal digits to character codes (ASCI) and back (HEX),
// the sum and parity check code (CCD), the CRC-16 (CRC), and the transfer of
// bit groups between octal and decimal numbering (PRUN).
//
// M8161 chooses the packing: off, two bytes per register, the first in the
// low 8 bits; on, one byte per register in its low 8 bits.
#include "core/file/Crc16.h"
#include "simulator/CSimCpu.h"
#include "simulator/SimRegisterStrings.h"
#include "simulator/SimRunState.h"

#include <algorithm>
#include <array>

namespace qv {

namespace {

// The most digits ASCI converts, characters HEX reads, bytes CCD sums and
// bytes CRC checks; a longer string is refused before anything is written.
constexpr int32_t kSimAsciDigits = 280;
constexpr int32_t kSimHexCharacters = 600;
constexpr int32_t kSimCheckCodeBytes = 500;
constexpr int32_t kSimCrcBytes = 65535;

constexpr char kSimHexDigits[] = "0123456789ABCDEF";

// The value of an upper-case hexadecimal digit, -1 for any other character.
int32_t SimHexDigitValue(uint32_t c) {
    if (c >= '0' && c <= '9') return int32_t(c - '0');
    if (c >= 'A' && c <= 'F') return int32_t(c - 'A' + 10);
    return -1;
}

} // namespace

// The count operand n of a byte string: false (result 6706) when it cannot be
// read or lies outside 0 to limit.
bool CSimCpu::LoadStringCount(const SimOperand& op, int32_t limit, int32_t& n) const {
    return LoadResolved(op, n) && n >= 0 && n <= limit;
}

// Reads count bytes from the registers from the source operand on (slot 1,
// its text the source text), packed as M8161 says, and hands each to take.
template <typename Take>
bool CSimCpu::ReadByteString(const SimInstruction& s, bool eightBit, int32_t count, Take&& take) const {
    const int32_t registers = eightBit ? count : (count + 1) / 2;
    int32_t k = 0;
    return ReadRegisters(s.operands[1], s.SourceText(), registers, [&](int32_t word) {
        take(uint32_t(word) & 0xFFu), ++k;
        if (!eightBit && k < count) take((uint32_t(word) >> 8) & 0xFFu), ++k;
    });
}

int32_t CSimCpu::ExecASC(const SimInstruction& s, int32_t drive, int32_t*, int32_t, int32_t) {
    if (drive != 1) return SimResult::Done;
    if (!s.HasNeeded()) return SimResult::MissingToken;
    int32_t eightBit = 0;
    if (!LoadResolved(s.operands[0], eightBit)) return SimResult::OperandError;
    // The characters are bytes 0 to 255: a double-byte character keeps both
    // of its bytes.
    const std::string& text = s.SourceText();
    auto code = [&](size_t k) { return k < text.size() ? int32_t(uint8_t(text[k])) : 0; };
    const int32_t length = int32_t(text.size());
    const bool written =
        eightBit == 1 ? WriteRegisters(s.operands[1], s.DestinationText(), length,
                                       [&](int32_t k) { return code(size_t(k)); })
                      : WriteRegisters(s.operands[1], s.DestinationText(), (length + 1) / 2, [&](int32_t k) {
                            return code(size_t(2 * k)) + 256 * code(size_t(2 * k + 1));
                        });
    return written ? SimResult::Done : SimResult::OperandError;
}

int32_t CSimCpu::ExecASCI(const SimInstruction& s, int32_t drive, int32_t* index, int32_t, int32_t) {
    if (const int32_t guard = AppliedGuard(s, drive, index); guard >= 0) return guard;
    int32_t eightBit = 0, probe = 0, n = 0;
    if (!LoadResolved(s.operands[0], eightBit) || !LoadResolved(s.operands[2], probe) ||
        !LoadStringCount(s.operands[3], kSimAsciDigits, n))
        return SimResult::OperandError;
    // Digit k is digit k mod 4, from the least significant end, of source
    // register k div 4; it stands at k + 1, after a 0 that a register
    // takes for the digit before the first. Every register gives its four
    // digits (the count is a multiple of four at most); only the first n
    // are used.
    std::array<int32_t, kSimAsciDigits + 1> digits;
    digits[0] = 0;
    int32_t* next = digits.data() + 1;
    const bool read = ReadRegisters(s.operands[1], s.SourceText(), (n + 3) / 4, [&](int32_t word) {
        for (int32_t j = 0; j < 4; ++j)
            *next++ = kSimHexDigits[(uint32_t(word) >> (4 * j)) & 0xFu];
    });
    if (!read) return SimResult::OperandError;
    // The most significant digit first.
    const int32_t* digit = digits.data() + 1;
    const bool written =
        eightBit == 1 ? WriteRegisters(s.operands[4], s.DestinationText(), n,
                                       [&](int32_t j) { return digit[n - 1 - j]; })
                      : WriteRegisters(s.operands[4], s.DestinationText(), (n + 1) / 2, [&](int32_t j) {
                            return digit[n - 1 - 2 * j] + 256 * digit[n - 2 - 2 * j];
                        });
    return written ? SimResult::Done : SimResult::OperandError;
}

int32_t CSimCpu::ExecHEX(const SimInstruction& s, int32_t drive, int32_t* index, int32_t, int32_t) {
    if (const int32_t guard = AppliedGuard(s, drive, index); guard >= 0) return guard;
    int32_t eightBit = 0, n = 0;
    if (!LoadResolved(s.operands[0], eightBit) || !LoadStringCount(s.operands[3], kSimHexCharacters, n))
        return SimResult::OperandError;
    // Groups from the front: n mod 4 characters when that is not 0, then
    // groups of four; character k falls in group (k + shift) / 4, and the
    // last group ends with the last character. A group is kept in a
    // register until its last digit.
    std::array<uint16_t, kSimHexCharacters / 4 + 1> groups;
    const int32_t shift = (4 - n % 4) % 4;
    bool valid = true;
    int32_t position = shift;
    uint32_t group = 0;
    auto take = [&](uint32_t c) {
        const int32_t digit = SimHexDigitValue(c);
        valid &= digit >= 0;
        group = group * 16 + uint32_t(digit & 0xF);
        if ((++position & 3) == 0) groups[size_t(position / 4 - 1)] = uint16_t(group), group = 0;
    };
    if (!ReadByteString(s, eightBit == 1, n, take)) return SimResult::OperandError;
    SimDeviceImage& im = m_state.image;
    im.m[8067] = valid ? 0 : 1;
    if (!valid) return SimResult::OperandError;
    const bool written = WriteRegisters(s.operands[4], s.DestinationText(), (n + 3) / 4,
                                        [&](int32_t g) { return int32_t(groups[size_t(g)]); });
    return written ? SimResult::Done : SimResult::OperandError;
}

int32_t CSimCpu::ExecCCD(const SimInstruction& s, int32_t drive, int32_t* index, int32_t, int32_t) {
    if (const int32_t guard = AppliedGuard(s, drive, index); guard >= 0) return guard;
    int32_t eightBit = 0, n = 0;
    if (!LoadResolved(s.operands[0], eightBit) || !LoadStringCount(s.operands[3], kSimCheckCodeBytes, n))
        return SimResult::OperandError;
    uint32_t sum = 0, parity = 0;
    if (!ReadByteString(s, eightBit == 1, n, [&](uint32_t byte) { sum += byte, parity ^= byte; }))
        return SimResult::OperandError;
    return StoreResolved(s.operands[4], int32_t(sum)) && StoreResolved(s.operands[5], int32_t(parity))
               ? SimResult::Done
               : SimResult::OperandError;
}

int32_t CSimCpu::ExecCRC(const SimInstruction& s, int32_t drive, int32_t* index, int32_t, int32_t) {
    if (const int32_t guard = AppliedGuard(s, drive, index); guard >= 0) return guard;
    int32_t eightBit = 0, n = 0;
    if (!LoadResolved(s.operands[0], eightBit) || !LoadStringCount(s.operands[3], kSimCrcBytes, n))
        return SimResult::OperandError;
    // The bytes are fed to the CRC as they are read, so no buffer holds them.
    uint16_t crc = kCrc16ModbusInitial;
    if (!ReadByteString(s, eightBit == 1, n,
                        [&](uint32_t byte) { crc = Crc16ModbusStep(crc, uint8_t(byte)); }))
        return SimResult::OperandError;
    if (eightBit == 1)
        return StoreResolved(s.operands[4], crc & 0xFF) && StoreResolved(s.operands[5], crc >> 8)
                   ? SimResult::Done
                   : SimResult::OperandError;
    return StoreResolved(s.operands[4], crc) ? SimResult::Done : SimResult::OperandError;
}

int32_t CSimCpu::ExecPRUN(const SimInstruction& s, int32_t drive, int32_t* index, int32_t, int32_t) {
    if (const int32_t guard = AppliedGuard(s, drive, index); guard >= 0) return guard;
    // An M group of three digits or more is taken as two groups, M0 to M7
    // and M10 upward, so that M8 and M9 stand where octal numbering has no
    // devices.
    uint32_t value = 0;
    if (s.special & 1) {
        int32_t low = 0, high = 0;
        if (!LoadResolved(s.operands[2], low) || !LoadResolved(s.operands[3], high))
            return SimResult::OperandError;
        value = uint32_t(low) + 256u * uint32_t(high);
    } else {
        int32_t whole = 0;
        if (!LoadResolved(s.operands[0], whole)) return SimResult::OperandError;
        value = uint32_t(whole);
    }
    if (s.special & 2) {
        if (!StoreResolved(s.operands[4], int32_t(value & 0xFFu)) ||
            !StoreResolved(s.operands[5], int32_t(value >> 8)))
            return SimResult::OperandError;
        return SimResult::Done;
    }
    return StoreResolved(s.operands[1], int32_t(value)) ? SimResult::Done : SimResult::OperandError;
}

} // namespace qv

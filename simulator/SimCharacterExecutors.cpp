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
#include <span>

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
constexpr int32_t SimHexDigitValue(uint32_t c) {
    if (c >= '0' && c <= '9') return int32_t(c - '0');
    if (c >= 'A' && c <= 'F') return int32_t(c - 'A' + 10);
    return -1;
}

// SimHexDigitValue of every byte, looked up rather than tested.
constexpr std::array<int8_t, 256> kSimHexDigitValues = [] {
    std::array<int8_t, 256> values{};
    for (uint32_t c = 0; c < 256; ++c)
        values[c] = int8_t(SimHexDigitValue(c));
    return values;
}();

// The CRC state after two or four more zero bytes, by the low and by the
// high byte of the state before them. The CRC is linear: bytes fold into the
// state by exclusive-or and the state then takes its steps in one go, by
// look-ups that do not wait for each other as the steps of a byte at a time
// do.
struct SimCrcAdvance {
    std::array<uint16_t, 256> low, high;
};

constexpr SimCrcAdvance SimCrcAdvanceBy(int32_t zeroBytes) {
    const auto advance = [zeroBytes](uint32_t state) {
        for (int32_t k = 0; k < zeroBytes; ++k)
            state = (state >> 8) ^ crc16_detail::kTable[state & 0xFFu];
        return uint16_t(state);
    };
    SimCrcAdvance by{};
    for (uint32_t v = 0; v < 256; ++v)
        by.low[v] = advance(v), by.high[v] = advance(v << 8);
    return by;
}

constexpr SimCrcAdvance kSimCrcBy2 = SimCrcAdvanceBy(2);
constexpr SimCrcAdvance kSimCrcBy4 = SimCrcAdvanceBy(4);

// Crc16ModbusStep over the bytes, four at a time: the first two fold into
// the state, which then advances by four bytes, and the other two advance
// by two.
uint16_t SimCrcOfBytes(uint16_t crc, std::span<const uint8_t> bytes) {
    size_t k = 0;
    for (; k + 4 <= bytes.size(); k += 4) {
        const uint32_t x = crc ^ (uint32_t(bytes[k]) | uint32_t(bytes[k + 1]) << 8);
        const uint32_t y = uint32_t(bytes[k + 2]) | uint32_t(bytes[k + 3]) << 8;
        crc = uint16_t(kSimCrcBy4.low[x & 0xFFu] ^ kSimCrcBy4.high[x >> 8] ^ kSimCrcBy2.low[y & 0xFFu] ^
                       kSimCrcBy2.high[y >> 8]);
    }
    for (; k < bytes.size(); ++k)
        crc = Crc16ModbusStep(crc, bytes[k]);
    return crc;
}

// The registers that hold count bytes, packed as M8161 says.
int32_t SimByteRegisters(bool eightBit, int32_t count) {
    return eightBit ? count : (count + 1) / 2;
}

// Writes the bytes of the registers from out on, packed as M8161 says (in
// 16-bit mode the low byte first); returns the end. Inlined where it is
// called, so that the mode is tested once per block.
[[gnu::always_inline]] inline uint8_t* SimUnpackBytes(std::span<const int32_t> words, bool eightBit,
                                                      uint8_t* out) {
    if (eightBit) {
        for (const int32_t word : words)
            *out++ = uint8_t(word);
    } else {
        for (const int32_t word : words)
            out[0] = uint8_t(word), out[1] = uint8_t(uint32_t(word) >> 8), out += 2;
    }
    return out;
}

} // namespace

// The count operand n of a byte string: false (result 6706) when it cannot be
// read or lies outside 0 to limit. Inline: the executors of this file are
// its only callers, and it is one test after the load.
inline bool CSimCpu::LoadStringCount(const SimOperand& op, int32_t limit, int32_t& n) const {
    return LoadResolved(op, n) && n >= 0 && n <= limit;
}

// Reads count bytes from the registers from the source operand on (slot 1,
// its text the source text), packed as M8161 says, and hands them to take a
// block of registers at a time.
template <typename TakeBytes>
bool CSimCpu::ReadByteString(const SimInstruction& s, bool eightBit, int32_t count, TakeBytes&& take) const {
    int32_t left = count;
    const auto unpack = [&](std::span<const int32_t> words) {
        std::array<uint8_t, 2 * kSimRegisterBlock> bytes;
        const uint8_t* end = SimUnpackBytes(words, eightBit, bytes.data());
        // An odd count leaves the high byte of the last register unused.
        const size_t length = std::min(size_t(end - bytes.data()), size_t(left));
        left -= int32_t(length);
        take(std::span<const uint8_t>(bytes.data(), length));
    };
    return ReadRegisterBlocks(s.operands[1], s.SourceText(), SimByteRegisters(eightBit, count), unpack);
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
    std::array<uint8_t, kSimAsciDigits + 1> digits;
    digits[0] = 0;
    size_t next = 1;
    const bool read =
        ReadRegisterBlocks(s.operands[1], s.SourceText(), (n + 3) / 4, [&](std::span<const int32_t> words) {
            uint8_t* at = digits.data() + next;
            for (const int32_t word : words) {
                const uint32_t w = uint32_t(word);
                at[0] = uint8_t(kSimHexDigits[w & 0xFu]);
                at[1] = uint8_t(kSimHexDigits[(w >> 4) & 0xFu]);
                at[2] = uint8_t(kSimHexDigits[(w >> 8) & 0xFu]);
                at[3] = uint8_t(kSimHexDigits[(w >> 12) & 0xFu]);
                at += 4;
            }
            next = size_t(at - digits.data());
        });
    if (!read) return SimResult::OperandError;
    // The most significant digit first.
    const uint8_t* digit = digits.data() + 1;
    const bool written =
        eightBit == 1 ? WriteRegisters(s.operands[4], s.DestinationText(), n,
                                       [&](int32_t j) { return int32_t(digit[n - 1 - j]); })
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
    // groups of four, the last ending with the last character. The
    // characters are unpacked after as many '0' as make every group four
    // long (an odd count in 16-bit mode unpacks one more byte, never used).
    std::array<uint8_t, kSimHexCharacters + 4> characters;
    const size_t shift = size_t((4 - n % 4) % 4);
    std::fill_n(characters.begin(), shift, uint8_t('0'));
    uint8_t* end = characters.data() + shift;
    const bool read = ReadRegisterBlocks(
        s.operands[1], s.SourceText(), SimByteRegisters(eightBit == 1, n),
        [&](std::span<const int32_t> words) { end = SimUnpackBytes(words, eightBit == 1, end); });
    if (!read) return SimResult::OperandError;
    const size_t next = shift + size_t(n);
    // A character that is no digit makes the string invalid, and a group
    // takes 15 for it.
    std::array<uint16_t, kSimHexCharacters / 4 + 1> groups;
    int32_t invalid = 0;
    for (size_t g = 0; 4 * g < next; ++g) {
        const uint8_t* c = characters.data() + 4 * g;
        const int32_t d0 = kSimHexDigitValues[c[0]], d1 = kSimHexDigitValues[c[1]];
        const int32_t d2 = kSimHexDigitValues[c[2]], d3 = kSimHexDigitValues[c[3]];
        invalid |= d0 | d1 | d2 | d3;
        groups[g] = uint16_t((d0 & 0xF) << 12 | (d1 & 0xF) << 8 | (d2 & 0xF) << 4 | (d3 & 0xF));
    }
    const bool valid = invalid >= 0;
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
    const bool read = ReadByteString(s, eightBit == 1, n, [&](std::span<const uint8_t> bytes) {
        uint32_t blockSum = 0, blockParity = 0;
        for (const uint8_t byte : bytes)
            blockSum += byte, blockParity ^= byte;
        sum += blockSum, parity ^= blockParity;
    });
    if (!read) return SimResult::OperandError;
    return StoreResolved(s.operands[4], int32_t(sum)) && StoreResolved(s.operands[5], int32_t(parity))
               ? SimResult::Done
               : SimResult::OperandError;
}

int32_t CSimCpu::ExecCRC(const SimInstruction& s, int32_t drive, int32_t* index, int32_t, int32_t) {
    if (const int32_t guard = AppliedGuard(s, drive, index); guard >= 0) return guard;
    int32_t eightBit = 0, n = 0;
    if (!LoadResolved(s.operands[0], eightBit) || !LoadStringCount(s.operands[3], kSimCrcBytes, n))
        return SimResult::OperandError;
    // The bytes are fed to the CRC a block at a time, so no buffer holds
    // them all.
    uint16_t crc = kCrc16ModbusInitial;
    const bool read = ReadByteString(
        s, eightBit == 1, n, [&](std::span<const uint8_t> bytes) { crc = SimCrcOfBytes(crc, bytes); });
    if (!read) return SimResult::OperandError;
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

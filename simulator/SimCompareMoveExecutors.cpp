// Compare, zone compare, digit move, complement, block move, fill, exchange
// and the BCD conversions.
#include "simulator/CSimCpu.h"
#include "simulator/SimRunState.h"

#include <array>
#include <vector>

namespace qv {

namespace {

// The handlers share one pattern: AppliedGuard decides whether the instruction runs at all, then
// operands are loaded and checked, and only then are results stored. A refused operand therefore
// usually leaves the destination untouched, though a block write refused midway keeps the items
// already written. Relay 8067 is set when a time, a value for BCD or a digit for BIN is out of
// range; here only a valid time comparison clears it.
constexpr size_t kSimOperationErrorRelay = 8067;
constexpr int32_t kSimBlockMoveLimit = 512;

// A 16-bit operand is compared by its low word as a signed number, so 0xFFFF counts as -1 and not
// as 65535.
int32_t SignedCompareValue(int32_t value, int32_t is32) {
    return is32 ? value : SimSignedWord(value);
}

// Four digits of the value in the base, lowest first (truncating division).
std::array<int32_t, 4> SimDigits(int32_t value, int32_t base) {
    std::array<int32_t, 4> digits{};
    // Each pass takes one digit off: 1234 in base 10 gives 4, 3, 2, 1. What lies above four digits
    // is dropped, so 12345 gives 5, 4, 3, 2.
    for (int32_t& digit : digits)
        digit = value % base, value /= base;
    return digits;
}

} // namespace

// Leaves the calling handler with the guard's code when that is 0 or more; a negative guard means
// go on. It must come first, before any operand is read or written.
#define QV_SIM_APPLIED_START(s, drive, index)                                                                \
    if (const int32_t guard = AppliedGuard(s, drive, index); guard >= 0) return guard

int32_t CSimCpu::ExecCMP(const SimInstruction& s, int32_t drive, int32_t* index, int32_t, int32_t) {
    QV_SIM_APPLIED_START(s, drive, index);
    int32_t a = 0, b = 0, bit = 0;
    // The value read from operand 2 is not used; only its refusal matters, and it ends the
    // instruction before a result bit changes.
    if (!LoadResolved(s.operands[0], a) || !LoadResolved(s.operands[1], b) ||
        !LoadResolved(s.operands[2], bit))
        return SimResult::OperandError;
    // Clearing all three bits before setting one leaves exactly one on. Both values are already
    // loaded, so a result bit that overlaps a source cannot change the comparison.
    for (size_t k = 3; k <= 5; ++k)
        if (!StoreResolved(s.operands[k], 0)) return SimResult::OperandError;
    a = SignedCompareValue(a, s.is32), b = SignedCompareValue(b, s.is32);
    const size_t on = a > b ? 3 : a == b ? 4 : 5;
    return StoreResolved(s.operands[on], 1) ? SimResult::Done : SimResult::OperandError;
}

int32_t CSimCpu::ExecZCP(const SimInstruction& s, int32_t drive, int32_t* index, int32_t, int32_t) {
    QV_SIM_APPLIED_START(s, drive, index);
    int32_t low = 0, high = 0, v = 0, bit = 0;
    if (!LoadResolved(s.operands[0], low) || !LoadResolved(s.operands[1], high) ||
        !LoadResolved(s.operands[2], v) || !LoadResolved(s.operands[3], bit))
        return SimResult::OperandError;
    for (size_t k = 4; k <= 6; ++k)
        if (!StoreResolved(s.operands[k], 0)) return SimResult::OperandError;
    low = SignedCompareValue(low, s.is32), high = SignedCompareValue(high, s.is32),
    v = SignedCompareValue(v, s.is32);
    // A zone given upside down shrinks to its lower limit: with low 10 and high 5, a value of 7 is
    // below, 10 inside and 11 above.
    if (low > high) high = low;
    const size_t on = v < low ? 4 : v <= high ? 5 : 6;
    return StoreResolved(s.operands[on], 1) ? SimResult::Done : SimResult::OperandError;
}

int32_t CSimCpu::ExecTCMP(const SimInstruction& s, int32_t drive, int32_t* index, int32_t, int32_t) {
    QV_SIM_APPLIED_START(s, drive, index);
    // Hour, minute, second of the given time, then of the time at S.
    int32_t t[6] = {};
    for (size_t k = 0; k < 6; ++k)
        if (!LoadResolved(s.Extra()[k], t[k])) return SimResult::OperandError;
    for (size_t k = 0; k < 6; ++k) {
        // Entries 0 and 3 are hours, the others minutes and seconds.
        const int32_t limit = k % 3 == 0 ? 23 : 59;
        if (t[k] < 0 || t[k] > limit) {
            m_state.image.m[kSimOperationErrorRelay] = 1;
            return SimResult::OperandError;
        }
    }
    m_state.image.m[kSimOperationErrorRelay] = 0;
    // Seconds since midnight make one comparison enough: 1:02:03 becomes 3723.
    const int32_t given = (t[0] * 60 + t[1]) * 60 + t[2];
    const int32_t other = (t[3] * 60 + t[4]) * 60 + t[5];
    const int32_t later = given > other, same = given == other, earlier = given < other;
    return StoreBits(&s.Extra()[6], {later, same, earlier}) ? SimResult::Done : SimResult::OperandError;
}

int32_t CSimCpu::ExecSMOV(const SimInstruction& s, int32_t drive, int32_t* index, int32_t, int32_t) {
    QV_SIM_APPLIED_START(s, drive, index);
    int32_t source = 0, m1 = 0, m2 = 0, dest = 0, n = 0, hex = 0;
    if (!LoadResolved(s.operands[0], source) || !LoadResolved(s.operands[1], m1) ||
        !LoadResolved(s.operands[2], m2) || !LoadResolved(s.operands[3], dest) ||
        !LoadResolved(s.operands[4], n) || !LoadResolved(s.operands[6], hex))
        return SimResult::OperandError;
    // The m2 digits run downwards from position m1 in the source and from n in the destination, so
    // neither may be less than m2.
    if (m1 < m2 || n < m2) return SimResult::OperandError;
    // Only four digits exist; a position beyond them is refused before
    // anything is written.
    if (m2 > 0 && (m1 > 4 || n > 4)) return SimResult::OperandError;
    const int32_t base = hex == 1 ? 16 : 10;
    // Only decimal mode limits the source; in base 16 its low four digits are taken as they are.
    if (base == 10 && (source < 0 || source > 9999)) return SimResult::OperandError;
    const std::array<int32_t, 4> from = SimDigits(source, base);
    std::array<int32_t, 4> to = SimDigits(dest, base);
    // Positions count from 1 at the lowest digit. Source 1234, m1 4, m2 2, n 3 and destination
    // 5678: the digits 1 and 2 replace 6 and 7, and the result is 5128.
    for (int32_t j = 0; j < m2; ++j)
        to[size_t(n - 1 - j)] = from[size_t(m1 - 1 - j)];
    const int32_t value = to[0] + base * (to[1] + base * (to[2] + base * to[3]));
    return StoreResolved(s.operands[5], value) ? SimResult::Done : SimResult::OperandError;
}

int32_t CSimCpu::ExecCML(const SimInstruction& s, int32_t drive, int32_t* index, int32_t, int32_t) {
    QV_SIM_APPLIED_START(s, drive, index);
    int32_t v = 0;
    if (!LoadResolved(s.operands[0], v)) return SimResult::OperandError;
    // The 16-bit form flips only the low word, 0x00FF to 0xFF00; ~ would also flip the bits above
    // it.
    const int32_t result = s.is32 ? ~v : v ^ 0xFFFF;
    return StoreResolved(s.operands[1], result) ? SimResult::Done : SimResult::OperandError;
}

int32_t CSimCpu::ExecBMOV(const SimInstruction& s, int32_t drive, int32_t* index, int32_t, int32_t) {
    QV_SIM_APPLIED_START(s, drive, index);
    int32_t probe = 0, n = 0, backwards = 0;
    if (!LoadResolved(s.operands[0], probe) || !LoadResolved(s.operands[1], probe) ||
        !LoadResolved(s.operands[2], n) || !LoadResolved(s.operands[3], backwards))
        return SimResult::OperandError;
    // Checked before the buffer is sized, since a negative n would become a huge size_t. An n of 0
    // passes and moves nothing.
    if (n < 0 || n > kSimBlockMoveLimit) return SimResult::OperandError;
    const int32_t width = s.is32 ? 32 : 16;
    // The direction flag swaps the two ends, so the loops below need no second version.
    std::string from = backwards == 1 ? s.DestinationText() : s.SourceText();
    std::string to = backwards == 1 ? s.SourceText() : s.DestinationText();
    // Everything is read before anything is written, so overlapping ranges
    // move whole in either direction.
    std::vector<int32_t> buffer(static_cast<size_t>(n));
    for (int32_t& item : buffer) {
        // A refused read returns here with the destination still unchanged.
        if (!ReadOperand(from, item, width)) return SimResult::OperandError;
        from = NextDevice(from);
    }
    for (int32_t item : buffer) {
        if (!WriteOperand(to, item, width)) return SimResult::OperandError;
        to = NextDevice(to);
    }
    return SimResult::Done;
}

// Where SimTableStepsPairs holds, a 32-bit item takes two devices, so the next position is two on;
// a single step would overwrite half of the item just written.
std::string CSimCpu::NextFillPosition(const std::string& operand, int32_t is32) {
    const bool doubleWord = is32 && SimTableStepsPairs(operand);
    return doubleWord ? NextDevice(NextDevice(operand)) : NextDevice(operand);
}

int32_t CSimCpu::ExecFMOV(const SimInstruction& s, int32_t drive, int32_t* index, int32_t, int32_t) {
    QV_SIM_APPLIED_START(s, drive, index);
    int32_t value = 0, probe = 0, n = 0;
    if (!LoadResolved(s.operands[0], value) || !LoadResolved(s.operands[1], probe) ||
        !LoadResolved(s.operands[2], n))
        return SimResult::OperandError;
    const int32_t width = s.is32 ? 32 : 16;
    std::string position = s.DestinationText();
    // An n of 0 or less fills nothing.
    for (int32_t k = 0; k < n; ++k) {
        if (!WriteOperand(position, value, width)) return SimResult::OperandError;
        position = NextFillPosition(position, s.is32);
    }
    return SimResult::Done;
}

int32_t CSimCpu::ExecXCH(const SimInstruction& s, int32_t drive, int32_t* index, int32_t, int32_t) {
    QV_SIM_APPLIED_START(s, drive, index);
    int32_t byteSwap = 0, first = 0, second = 0;
    if (!LoadResolved(s.operands[0], byteSwap)) return SimResult::OperandError;
    if (byteSwap != 1) {
        // Both values are loaded before either is stored, or the second store would write back the
        // first value.
        if (!LoadResolved(s.operands[1], first) || !LoadResolved(s.operands[2], second))
            return SimResult::OperandError;
        if (!StoreResolved(s.operands[4], first) || !StoreResolved(s.operands[3], second))
            return SimResult::OperandError;
        return SimResult::Done;
    }
    if (!s.special) return SimResult::OperandError;
    if (!LoadResolved(s.operands[1], first)) return SimResult::OperandError;
    const uint32_t v = uint32_t(first);
    // Swaps the two bytes within each word, not the words themselves: 0x1234 becomes 0x3412, and
    // 0x12345678 becomes 0x34127856.
    const uint32_t swapped = s.is32 ? ((v & 0x00FF00FFu) << 8) | ((v >> 8) & 0x00FF00FFu)
                                    : ((v & 0xFFu) << 8) | ((v >> 8) & 0xFFu);
    return StoreResolved(s.operands[3], int32_t(swapped)) ? SimResult::Done : SimResult::OperandError;
}

int32_t CSimCpu::ExecBCD(const SimInstruction& s, int32_t drive, int32_t* index, int32_t, int32_t) {
    QV_SIM_APPLIED_START(s, drive, index);
    int32_t v = 0;
    if (!LoadResolved(s.operands[0], v)) return SimResult::OperandError;
    // A negative value has no BCD form: an operation error like a value
    // that is too large.
    if (v < 0 || v > (s.is32 ? 99999999 : 9999)) {
        m_state.image.m[kSimOperationErrorRelay] = 1;
        return SimResult::OperandError;
    }
    uint32_t bcd = 0;
    // Each decimal digit goes into its own four bits, so 1234 becomes 0x1234. The range check
    // above keeps this to eight digits, which fit in 32 bits.
    for (int32_t k = 0; v > 0; ++k, v /= 10)
        bcd |= uint32_t(v % 10) << (4 * k);
    return StoreResolved(s.operands[1], int32_t(bcd)) ? SimResult::Done : SimResult::OperandError;
}

int32_t CSimCpu::ExecBIN(const SimInstruction& s, int32_t drive, int32_t* index, int32_t, int32_t) {
    QV_SIM_APPLIED_START(s, drive, index);
    int32_t v = 0;
    if (!LoadResolved(s.operands[0], v)) return SimResult::OperandError;
    // Unsigned, so the right shift brings in zeros and the loop ends after at most eight digits.
    uint32_t pattern = uint32_t(v);
    int32_t result = 0;
    for (int32_t scale = 1; pattern != 0; pattern >>= 4, scale *= 10) {
        const uint32_t digit = pattern & 0xF;
        // Four bits above 9 are no decimal digit: 0x12A4 is refused and nothing is stored.
        if (digit > 9) {
            m_state.image.m[kSimOperationErrorRelay] = 1;
            return SimResult::OperandError;
        }
        result += int32_t(digit) * scale;
    }
    return StoreResolved(s.operands[1], result) ? SimResult::Done : SimResult::OperandError;
}

#undef QV_SIM_APPLIED_START

} // namespace qv

// Integer arithmetic with the zero, borrow and carry relays, and word logic.
#include "simulator/CSimCpu.h"
#include "simulator/SimRunState.h"

#include <cstdint>
#include <limits>

namespace qv {

namespace {

// TADD and TSUB write relays of the same numbers through constants of their own, so a renumbering
// here has to be repeated there.
constexpr size_t kSimZeroRelay = 8020;
constexpr size_t kSimBorrowRelay = 8021;
constexpr size_t kSimCarryRelay = 8022;

// Writes all three relays each time, so a flag left on by an earlier instruction goes off when its
// condition no longer holds.
void SetArithmeticFlags(SimDeviceImage& im, bool zero, bool borrow, bool carry) {
    im.m[kSimZeroRelay] = zero;
    im.m[kSimBorrowRelay] = borrow;
    im.m[kSimCarryRelay] = carry;
}

} // namespace

// Leaves the enclosing executor with the guard's result when that is 0 or more; a negative guard
// lets the instruction go on. The final semicolon comes from the place of use.
#define QV_SIM_APPLIED_START(s, drive, index)                                                                \
    if (const int32_t guard = AppliedGuard(s, drive, index); guard >= 0) return guard

// ADD works on the operands as loaded and judges overflow by sign: only two operands of equal sign
// can leave the range. Carry marks a result above it, borrow one below it.
int32_t CSimCpu::ExecADD(const SimInstruction& s, int32_t drive, int32_t* index, int32_t, int32_t) {
    QV_SIM_APPLIED_START(s, drive, index);
    int32_t a = 0, b = 0;
    // A failed load returns before the relays or the destination are touched.
    if (!LoadResolved(s.operands[0], a) || !LoadResolved(s.operands[1], b)) return SimResult::OperandError;
    // Added as unsigned because signed overflow is undefined in C++; the sum wraps instead.
    const int32_t sum = int32_t(uint32_t(a) + uint32_t(b));
    bool borrow = false, carry = false;
    if (!s.is32) {
        // Testing bit 15 gives the same answer whether a negative word arrives sign-extended or as
        // 32768 to 65535. 32767 + 1 gives 32768 and sets carry; 0x8000 + 0xFFFF gives 0x17FFF,
        // whose bit 15 is clear, and sets borrow.
        const bool signA = a & 0x8000, signB = b & 0x8000;
        if (!signA && !signB) carry = sum > 32767;
        if (signA && signB) borrow = !(sum & 0x8000);
    } else {
        // Two non-negative operands sum to at most 0xFFFFFFFE, so the unsigned view still holds
        // the true sum: 2147483647 + 1 reads as 2147483648 and sets carry.
        if (a >= 0 && b >= 0) carry = uint32_t(sum) > uint32_t(std::numeric_limits<int32_t>::max());
        if (a < 0 && b < 0) borrow = sum >= 0;
    }
    // The zero test of a 16-bit sum ignores the bits above the word: 0x8000 + 0x8000 sets zero as
    // well as borrow. The relays are written before the store, so they change even when the store
    // fails.
    SetArithmeticFlags(m_state.image, s.is32 ? sum == 0 : (sum & 0xFFFF) == 0, borrow, carry);
    return StoreResolved(s.operands[2], sum) ? SimResult::Done : SimResult::OperandError;
}

int32_t CSimCpu::ExecSUB(const SimInstruction& s, int32_t drive, int32_t* index, int32_t, int32_t) {
    QV_SIM_APPLIED_START(s, drive, index);
    int32_t a = 0, b = 0;
    if (!LoadResolved(s.operands[0], a) || !LoadResolved(s.operands[1], b)) return SimResult::OperandError;
    // Both words are made signed first, so the comparison of a with b is a signed one and a 16-bit
    // difference cannot wrap in 32 bits.
    if (!s.is32) a = SimSignedWord(a), b = SimSignedWord(b);
    // The 32-bit carry test needs the unwrapped value: 2147483647 - (-1) is 2147483648 here but
    // wraps to -2147483648 in difference.
    const int64_t exact = int64_t(a) - b;
    const int32_t difference = int32_t(uint32_t(a) - uint32_t(b));
    bool borrow = false, carry = false;
    if (!s.is32) {
        if (difference > 32767)
            carry = true;
        else if (a < b)
            borrow = true;
    } else {
        if (a < b)
            borrow = true;
        else if (exact > std::numeric_limits<int32_t>::max())
            carry = true;
    }
    SetArithmeticFlags(m_state.image, s.is32 ? difference == 0 : (difference & 0xFFFF) == 0, borrow, carry);
    return StoreResolved(s.operands[2], difference) ? SimResult::Done : SimResult::OperandError;
}

int32_t CSimCpu::ExecMUL(const SimInstruction& s, int32_t drive, int32_t* index, int32_t, int32_t) {
    QV_SIM_APPLIED_START(s, drive, index);
    // A refused operand stops the run here, unlike the other arithmetic.
    int32_t a = 0, b = 0;
    if (!LoadResolved(s.operands[0], a) || !LoadResolved(s.operands[1], b)) return SimResult::MissingToken;
    if (!s.is32) {
        // Only values above 32767 need converting; a word already negative passes unchanged. 65535
        // becomes -1, so 65535 * 2 gives -2.
        if (a > 32767) a = SimSignedWord(a);
        if (b > 32767) b = SimSignedWord(b);
    }
    const int64_t product = int64_t(a) * b;
    // A 16-bit product, at most 2^30, fits this one store. The 32-bit form puts its low half here
    // and its high half in operand 3, and a failure there leaves the low half written.
    if (!StoreResolved(s.operands[2], int32_t(uint32_t(uint64_t(product))))) return SimResult::MissingToken;
    if (s.is32 && !StoreResolved(s.operands[3], int32_t(uint32_t(uint64_t(product) >> 32))))
        return SimResult::MissingToken;
    return SimResult::Done;
}

int32_t CSimCpu::ExecDIV(const SimInstruction& s, int32_t drive, int32_t* index, int32_t, int32_t) {
    QV_SIM_APPLIED_START(s, drive, index);
    int32_t a = 0, b = 0;
    if (!LoadResolved(s.operands[0], a) || !LoadResolved(s.operands[1], b)) return SimResult::OperandError;
    if (!s.is32) a = SimSignedWord(a), b = SimSignedWord(b);
    if (b == 0) return SimResult::OperandError;
    // The one 32-bit quotient that does not fit is an operation error.
    if (s.is32 && a == std::numeric_limits<int32_t>::min() && b == -1) return SimResult::OperandError;
    // Division truncates toward zero, so the remainder takes the sign of the dividend: -7 / 2
    // gives -3 and remainder -1.
    const int32_t quotient = a / b;
    const int32_t remainder = a - quotient * b;
    if (!StoreResolved(s.operands[2], quotient)) return SimResult::OperandError;
    if (s.special) return SimResult::Done; // a bit-device destination keeps no remainder
    return StoreResolved(s.operands[3], remainder) ? SimResult::Done : SimResult::OperandError;
}

// INC, DEC and NEG compute in unsigned arithmetic to wrap without undefined behaviour, and leave
// the zero, borrow and carry relays alone.
int32_t CSimCpu::ExecINC(const SimInstruction& s, int32_t drive, int32_t* index, int32_t, int32_t) {
    QV_SIM_APPLIED_START(s, drive, index);
    int32_t v = 0;
    if (!LoadResolved(s.operands[0], v)) return SimResult::OperandError;
    return StoreResolved(s.operands[1], int32_t(uint32_t(v) + 1)) ? SimResult::Done : SimResult::OperandError;
}

int32_t CSimCpu::ExecDEC(const SimInstruction& s, int32_t drive, int32_t* index, int32_t, int32_t) {
    QV_SIM_APPLIED_START(s, drive, index);
    int32_t v = 0;
    if (!LoadResolved(s.operands[0], v)) return SimResult::OperandError;
    return StoreResolved(s.operands[1], int32_t(uint32_t(v) - 1)) ? SimResult::Done : SimResult::OperandError;
}

int32_t CSimCpu::ExecNEG(const SimInstruction& s, int32_t drive, int32_t* index, int32_t, int32_t) {
    QV_SIM_APPLIED_START(s, drive, index);
    int32_t v = 0;
    if (!LoadResolved(s.operands[0], v)) return SimResult::OperandError;
    // The lowest 32-bit value has no positive counterpart and negates to itself.
    return StoreResolved(s.operands[1], int32_t(0u - uint32_t(v))) ? SimResult::Done
                                                                   : SimResult::OperandError;
}

// One body serves the 16-bit and 32-bit forms, as a bitwise operation carries nothing between
// bits.
#define QV_SIM_WORD_LOGIC(name, op)                                                                          \
    int32_t CSimCpu::name(const SimInstruction& s, int32_t drive, int32_t* index, int32_t, int32_t) {        \
        QV_SIM_APPLIED_START(s, drive, index);                                                               \
        int32_t a = 0, b = 0;                                                                                \
        if (!LoadResolved(s.operands[0], a) || !LoadResolved(s.operands[1], b))                              \
            return SimResult::OperandError;                                                                  \
        return StoreResolved(s.operands[2], a op b) ? SimResult::Done : SimResult::OperandError;             \
    }
// The guard macro inside the body is expanded here, at the use, so it must stay defined until
// after these three lines.
QV_SIM_WORD_LOGIC(ExecWAND, &)
QV_SIM_WORD_LOGIC(ExecWOR, |)
QV_SIM_WORD_LOGIC(ExecWXOR, ^)
#undef QV_SIM_WORD_LOGIC
#undef QV_SIM_APPLIED_START

} // namespace qv

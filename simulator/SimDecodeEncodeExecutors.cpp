// Decode and encode between a number and the position of one bit, and the
// annunciators S900 to S999: ANS sets one after its timer has run, ANR
// resets them.
#include "simulator/CSimCpu.h"
#include "simulator/SimOperandWalk.h"
#include "simulator/SimRunState.h"
#include "simulator/SimTimerKind.h"

namespace qv {

namespace {

constexpr size_t kSimEncodeErrorRelay = 8067;
constexpr int32_t kSimFirstAnnunciator = 900;
constexpr int32_t kSimAnnunciators = 100;
// What a decode clears: up to 256 bits.
constexpr int32_t kSimCodeZeros[256] = {};

// The most bits of n a decode or encode takes: 8 for a string of bit
// devices, 4 for a word (its 16 bits).
int32_t SimCodeBitLimit(bool bitDevice) {
    return bitDevice ? 8 : 4;
}

} // namespace

#define QV_SIM_APPLIED_START(s, drive, index)                                                                \
    if (const int32_t guard = AppliedGuard(s, drive, index); guard >= 0) return guard

// Operands: 0 n, 1 S (its first bit, or the word), 2 D (its first bit, or
// the word).
int32_t CSimCpu::ExecDECO(const SimInstruction& s, int32_t drive, int32_t* index, int32_t, int32_t) {
    QV_SIM_APPLIED_START(s, drive, index);
    int32_t n = 0;
    if (!LoadResolved(s.operands[0], n)) return SimResult::OperandError;
    if (n == 0) return SimResult::Done;
    const bool bitSource = s.special & SimBitDevice::Source;
    const bool bitDestination = s.special & SimBitDevice::Destination;
    if (n < 0 || n > SimCodeBitLimit(bitDestination)) return SimResult::OperandError;
    int32_t v = 0;
    if (bitSource) {
        int32_t bits[8];
        if (LoadRun(SimOperandWalk(s.SourceText(), s.operands[1], SimAccess::Read, 0), n, 1, bits) < n)
            return SimResult::OperandError;
        for (int32_t i = 0; i < n; ++i)
            if (bits[i] == 1) v |= 1 << i;
    } else {
        if (!LoadResolved(s.operands[1], v)) return SimResult::OperandError;
        v &= (1 << n) - 1;
    }
    if (!bitDestination)
        return StoreResolved(s.operands[2], 1 << v) ? SimResult::Done : SimResult::OperandError;
    SimOperandWalk bit(s.DestinationText(), s.operands[2], SimAccess::Write, 0);
    if (StoreRun(bit, 1 << n, 1, kSimCodeZeros) < 1 << n) return SimResult::OperandError;
    bit.Advance(v);
    return StoreResolved(bit.Current(), 1) ? SimResult::Done : SimResult::OperandError;
}

// Operands as DECO. The position of the highest bit that is on; a string of
// bit devices receives it highest bit first (bit n-1 in D).
int32_t CSimCpu::ExecENCO(const SimInstruction& s, int32_t drive, int32_t* index, int32_t, int32_t) {
    QV_SIM_APPLIED_START(s, drive, index);
    int32_t n = 0;
    if (!LoadResolved(s.operands[0], n)) return SimResult::OperandError;
    if (n == 0) return SimResult::Done;
    const bool bitSource = s.special & SimBitDevice::Source;
    const bool bitDestination = s.special & SimBitDevice::Destination;
    if (n < 0 || n > SimCodeBitLimit(bitSource)) {
        m_state.image.m[kSimEncodeErrorRelay] = 1;
        return SimResult::OperandError;
    }
    int32_t position = -1;
    if (bitSource) {
        int32_t bits[256];
        if (LoadRun(SimOperandWalk(s.SourceText(), s.operands[1], SimAccess::Read, 0), 1 << n, 1, bits) <
            1 << n)
            return SimResult::OperandError;
        for (int32_t i = 0; i < 1 << n; ++i)
            if (bits[i] == 1) position = i;
    } else {
        int32_t v = 0;
        if (!LoadResolved(s.operands[1], v)) return SimResult::OperandError;
        const uint32_t bits = uint32_t(v) & uint32_t((uint64_t(1) << (1 << n)) - 1);
        for (int32_t i = 0; i < 1 << n; ++i)
            if (bits >> i & 1) position = i;
    }
    if (!bitDestination) {
        if (!StoreResolved(s.operands[2], 0)) return SimResult::OperandError;
        if (position < 0) return SimResult::Done;
        return StoreResolved(s.operands[2], position) ? SimResult::Done : SimResult::OperandError;
    }
    if (position < 0) return SimResult::Done;
    // All n bits are cleared first; once they are, writing the position's
    // bits over them sets the ones.
    int32_t bits[8];
    for (int32_t i = 0; i < n; ++i)
        bits[i] = position >> (n - 1 - i) & 1;
    const SimOperandWalk bit(s.DestinationText(), s.operands[2], SimAccess::Write, 0);
    if (StoreRun(bit, n, 1, kSimCodeZeros) < n || StoreRun(bit, n, 1, bits) < n)
        return SimResult::OperandError;
    return SimResult::Done;
}

// Operands: 0 m, 1 the annunciator D, 2 the timer S as a value, 3 as a
// contact. The timer keeps its start in the image like a timer of OUT, on
// the run's clock; it runs while the drive is on and is cleared while off.
int32_t CSimCpu::ExecANS(const SimInstruction& s, int32_t drive, int32_t* index, int32_t, int32_t) {
    if (drive != 1) {
        if (!s.Has(1)) return SimResult::OperandError;
        return StoreResolved(s.operands[2], 0) && StoreResolved(s.operands[3], 0) ? SimResult::Done
                                                                                  : SimResult::OperandError;
    }
    if (!s.HasNeeded()) return SimResult::MissingToken;
    int32_t m = 0;
    if (!LoadResolved(s.operands[0], m)) return SimResult::OperandError;
    if (!s.special) return SimResult::Done; // not a timer
    // A timer the model does not have is an operand error, as it is for
    // every other access to it.
    if (!m_state.ranges.IsT(s.number) || s.number >= SimDeviceImage::kTimerCells)
        return SimResult::OperandError;
    SimDeviceImage& im = m_state.image;
    const size_t t = size_t(s.number);
    const SimTimerKind kind = TimerKindOf(s.number);
    const uint32_t now = m_state.Milliseconds() / kind.unitMs;
    if (m_state.edges[size_t(*index)] == 0) {
        im.tStamp[t] = now;
        if (!kind.retentive) im.tValue[t] = 0, im.tContact[t] = 0;
        return SimResult::Done;
    }
    const int32_t elapsed = int32_t(uint16_t(now - im.tStamp[t]));
    if (elapsed < m) {
        im.tValue[t] = uint16_t(elapsed), im.tContact[t] = 0;
        return SimResult::Done;
    }
    im.tValue[t] = uint16_t(m), im.tContact[t] = 1;
    return StoreResolved(s.operands[1], 1) ? SimResult::Done : SimResult::OperandError;
}

// No operands: resets the annunciators that are on, or only the lowest of
// them in the pulse form.
int32_t CSimCpu::ExecANR(const SimInstruction& s, int32_t drive, int32_t* index, int32_t, int32_t) {
    QV_SIM_APPLIED_START(s, drive, index);
    for (int32_t i = 0; i < kSimAnnunciators; ++i) {
        const int32_t number = kSimFirstAnnunciator + i;
        int32_t on = 0;
        if (!LoadCell('S', number, on, 0)) return SimResult::OperandError;
        if (on != 1) continue;
        if (!StoreCell('S', number, 0, 0)) return SimResult::OperandError;
        if (s.pulse) break;
    }
    return SimResult::Done;
}

#undef QV_SIM_APPLIED_START

} // namespace qv

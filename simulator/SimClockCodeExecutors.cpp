// Time records (zone compare, add, subtract, clock read and write), the byte
// swap and the Gray code conversions.
#include "simulator/CSimCpu.h"
#include "simulator/SimRunState.h"

#include <algorithm>

namespace qv {

namespace {

constexpr size_t kSimClockZeroRelay = 8020;
constexpr size_t kSimClockBorrowRelay = 8021;
constexpr size_t kSimClockCarryRelay = 8022;
constexpr size_t kSimClockErrorRelay = 8067;

// Hours 0 to 23, minutes and seconds 0 to 59. field: 0 hour, 1 minute,
// 2 second.
bool SimTimeFieldValid(int32_t value, int32_t field) {
    return value >= 0 && value <= (field == 0 ? 23 : 59);
}

int32_t SimSecondsOfDay(int32_t hour, int32_t minute, int32_t second) {
    return (hour * 60 + minute) * 60 + second;
}

} // namespace

// Reads the fields of the time records in the order the operands were
// resolved: all hours, then all minutes, then all seconds, records records
// each. false when a read fails (result 6706); valid tells whether every
// field lies in its range.
bool CSimCpu::LoadTimeFields(const SimInstruction& s, int32_t records, int32_t* fields, bool& valid) const {
    valid = true;
    for (int32_t k = 0; k < 3 * records; ++k) {
        if (!LoadResolved(s.Extra()[size_t(k)], fields[k])) return false;
        valid = valid && SimTimeFieldValid(fields[k], k / records);
    }
    return true;
}

int32_t CSimCpu::ExecTZCP(const SimInstruction& s, int32_t drive, int32_t* index, int32_t, int32_t) {
    if (const int32_t guard = AppliedGuard(s, drive, index); guard >= 0) return guard;
    // S1, S2 and S: hours, then minutes, then seconds.
    int32_t t[9] = {};
    bool valid = false;
    if (!LoadTimeFields(s, 3, t, valid)) return SimResult::OperandError;
    SimDeviceImage& im = m_state.image;
    im.m[kSimClockErrorRelay] = valid ? 0 : 1;
    if (!valid) return SimResult::OperandError;
    const int32_t low = SimSecondsOfDay(t[0], t[3], t[6]);
    const int32_t high = std::max(low, SimSecondsOfDay(t[1], t[4], t[7]));
    const int32_t time = SimSecondsOfDay(t[2], t[5], t[8]);
    const int32_t before = time < low, after = !before && time > high;
    const int32_t inside = !before && !after;
    return StoreBits(&s.Extra()[9], {before, inside, after}) ? SimResult::Done : SimResult::OperandError;
}

int32_t CSimCpu::ExecTADD(const SimInstruction& s, int32_t drive, int32_t* index, int32_t, int32_t) {
    if (const int32_t guard = AppliedGuard(s, drive, index); guard >= 0) return guard;
    // S1 and S2: hours, then minutes, then seconds.
    int32_t t[6] = {};
    bool valid = false;
    if (!LoadTimeFields(s, 2, t, valid)) return SimResult::OperandError;
    SimDeviceImage& im = m_state.image;
    im.m[kSimClockErrorRelay] = valid ? 0 : 1;
    if (!valid) return SimResult::OperandError;
    const int32_t seconds = t[4] + t[5];
    const int32_t minutes = t[2] + t[3] + seconds / 60;
    const int32_t hours = t[0] + t[1] + minutes / 60;
    const int32_t hour = hours % 24, minute = minutes % 60, second = seconds % 60;
    im.m[kSimClockZeroRelay] = hour == 0 && minute == 0 && second == 0;
    im.m[kSimClockCarryRelay] = hours >= 24;
    const SimOperand* d = &s.Extra()[6];
    return StoreResolved(d[0], hour) && StoreResolved(d[1], minute) && StoreResolved(d[2], second)
               ? SimResult::Done
               : SimResult::OperandError;
}

int32_t CSimCpu::ExecTSUB(const SimInstruction& s, int32_t drive, int32_t* index, int32_t, int32_t) {
    if (const int32_t guard = AppliedGuard(s, drive, index); guard >= 0) return guard;
    int32_t t[6] = {};
    bool valid = false;
    if (!LoadTimeFields(s, 2, t, valid)) return SimResult::OperandError;
    if (!valid) return SimResult::OperandError;
    int32_t second = t[4] - t[5], minute = t[2] - t[3], hour = t[0] - t[1];
    if (second < 0) second += 60, --minute;
    if (minute < 0) minute += 60, --hour;
    SimDeviceImage& im = m_state.image;
    im.m[kSimClockZeroRelay] = hour == 0 && minute == 0 && second == 0;
    im.m[kSimClockBorrowRelay] = hour < 0;
    if (hour < 0) hour += 24;
    const SimOperand* d = &s.Extra()[6];
    return StoreResolved(d[0], hour) && StoreResolved(d[1], minute) && StoreResolved(d[2], second)
               ? SimResult::Done
               : SimResult::OperandError;
}

int32_t CSimCpu::ExecTRD(const SimInstruction& s, int32_t drive, int32_t* index, int32_t, int32_t) {
    if (const int32_t guard = AppliedGuard(s, drive, index); guard >= 0) return guard;
    // Year, month, day, hour, minute, second, weekday from the clock
    // registers, one register at a time.
    for (size_t k = 0; k < 7; ++k) {
        int32_t v = 0;
        if (!LoadResolved(s.Extra()[k], v) || !StoreResolved(s.Extra()[7 + k], v))
            return SimResult::OperandError;
    }
    return SimResult::Done;
}

int32_t CSimCpu::ExecTWR(const SimInstruction&, int32_t, int32_t*, int32_t, int32_t) {
    // The program never sets the simulated clock: it follows the computer's.
    return SimResult::Done;
}

int32_t CSimCpu::ExecSWAP(const SimInstruction& s, int32_t drive, int32_t* index, int32_t, int32_t) {
    if (const int32_t guard = AppliedGuard(s, drive, index); guard >= 0) return guard;
    int32_t v = 0;
    if (!LoadResolved(s.operands[0], v)) return SimResult::OperandError;
    const uint32_t u = uint32_t(v);
    const uint32_t swapped = s.is32 ? ((u & 0x00FF00FFu) << 8) | ((u >> 8) & 0x00FF00FFu)
                                    : ((u & 0xFFu) << 8) | ((u >> 8) & 0xFFu);
    return StoreResolved(s.operands[1], int32_t(swapped)) ? SimResult::Done : SimResult::OperandError;
}

// The value of a Gray code conversion: the 16 bits of a 16-bit form, or the
// 32-bit value; false when its top bit is set.
bool CSimCpu::LoadGrayValue(const SimInstruction& s, uint32_t& value) const {
    int32_t v = 0;
    if (!LoadResolved(s.operands[0], v)) return false;
    value = s.is32 ? uint32_t(v) : uint32_t(v) & 0xFFFFu;
    return !(value >> (s.is32 ? 31 : 15));
}

int32_t CSimCpu::ExecGRY(const SimInstruction& s, int32_t drive, int32_t* index, int32_t, int32_t) {
    if (const int32_t guard = AppliedGuard(s, drive, index); guard >= 0) return guard;
    uint32_t v = 0;
    if (!LoadGrayValue(s, v)) return SimResult::OperandError;
    return StoreResolved(s.operands[1], int32_t(v ^ (v >> 1))) ? SimResult::Done : SimResult::OperandError;
}

int32_t CSimCpu::ExecGBIN(const SimInstruction& s, int32_t drive, int32_t* index, int32_t, int32_t) {
    if (const int32_t guard = AppliedGuard(s, drive, index); guard >= 0) return guard;
    uint32_t g = 0;
    if (!LoadGrayValue(s, g)) return SimResult::OperandError;
    // Each bit of the result is the one above it exclusive-or the code's bit.
    uint32_t v = g;
    for (uint32_t shift = 1; shift < 32; shift <<= 1)
        v ^= v >> shift;
    return StoreResolved(s.operands[1], int32_t(v)) ? SimResult::Done : SimResult::OperandError;
}

} // namespace qv

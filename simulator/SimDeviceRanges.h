#pragma once
// The device numbers an operand may address in the simulator, by model
// family: fixed ranges for families 0 to 3, the model's range limits for
// families 4 and 5.
#include "core/controller/ControllerModel.h"

#include <cstdint>

namespace qv {

struct SimDeviceRanges {
    int32_t family = 0;
    int32_t mMax = 7679, mSpecialMin = 8000, mSpecialMax = 8511;
    int32_t sMax = 4095;
    int32_t tFirstMax = 511, tSecondMin = 512, tSecondMax = 511;
    int32_t c16Max = 199, c32Min = 200, c32Max = 255;
    int32_t dMax = 7999, dSpecialMin = 8000, dSpecialMax = 8511;
    int32_t wMax = 9999;

    // Families 4 and 5 take M, S, T, C, D and (family 5) W from limits.
    static SimDeviceRanges ForFamily(int32_t family, const DeviceRanges& limits);

    bool IsX(int64_t n) const { return n >= 0 && n <= 255; }
    bool IsM(int64_t n) const { return (n >= 0 && n <= mMax) || (n >= mSpecialMin && n <= mSpecialMax); }
    bool IsS(int64_t n) const { return n >= 0 && n <= sMax; }
    bool IsT(int64_t n) const { return (n >= 0 && n <= tFirstMax) || (n >= tSecondMin && n <= tSecondMax); }
    bool IsCounter16(int64_t n) const { return n >= 0 && n <= c16Max; }
    bool IsCounter32(int64_t n) const { return n >= c32Min && n <= c32Max; }
    bool IsC(int64_t n) const { return IsCounter16(n) || IsCounter32(n); }
    bool IsD(int64_t n) const { return (n >= 0 && n <= dMax) || (n >= dSpecialMin && n <= dSpecialMax); }
    bool IsW(int64_t n) const { return n >= 0 && n <= wMax; }
    bool IsIndex(int64_t n) const { return n >= 0 && n <= 15; }
    bool IsPointer(int64_t n) const { return n >= 0 && n <= 499; }
    // Bit device n of a bit device letter (X and Y share their range).
    bool IsBitDevice(char letter, int64_t n) const {
        switch (letter) {
        case 'X':
        case 'Y':
            return IsX(n);
        case 'M':
            return IsM(n);
        case 'S':
            return IsS(n);
        case 'T':
            return IsT(n);
        case 'C':
            return IsC(n);
        default:
            return false;
        }
    }
    // The last 16-bit counter whose pair partner would be the first 32-bit
    // counter is read and written at 32 bits as one cell.
    bool IsCounterPairEdge(int64_t n) const { return n == c16Max && n + 1 == c32Min; }
};

} // namespace qv

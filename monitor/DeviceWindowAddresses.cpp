/*
 * Maps a device letter and number to a controller address by piecewise offsets, with a separate
 * function for each kind of address. The functions keep no state and answer -1 for a negative
 * number, a letter they do not serve or a number outside its ranges.
 */
#include "monitor/DeviceWindowAddresses.h"

namespace qv {

int32_t DeviceCoilAddress(char letter, int32_t n) {
    if (n < 0) return -1;
    switch (letter) {
    case 'X':
        return n <= 255 ? n : -1;
    case 'Y':
        return n <= 255 ? 256 + n : -1;
    case 'M':
        // M lies in three separate areas: M1535 gives 2047, M1536 jumps to 7424 and M8000 goes
        // back to 3840. M7680 to M7999 have no address.
        if (n <= 1535) return 512 + n;
        if (n <= 7679) return 5888 + n;
        if (n >= 8000 && n <= 8511) return n - 4160;
        return -1;
    case 'S':
        if (n <= 1023) return 2048 + n;
        return n <= 4095 ? 3328 + n : -1;
    case 'T':
        return n <= 511 ? 3072 + n : -1;
    case 'C':
        if (n <= 255) return 3584 + n;
        return n <= 511 ? 13312 + n : -1;
    default:
        return -1;
    }
}

int32_t DeviceRegisterAddress(char letter, int32_t n) {
    if (n < 0) return -1;
    switch (letter) {
    case 'T':
        return n <= 511 ? 16384 + n : -1;
    case 'C':
        if (n <= 199) return 16896 + n;
        // From C200 the step is two registers: C199 gives 17095, C200 17096 and C201 17098.
        if (n <= 255) return 16696 + 2 * n;
        return n <= 511 ? 26064 + 2 * n : -1;
    case 'D':
        return n <= 8511 ? 17208 + n : -1;
    case 'Z':
        // Z and V alternate: Z0 is 25720, V0 25721, Z1 25722.
        return n <= 15 ? 25720 + 2 * n : -1;
    case 'V':
        return n <= 15 ? 25721 + 2 * n : -1;
    case 'W':
        return n <= 32767 ? 32768 + n : -1;
    default:
        return -1;
    }
}

int32_t DeviceSetValueAddress(char letter, int32_t n) {
    if (n < 0) return -1;
    if (letter == 'T') return n <= 511 ? 25752 + n : -1;
    if (letter != 'C') return -1;
    if (n <= 199) return 26264 + n;
    if (n <= 255) return 26064 + 2 * n;
    return n <= 511 ? 26576 + 2 * n : -1;
}

int32_t DeviceRegisterWidth(char letter, int32_t n) {
    return letter == 'C' && n >= 200 ? 2 : 1;
}

} // namespace qv

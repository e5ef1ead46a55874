#pragma once
// The latch page's rows of device classes for a model family, and the check
// of the ten latch texts the user typed (start and end of M, S, C 16-bit,
// C 32-bit and D, in that order).
#include "document/LatchRangeDefaults.h"

#include <cstdint>
#include <vector>

namespace qv {

inline constexpr int32_t kMsgLatchRangeError = 61591; // "掉电保持范围出错!"

struct LatchRow {
    int32_t nameId; // string-table number of the class name
    char letter;
    int32_t count; // number of devices
    int32_t first; // first and last device number
    int32_t last;
    int32_t latchLow;  // the range a latch range must lie in; -1 when the
    int32_t latchHigh; // row cannot be latched
    int32_t textIndex; // index of its start text in the ten; -1 for none
};

// Rows M, S, T, C 16-bit, C 32-bit and D, and W for family 5.
std::vector<LatchRow> LatchRowsOfFamily(int32_t family);

// Whether the ten texts are valid latch ranges of the family: each holds
// only the digits 0-9 (an empty text counts as 0), and each row's start and
// end lie within its bounds, the end not below the start. A number too long
// to hold is out of range.
bool CheckLatchTexts(int32_t family, const LatchRanges& texts);

} // namespace qv

#pragma once
// The check of the ten latch texts the user typed (start and end of M, S,
// C 16-bit, C 32-bit and D, in that order) against the latch page's rows of
// device classes for a model family.
#include "core/controller/LatchRows.h"
#include "document/LatchRangeDefaults.h"

#include <cstdint>

namespace qv {

inline constexpr int32_t kMsgLatchRangeError = 61591; // "掉电保持范围出错!"

// Whether the ten texts are valid latch ranges of the family: each holds
// only the digits 0-9 (an empty text counts as 0), and each row's start and
// end lie within its bounds, the end not below the start. A number too long
// to hold is out of range.
bool CheckLatchTexts(int32_t family, const LatchRanges& texts);

} // namespace qv

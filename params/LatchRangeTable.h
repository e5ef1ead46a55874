#pragma once
// The check of the ten latch texts the user typed (start and end of M, S,
// C 16-bit, C 32-bit and D, in that order) against the latch page's rows of
// device classes for a model family.
#include "core/controller/LatchRows.h"
#include "document/LatchRangeDefaults.h"

#include <cstdint>
#include <optional>
#include <string>

namespace qv {

inline constexpr int32_t kMsgLatchRangeError = 61591; // "掉电保持范围出错!"
// "%s (%s) ... %d-%d": the row refused, with the range its texts must lie in.
inline constexpr int32_t kMsgLatchRowRange = 70653;

// The first row of the family whose two texts are no valid latch range, or
// none when all ten are: each must hold only the digits 0-9 (an empty text
// counts as 0), and the row's start and end lie within its bounds, the end
// not below the start. A number too long to hold is out of range.
std::optional<LatchRow> RefusedLatchRow(int32_t family, const LatchRanges& texts);

// Message 61591 followed by what the refused row takes: its name, letter and
// bounds.
std::string LatchRefusalText(const LatchRow& row);

} // namespace qv

#pragma once
// The latch ranges a project gets when its model family changes: first and
// last latched number of M, S, C 16-bit, C 32-bit and D, in this order.
#include <array>
#include <cstdint>
#include <string>

namespace qv {

using LatchRanges = std::array<std::string, 10>;

// The defaults of a model family (0 to 5; family 1 and any other value take
// those of family 0).
LatchRanges LatchRangeDefaults(int32_t family);

} // namespace qv

#pragma once
// The latch ranges a project of a model family starts with: first and last
// latched number of M, S, C 16-bit, C 32-bit and D, as ten decimal texts.
#include <cstdint>
#include <string>
#include <vector>

namespace qv {

std::vector<std::string> DefaultLatchRanges(int32_t modelFamily);

} // namespace qv

#pragma once
// Model codes of the model table that tests pick a controller by.
#include <cstdint>

namespace qv::test {

inline constexpr int32_t kMv300Code = 4609; // 12 inputs, 12 outputs, 24,000 steps

} // namespace qv::test

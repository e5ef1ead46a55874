#pragma once
// A simulation input rule of the project, kept as its 62-byte record holds
// it: an int, a text, three ints, a text, three ints, a text and an int.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace qv {

// Each text of a rule holds at most 9 characters.
inline constexpr size_t kRuleTextBytes = 10;

struct SimulationInputRule {
    int32_t head = 0;
    std::string firstText;
    std::array<int32_t, 3> firstValues{};
    std::string secondText;
    std::array<int32_t, 3> secondValues{};
    std::string thirdText;
    int32_t tail = 0;

    bool operator==(const SimulationInputRule&) const = default;
};

} // namespace qv

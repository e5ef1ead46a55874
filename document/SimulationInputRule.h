#pragma once
// A simulation input rule of the project: when condition element 1 (and,
// when used, element 2) take their values, the action element is written
// after the delay. An element type is 0 bit, 1 16-bit word, 2 32-bit double
// word. Stored as a 62-byte record in field order: an int, a text, three
// ints, a text, three ints, a text and an int.
#include <cstddef>
#include <cstdint>
#include <string>

namespace qv {

// Each text of a rule holds at most 9 characters.
inline constexpr size_t kRuleTextBytes = 10;

struct SimulationInputRule {
    int32_t type1 = 0;
    std::string element1;
    int32_t value1 = 0;
    int32_t useSecond = 0;
    int32_t type2 = 0;
    std::string element2;
    int32_t value2 = 0;
    int32_t delay = 0; // ms from the firing to the action
    int32_t actionType = 0;
    std::string actionElement;
    int32_t actionValue = 0;

    bool operator==(const SimulationInputRule&) const = default;
};

} // namespace qv

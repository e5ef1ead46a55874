#pragma once
// The checks of the simulation settings: an element text against its element
// type and the model family's device ranges, a value against its width, and
// a whole rule list in list order, stopping at the first failure.
#include "core/controller/ControllerModel.h"
#include "document/SimulationInputRule.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

// A project holds at most this many rules.
inline constexpr size_t kMaxSimInputRules = 256;
// The longest delay of a rule, one day in ms.
inline constexpr int32_t kMaxSimRuleDelayMs = 86400000;

// Messages of the checks.
namespace SimRuleText {
enum : int32_t {
    TooManyRules = 62844,     // "错误:规则条数超过256."
    ElementWrong = 62845,     // "元件%d出错(规则%d)!"
    ValueWrong = 62846,       // "元件%d的值出错(规则%d)!"
    ActionWrong = 62847,      // "规则%d的动作元件出错!"
    ActionValueWrong = 62848, // "规则%d的动作元件的值出错!"
};
}

// A new rule: Y000 = 1 writes 1 to X000 at once; the second condition, Y001
// = 1, is not used.
SimulationInputRule NewSimInputRule();

// The width in bits an element type reads and writes with: 0 (a bit), 16 or
// 32; -1 for a type that is none of the three (from a damaged file), which
// nothing reads or writes.
int32_t SimRuleWidth(int32_t type);

// Whether text names one device that an element of this type (0 bit, 1 and
// 2 word) may be: X, Y, M, S, C, T for bits, D, V, W, Z, C, T for words, a
// number of decimal digits (octal digits for X and Y) within the device's
// range for the model family, nothing else; and one that a run reads at the
// type's width, and writes at it when written (an action): V registers at
// 16 bits only, a 32-bit element with the register after it in range, a
// 32-bit counter at 16 bits read only, except in families 4 and 5. Either
// case passes (see SimRuleElementText). limits: the model's device range
// limits, which families 4 and 5 use.
bool CheckRuleElement(std::string_view text, int32_t type, int32_t family, const DeviceRanges& limits,
                      bool written = false);
// The text a rule stores for an element as typed: upper case, the only case
// a run reads and writes.
std::string SimRuleElementText(std::string_view typed);
// The values a rule value of a width can be: 0 or 1 for a bit (width 0), a
// signed 16-bit number for width 16, any signed 32-bit number for width 32;
// none for another width.
struct SimRuleValueRange {
    int32_t min = 0;
    int32_t max = 0;
};
std::optional<SimRuleValueRange> RuleValueRange(int32_t width);
// Whether a rule value fits its width, by RuleValueRange.
bool CheckRuleValue(int32_t value, int32_t width);

// The first failure of a rule list: its message, the element it names (1 or
// 2, 0 for the action) and the rule's number, counted from 1. message 0: all
// rules pass.
struct SimRuleCheckFailure {
    int32_t message = 0;
    int32_t element = 0;
    int32_t rule = 0;
};
// Checks the rules in list order, each element 1, value 1, element 2, value
// 2 (used or not), action element, action value.
SimRuleCheckFailure CheckSimInputRules(const std::vector<SimulationInputRule>& rules, int32_t family,
                                       const DeviceRanges& limits);
// The text of a failure, its numbers filled in.
std::string SimRuleCheckMessage(const SimRuleCheckFailure& failure);

} // namespace qv

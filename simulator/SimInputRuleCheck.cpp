/*
 * Decides whether simulation rules can be run on a given model family. An element text passes
 * through a chain of tests: its letter against the type, its digits, its number against the
 * family's ranges, the access width, and finally the operand parser. A value is tested by width
 * alone. CheckSimInputRules applies both tests to each rule and stops at the first failure, which
 * SimRuleCheckMessage turns into text.
 */
#include "simulator/SimInputRuleCheck.h"

#include "core/services/ResourceStrings.h"
#include "core/statement/StatementText.h"
#include "platform/ByteString.h"
#include "simulator/SimDeviceRanges.h"

#include <limits>

namespace qv {

namespace {

// Device numbers above this are out of every range; the digits are read no
// further.
constexpr int64_t kRuleNumberCap = 1000000;

// One or two inclusive runs of device numbers. {39, 196, 255} holds 0 to 39 and 196 to 255, so 40
// and 195 are refused.
struct RuleRange {
    int64_t firstMax;
    int64_t secondMin = 1; // an empty second range
    int64_t secondMax = 0;
    bool Holds(int64_t n) const { return (n >= 0 && n <= firstMax) || (n >= secondMin && n <= secondMax); }
};

// T and C stand in both lists, so the type alone decides whether they are taken as a bit or as a
// word. An unknown type fits no letter.
bool LetterFitsRuleType(char letter, int32_t type) {
    static constexpr std::string_view kBitLetters = "XYMSCT";
    static constexpr std::string_view kWordLetters = "DVWZCT";
    if (type == 0) return kBitLetters.find(letter) != std::string_view::npos;
    if (type == 1 || type == 2) return kWordLetters.find(letter) != std::string_view::npos;
    return false;
}

// The numbers of a device letter for the family; false when the family has
// no such device.
bool RuleDeviceRange(char letter, int32_t family, const DeviceRanges& limits, RuleRange& range) {
    // A family outside 2 to 5 sets neither flag and gets the last fixed range of each choice
    // below.
    const bool small = family == 2 || family == 3;
    const bool fromLimits = family == 4 || family == 5;
    switch (letter) {
    case 'X':
    case 'Y':
        // The digits of X and Y are octal but are collected as if decimal, so X377 arrives as 377
        // and the limit is written the same way.
        range = {377};
        return true;
    case 'M':
        range = fromLimits ? RuleRange{limits.mFirstMax, limits.mSecondMin, limits.mMax}
                           : RuleRange{small ? 1535 : 7679, 8000, 8511};
        return true;
    case 'S':
        range = {fromLimits ? limits.sMax : small ? 1023 : 4095};
        return true;
    case 'T':
        range = fromLimits ? RuleRange{limits.tFirstMax} : small ? RuleRange{39, 196, 255} : RuleRange{511};
        return true;
    case 'C':
        range = fromLimits ? RuleRange{limits.cMax} : small ? RuleRange{99, 220, 255} : RuleRange{255};
        return true;
    case 'D':
        range = fromLimits ? RuleRange{limits.dFirstMax, limits.dSecondMin, limits.dMax}
                : small    ? RuleRange{511, 8000, 8511}
                           : RuleRange{8511};
        return true;
    case 'V':
    case 'Z':
        range = {15};
        return true;
    case 'W':
        if (small || family == 4) return false;
        range = {family == 5 ? limits.wMax : 9999};
        return true;
    default:
        return false;
    }
}

// Whether a run reads device n at the width, and writes it there when
// written, as its operand core does: V registers have 16 bits; a 32-bit
// value takes the register after n too, except on a 32-bit counter (or the
// last 16-bit counter before them), which holds it alone; the families
// without range limits write a 32-bit counter at 32 bits only.
bool RunTakesWidth(char letter, int64_t n, int32_t width, bool written, const SimDeviceRanges& r) {
    if (letter == 'V') return width == 16;
    // The counter cases must come before the general width test, which would otherwise ask for a
    // register after n.
    if (letter == 'C' && r.IsCounter32(n)) return !(written && width == 16 && r.family < 4);
    if (letter == 'C' && r.IsCounterPairEdge(n)) return true;
    // Bits and 16-bit words touch n alone, so the range check already made is enough for them.
    if (width != 32) return true;
    switch (letter) {
    case 'D':
        return r.IsD(n + 1);
    case 'W':
        return r.IsW(n + 1);
    case 'T':
        return r.IsT(n + 1);
    case 'Z':
        return r.IsIndex(n + 1);
    case 'C':
        return r.IsC(n + 1);
    default:
        return true;
    }
}

} // namespace

SimulationInputRule NewSimInputRule() {
    SimulationInputRule rule;
    rule.type1 = 0;
    rule.element1 = "Y000";
    rule.value1 = 1;
    rule.useSecond = 0;
    rule.type2 = 0;
    // Filled with a valid element although unused, because CheckSimInputRules tests the second
    // element of every rule.
    rule.element2 = "Y001";
    rule.value2 = 1;
    rule.delay = 0;
    rule.actionType = 0;
    rule.actionElement = "X000";
    rule.actionValue = 1;
    return rule;
}

int32_t SimRuleWidth(int32_t type) {
    // Types 0, 1 and 2 give 0, 16 and 32.
    return type >= 0 && type <= 2 ? type * 16 : -1;
}

std::string SimRuleElementText(std::string_view typed) {
    return ToUpper(typed);
}

bool CheckRuleElement(std::string_view text, int32_t type, int32_t family, const DeviceRanges& limits,
                      bool written) {
    const std::string upper = ToUpper(text);
    // A letter and at least one digit are needed; this also keeps upper[0] off an empty text.
    if (upper.size() < 2) return false;
    const char letter = upper[0];
    if (!LetterFitsRuleType(letter, type)) return false;
    const bool octal = letter == 'X' || letter == 'Y';
    int64_t number = 0;
    for (size_t i = 1; i < upper.size(); ++i) {
        const char c = upper[i];
        if (c < '0' || c > (octal ? '7' : '9')) return false;
        // Past the cap the number stops growing, but the loop goes on so that later characters are
        // still tested as digits. The number can reach at most 1000000 * 10 + 9, so a long text
        // cannot overflow it.
        if (number <= kRuleNumberCap) number = number * 10 + (c - '0');
    }
    RuleRange range{};
    if (!RuleDeviceRange(letter, family, limits, range) || !range.Holds(number)) return false;
    if (!RunTakesWidth(letter, number, SimRuleWidth(type), written,
                       SimDeviceRanges::ForFamily(family, limits)))
        return false;
    // The device must stand alone: no index register, no group prefix.
    const std::string device = octal ? Format("%c%03d", letter, int(number)) : upper;
    // X and Y are compared in three-digit form, X7 as X007, while other devices keep their digits
    // as typed. The text passes only if the parser gives back that same device as a token.
    std::vector<std::string> tokens;
    ParseOperandList(device, tokens);
    for (const std::string& token : tokens)
        if (token == device) return true;
    return false;
}

std::optional<SimRuleValueRange> RuleValueRange(int32_t width) {
    switch (width) {
    case 0:
        return SimRuleValueRange{0, 1};
    case 16:
        return SimRuleValueRange{std::numeric_limits<int16_t>::min(), std::numeric_limits<int16_t>::max()};
    case 32:
        return SimRuleValueRange{std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()};
    default:
        return std::nullopt;
    }
}

// Width -1, from an unknown type, has no range, so every value fails. 40000 fails at width 16 and
// passes at 32.
bool CheckRuleValue(int32_t value, int32_t width) {
    const std::optional<SimRuleValueRange> range = RuleValueRange(width);
    return range && value >= range->min && value <= range->max;
}

SimRuleCheckFailure CheckSimInputRules(const std::vector<SimulationInputRule>& rules, int32_t family,
                                       const DeviceRanges& limits) {
    for (size_t i = 0; i < rules.size(); ++i) {
        const SimulationInputRule& r = rules[i];
        const int32_t n = int32_t(i + 1);
        // The element is tested before its value because it also rejects an unknown type, so a
        // wrong type is reported as a wrong element and not as a wrong value.
        if (!CheckRuleElement(r.element1, r.type1, family, limits)) return {SimRuleText::ElementWrong, 1, n};
        if (!CheckRuleValue(r.value1, SimRuleWidth(r.type1))) return {SimRuleText::ValueWrong, 1, n};
        if (!CheckRuleElement(r.element2, r.type2, family, limits)) return {SimRuleText::ElementWrong, 2, n};
        if (!CheckRuleValue(r.value2, SimRuleWidth(r.type2))) return {SimRuleText::ValueWrong, 2, n};
        // The action is the one element that is written, so it alone must also pass the write
        // rules for counters.
        if (!CheckRuleElement(r.actionElement, r.actionType, family, limits, true))
            return {SimRuleText::ActionWrong, 0, n};
        if (!CheckRuleValue(r.actionValue, SimRuleWidth(r.actionType)))
            return {SimRuleText::ActionValueWrong, 0, n};
    }
    // An empty list ends here too and counts as passed.
    return {};
}

std::string SimRuleCheckMessage(const SimRuleCheckFailure& failure) {
    const std::string rule = Format("%d", int(failure.rule));
    // Action messages have a place for the rule number only; the others take the element first and
    // then the rule, so the order of the list matters.
    if (failure.element == 0) return FillPlaceholders(ResourceString(failure.message), {rule});
    return FillPlaceholders(ResourceString(failure.message), {Format("%d", int(failure.element)), rule});
}

} // namespace qv

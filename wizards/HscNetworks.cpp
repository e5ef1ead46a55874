/*
 * Turns the high-speed counter settings into ladder networks and supplies the text and number
 * rules for the compare fields. BuildHscNetworks walks the settings once and appends one network
 * per enabled part, with the counter coil always among them. The compare helpers work separately
 * on single field values: they compose an operand, wrap it in a test statement, or limit an output
 * number.
 */
#include "wizards/HscNetworks.h"

#include "platform/ByteString.h"
#include "wizards/SerialLinkSetup.h"

#include <algorithm>

namespace qv::wizards {

namespace {

const char* const kHscCompareKinds[] = {"K", "H", "D", "T", "C", "Z"};
const char* const kHscGroupLetters = "XYMS";
const char* const kHscOutputLetters = "YMS";

// An output kind outside 0 to 2 is clamped, so the letter lookup stays inside its three
// characters; kind 1 with number 17 passes M17 on to GeneratedOperand.
std::string HscOutputOperand(const HscCompare& c) {
    return GeneratedOperand(kHscOutputLetters[std::clamp(c.outputKind, 0, 2)] +
                            std::to_string(c.outputNumber));
}

} // namespace

std::string HscDirectionFlag(const std::string& counter) {
    return "M8" + (counter.size() > 1 ? ToUpper(counter.substr(1)) : std::string());
}

WizardNetworks BuildHscNetworks(const HscSettings& s) {
    const std::string counter = ToUpper(s.counter);
    const std::string setValue = GeneratedOperand(s.setValue);
    WizardNetworks networks;
    if (s.preset)
        networks.push_back(
            {ToUpper(s.presetCondition), false, {{{"DMOV", ConstantOperand(s.presetValue), setValue}}}});
    if (s.up) networks.push_back({ToUpper(s.upCondition), false, {{{"RST", HscDirectionFlag(counter)}}}});
    if (s.down) networks.push_back({ToUpper(s.downCondition), false, {{{"SET", HscDirectionFlag(counter)}}}});
    networks.push_back({ToUpper(s.startCondition), false, {{{"OUT", counter, setValue}, true}}});
    if (s.dhscs.enabled)
        networks.push_back(
            {ToUpper(s.dhscs.condition),
             false,
             {{{"DHSCS", GeneratedOperand(s.dhscs.value), counter, HscOutputOperand(s.dhscs)}}}});
    if (s.dhscr.enabled)
        networks.push_back(
            {ToUpper(s.dhscr.condition),
             false,
             {{{"DHSCR", GeneratedOperand(s.dhscr.value), counter, HscOutputOperand(s.dhscr)}}}});
    if (s.dhsz.enabled)
        networks.push_back({ToUpper(s.dhsz.condition),
                            false,
                            {{{"DHSZ", GeneratedOperand(s.dhsz.value), GeneratedOperand(s.dhsz.secondValue),
                               counter, HscOutputOperand(s.dhsz)}}}});
    return networks;
}

// Kind 7 with a count of 2, value 10 and suffix Z1 gives K2Y10Z1. The count matters for kinds 6 to
// 9 only, and a kind outside 0 to 9 adds no prefix.
std::string HscCompareOperand(int kind, int groupCount, const std::string& value, const std::string& suffix) {
    std::string prefix;
    if (kind >= 0 && kind <= 5)
        prefix = kHscCompareKinds[kind];
    else if (kind >= 6 && kind <= 9)
        prefix = "K" + std::to_string(groupCount) + kHscGroupLetters[kind - 6];
    return ToUpper(prefix + value + suffix);
}

// Everything but the operand is fixed, so the operand alone decides whether the statement is
// acceptable. A bit kind gets a group of one: kind 8 with value 0 becomes K1M0.
std::string HscCompareTestStatement(int field, int kind, const std::string& value) {
    const std::string operand = HscCompareOperand(kind, 1, value, "");
    switch (field) {
    case 1:
        return "DHSCR " + operand + " C235 Y0";
    case 2:
        return "DHSZ K0 " + operand + " C235 Y0";
    case 3:
        return "DHSZ " + operand + " K0 C235 Y0";
    default:
        return "DHSCS " + operand + " C235 Y0";
    }
}

// A kind that is neither Y nor M is treated as S. Families 4 and 5 take their M and S limits from
// the device ranges, the others from constants.
HscOutputRange HscOutputNumberRange(int kind, int family, const DeviceRanges& r) {
    if (kind == HscOutputY) return {0, 377};
    if (kind == HscOutputM) {
        if (family == 4 || family == 5) return {r.mMin, r.mFirstMax};
        return {0, family == 2 || family == 3 ? 1535 : 7679};
    }
    if (family == 4 || family == 5) return {r.sMin, r.sMax};
    return {0, family == 2 || family == 3 ? 1023 : 4095};
}

int HscOutputNumberAfterEdit(int kind, long long typed, int previous, int family, const DeviceRanges& r) {
    const HscOutputRange range = HscOutputNumberRange(kind, family, r);
    // Clamping happens in long long before narrowing, so a huge typed number cannot overflow the
    // int.
    const int n = int(std::clamp<long long>(typed, range.low, range.high));
    if (kind == HscOutputY) {
        const int ones = n % 10, tens = n / 10 % 10;
        // After the clamp the hundreds digit is at most 3, so only ones and tens can be non-octal.
        // Typing 18 restores the previous number, while 400 has already become 377.
        return ones >= 8 || tens >= 8 ? previous : n;
    }
    return n;
}

} // namespace qv::wizards

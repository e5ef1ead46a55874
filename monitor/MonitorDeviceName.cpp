/*
 * Decides whether text names a device of the selected model. Limits taken from the model drive a
 * range check per letter, and the parser accepts a name only after its length, letter, digits,
 * range and operand splitting have passed in that order. The parser refuses lower case, so the
 * yes-or-no check raises a copy first; neither of them trims blanks.
 */
#include "monitor/MonitorDeviceName.h"

#include "core/controller/ModelFamilies.h"
#include "core/statement/StatementText.h"
#include "platform/ByteString.h"

#include <algorithm>
#include <vector>

namespace qv {

MonitorDeviceLimits MonitorLimitsOf(const CControllerModel& model) {
    MonitorDeviceLimits limits;
    limits.family = model.ModelMode();
    limits.ranges = model.Ranges();
    // Either the model code or the family mode is enough to grant W registers; the range check
    // still refuses W for the small families and MV200.
    limits.hasW = IsModelMV300(model.ModelCode()) != 0 || limits.family == ModelMode::MV300;
    return limits;
}

namespace {

// Both ends of a range are inclusive. Families 4 and 5 take the bounds of C, D, M, S and T from
// the model, the others use fixed ones. Numbers between two ranges are refused: in family 2, C99
// and C220 pass but C150 does not.
bool MonitorNumberInRange(char letter, int32_t n, const MonitorDeviceLimits& limits) {
    const DeviceRanges& r = limits.ranges;
    const bool small = limits.SmallFamily();
    const bool ranged = limits.RangeFamily();
    auto in = [n](int32_t lo, int32_t hi) { return n >= lo && n <= hi; };
    switch (letter) {
    case 'C':
        if (ranged) return in(0, r.cMax);
        return small ? in(0, 99) || in(220, 255) : in(0, 255);
    case 'D':
        if (ranged) return in(0, r.dFirstMax) || in(r.dSecondMin, r.dMax);
        return small ? in(0, 511) || in(8000, 8511) : in(0, 8511);
    case 'M':
        if (ranged) return in(0, r.mFirstMax) || in(r.mSecondMin, r.mMax);
        return in(0, small ? 1535 : 7679) || in(8000, 8511);
    case 'S':
        if (ranged) return in(0, r.sMax);
        return in(0, small ? 1023 : 4095);
    case 'T':
        if (ranged) return in(0, r.tFirstMax);
        return small ? in(0, 39) || in(196, 255) : in(0, 511);
    case 'V':
    case 'Z':
        return in(0, 15);
    case 'W':
        if (!limits.hasW || small || limits.family == ModelMode::MV200) return false;
        return in(0, limits.family == ModelMode::MV300 ? r.wMax : 9999);
    case 'X':
    case 'Y':
        // Compared with the digits as written: X377 passes as 377 although it stands for device
        // 255.
        return in(0, 377);
    default:
        return false;
    }
}

} // namespace

std::string TrimMonitorText(std::string_view text) {
    size_t first = 0;
    size_t last = text.size();
    while (first < last && (text[first] == ' ' || text[first] == '\t'))
        ++first;
    while (last > first && (text[last - 1] == ' ' || text[last - 1] == '\t'))
        --last;
    return std::string(text.substr(first, last - first));
}

std::string UpperMonitorText(std::string_view text) {
    std::string upper(text);
    for (char& c : upper)
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    return upper;
}

bool ParseMonitorDevice(std::string_view name, const MonitorDeviceLimits& limits, MonitorDevice& device) {
    if (name.size() < 2 || name.size() - 1 > kMonitorDeviceDigitsMax) return false;
    const char letter = name[0];
    if (std::string_view("CDMSTVWXYZ").find(letter) == std::string_view::npos) return false;
    const bool octal = letter == 'X' || letter == 'Y';
    int32_t number = 0;
    int32_t octalValue = 0;
    for (const char c : name.substr(1)) {
        if (c < '0' || c > (octal ? '7' : '9')) return false;
        // Both readings grow in one pass, since the range check needs the digits and the caller
        // the device: X20 gives number 20 and octalValue 16.
        number = number * 10 + (c - '0');
        octalValue = octalValue * 8 + (c - '0');
    }
    if (!MonitorNumberInRange(letter, number, limits)) return false;
    // The operand splitter must give the name back as one device: a name it
    // reads differently is no plain device.
    std::string text = octal ? Format("%c%.3d", letter, int(number)) : std::string(name);
    std::vector<std::string> tokens;
    ParseOperandList(text, tokens);
    // X and Y are looked up in padded form, X17 as X017.
    if (std::find(tokens.begin(), tokens.end(), text) == tokens.end()) return false;
    // Filled only after the last check, so a refused name leaves the caller's device untouched.
    device.letter = letter;
    device.number = number;
    device.device = octal ? octalValue : number;
    return true;
}

bool IsMonitorDeviceName(std::string_view name, const MonitorDeviceLimits& limits) {
    MonitorDevice device;
    return ParseMonitorDevice(UpperMonitorText(name), limits, device);
}

} // namespace qv

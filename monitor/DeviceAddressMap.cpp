/*
 * Translates between device texts, device numbers and the coil and register addresses of the
 * controller. A forward lookup has two independent steps: interval tables decide whether the model
 * has the device for the given use, then fixed formulas give the address. The reverse lookups
 * follow the formulas alone and know nothing of the model. The address spans used to check and
 * plan reads are built from the same tables and formulas, so a change to a formula must be carried
 * into its reverse lookup as well.
 */
#include "monitor/DeviceAddressMap.h"

#include "core/controller/ModelFamilies.h"
#include "platform/ByteString.h"

#include <algorithm>

namespace qv {

namespace {

struct NumberInterval {
    int32_t lo;
    int32_t hi;
};
using NumberIntervals = std::vector<NumberInterval>;

bool IsSmallFamily(int32_t family) {
    return family == ModelMode::QH || family == ModelMode::VB8;
}
bool IsRecordFamily(int32_t family) {
    return family == ModelMode::MV200 || family == ModelMode::MV300;
}

// Drops an interval whose start lies above its end. Clipping relies on this for ranges that do not
// meet, and a model's second range vanishes the same way.
void AddInterval(NumberIntervals& out, int32_t lo, int32_t hi) {
    if (lo <= hi) out.push_back({lo, hi});
}

// The device numbers of the largest ranges of a family 0 or 1 controller.
NumberIntervals BaseFamilyIntervals(char letter) {
    switch (letter) {
    case 'X':
    case 'Y':
        // Decimal bounds of the octal numbers 000 to 377.
        return {{0, 255}};
    case 'M':
        return {{0, 7679}, {8000, 8511}};
    case 'S':
        return {{0, 4095}};
    case 'T':
        return {{0, 511}};
    case 'C':
        return {{0, 255}};
    case 'D':
        return {{0, 8511}};
    case 'V':
    case 'Z':
        return {{0, 15}};
    case 'W':
        return {{0, 9999}};
    default:
        return {};
    }
}

// M, T, C and D have gaps here, so a number between two intervals is refused: T39 and T196 exist,
// T40 does not. X, Y, V and Z fall through to the base table.
NumberIntervals SmallFamilyIntervals(char letter) {
    switch (letter) {
    case 'M':
        return {{0, 1535}, {8000, 8511}};
    case 'S':
        return {{0, 1023}};
    case 'T':
        return {{0, 39}, {196, 255}};
    case 'C':
        return {{0, 99}, {220, 255}};
    case 'D':
        return {{0, 511}, {8000, 8511}};
    case 'W':
        return {};
    default:
        return BaseFamilyIntervals(letter);
    }
}

// Families 4 and 5 by the model's limits; W only in family 5.
NumberIntervals RecordFamilyIntervals(const MonitorModel& model, char letter) {
    const DeviceRanges& r = model.ranges;
    NumberIntervals out;
    switch (letter) {
    case 'M':
        AddInterval(out, 0, r.mFirstMax);
        AddInterval(out, r.mSecondMin, r.mMax);
        return out;
    case 'S':
        AddInterval(out, 0, r.sMax);
        return out;
    case 'T':
        AddInterval(out, 0, r.tFirstMax);
        return out;
    case 'C':
        AddInterval(out, 0, r.cMax);
        return out;
    case 'D':
        AddInterval(out, 0, r.dFirstMax);
        AddInterval(out, r.dSecondMin, r.dMax);
        return out;
    case 'W':
        if (model.family == ModelMode::MV300) AddInterval(out, 0, r.wMax);
        return out;
    default:
        return BaseFamilyIntervals(letter);
    }
}

// The devices the controller of the model has.
NumberIntervals ControllerIntervals(const MonitorModel& model, char letter) {
    if (IsSmallFamily(model.family)) return SmallFamilyIntervals(letter);
    if (IsRecordFamily(model.family)) return RecordFamilyIntervals(model, letter);
    return BaseFamilyIntervals(letter);
}

// Intersects every pair of intervals. M 0-1535 against 0-7679 and 8000-8511 keeps 0-1535; the
// second pairing would run from 8000 to 1535 and is dropped.
NumberIntervals Clip(NumberIntervals in, const NumberIntervals& bounds) {
    NumberIntervals out;
    for (const NumberInterval& a : in)
        for (const NumberInterval& b : bounds)
            AddInterval(out, std::max(a.lo, b.lo), std::min(a.hi, b.hi));
    return out;
}

// The monitor cycle's plain areas: the whole map, except that M 1536-7679
// and S 1024-4095 exist only in families 0, 1 and 5; W to the model's last
// W in family 5.
NumberIntervals CycleIntervals(const MonitorModel& model, char letter) {
    const bool wide = model.family == ModelMode::Base || model.family == ModelMode::M7319 ||
                      model.family == ModelMode::MV300;
    switch (letter) {
    case 'M':
        return wide ? NumberIntervals{{0, 7679}, {8000, 8511}} : NumberIntervals{{0, 1535}, {8000, 8511}};
    case 'S':
        return wide ? NumberIntervals{{0, 4095}} : NumberIntervals{{0, 1023}};
    case 'C':
        // Wider than the base table, which ends at C255; the address map has a separate block for
        // C256-511.
        return {{0, 511}};
    case 'W':
        return model.family == ModelMode::MV300 ? NumberIntervals{{0, model.ranges.wMax}}
                                                : NumberIntervals{{0, 9999}};
    default:
        return BaseFamilyIntervals(letter);
    }
}

// Composite reads: the family's ranges; in family 4 also inside the family
// 0 ranges (bit devices) and never W.
NumberIntervals CompositeIntervals(const MonitorModel& model, char letter) {
    NumberIntervals out = ControllerIntervals(model, letter);
    if (model.family == ModelMode::MV200) {
        if (letter == 'C')
            out = Clip(out, {{0, 255}});
        else if (letter != 'D')
            out = Clip(out, BaseFamilyIntervals(letter));
    }
    return out;
}

// The device monitor accepts W only on a family 5 controller.
NumberIntervals DeviceMonitorIntervals(const MonitorModel& model, char letter) {
    if (letter == 'W' && model.family != ModelMode::MV300) return {};
    return ControllerIntervals(model, letter);
}

// Picks the table for a use. Values being set and plain controller access share the model's own
// ranges.
NumberIntervals UseIntervals(AddressMapUse use, const MonitorModel& model, char letter) {
    switch (use) {
    case AddressMapUse::Cycle:
        return CycleIntervals(model, letter);
    case AddressMapUse::Composite:
        return CompositeIntervals(model, letter);
    case AddressMapUse::DeviceMonitor:
        return DeviceMonitorIntervals(model, letter);
    case AddressMapUse::SetValue:
    case AddressMapUse::Controller:
        return ControllerIntervals(model, letter);
    }
    return {};
}

bool InIntervals(const NumberIntervals& intervals, int32_t n) {
    for (const NumberInterval& i : intervals)
        if (n >= i.lo && n <= i.hi) return true;
    return false;
}

// The map itself, for any number it defines.
bool MapCoil(char letter, int32_t n, int32_t& address) {
    if (n < 0) return false;
    switch (letter) {
    case 'X':
        if (n > 255) return false;
        address = n;
        return true;
    case 'Y':
        if (n > 255) return false;
        address = 256 + n;
        return true;
    case 'M':
        if (n <= 1535)
            address = 512 + n;
        else if (n <= 7679)
            address = 5888 + n;
        else if (n >= 8000 && n <= 8511)
            address = n - 4160;
        else
            return false;
        return true;
    case 'S':
        if (n <= 1023)
            address = 2048 + n;
        else if (n <= 4095)
            address = 3328 + n;
        else
            return false;
        return true;
    case 'T':
        if (n > 511) return false;
        address = 3072 + n;
        return true;
    case 'C':
        if (n <= 255)
            address = 3584 + n;
        else if (n <= 511)
            address = 13312 + n;
        else
            return false;
        return true;
    default:
        return false;
    }
}

// From C200 on, a device fills two registers, hence the factor 2: C199 is 17095, C200 is 17096 and
// C201 is 17098. C255 ends at 17207, right before D0, while C256 starts a separate block at 26576.
bool MapRegister(char letter, int32_t n, int32_t& address) {
    if (n < 0) return false;
    switch (letter) {
    case 'T':
        if (n > 511) return false;
        address = 16384 + n;
        return true;
    case 'C':
        if (n <= 199)
            address = 16896 + n;
        else if (n <= 255)
            address = 16696 + 2 * n;
        else if (n <= 511)
            address = 26064 + 2 * n;
        else
            return false;
        return true;
    case 'D':
        if (n > 8511) return false;
        address = 17208 + n;
        return true;
    case 'Z':
    case 'V':
        if (n > 15) return false;
        // Z and V alternate, so Z0 is 25720, V0 25721 and Z1 25722. A pair starting at a Z
        // therefore takes the V of the same number as its high word.
        address = 25720 + 2 * n + (letter == 'V' ? 1 : 0);
        return true;
    case 'W':
        if (n > 32767) return false;
        address = 32768 + n;
        return true;
    default:
        return false;
    }
}

// A second set of registers for T and C only. T0 is 25752, directly after V15, and C0 is 26264. C
// numbers from 200 again step by two: C200 is 26464 and C201 is 26466, and C256 goes on at 27088.
bool MapSetValueRegister(char letter, int32_t n, int32_t& address) {
    if (n < 0) return false;
    if (letter == 'T' && n <= 511) {
        address = 25752 + n;
        return true;
    }
    if (letter != 'C') return false;
    if (n <= 199)
        address = 26264 + n;
    else if (n <= 255)
        address = 26064 + 2 * n;
    else if (n <= 511)
        address = 26576 + 2 * n;
    else
        return false;
    return true;
}

bool IsCoilLetter(char c) {
    return c == 'X' || c == 'Y' || c == 'M' || c == 'S' || c == 'T' || c == 'C';
}
bool IsRegisterLetter(char c) {
    return c == 'T' || c == 'C' || c == 'D' || c == 'V' || c == 'Z' || c == 'W';
}

// Appends the addresses of numbers lo..hi mapped by map (one address per
// number, width registers each), as spans of consecutive addresses.
template <typename MapFn>
void AppendMappedSpans(std::vector<AddressSpan>& spans, char letter, const NumberIntervals& intervals,
                       MapFn map) {
    // Only the last span is compared, so numbers are joined just where their addresses rise
    // without a gap. Z gives sixteen separate spans, which merge with those of V only when the
    // spans are normalised.
    for (const NumberInterval& interval : intervals) {
        for (int32_t n = interval.lo; n <= interval.hi; ++n) {
            int32_t address = 0;
            if (!map(letter, n, address)) continue;
            // The width applies to both register maps, but as a coil a C from 200 up is still a
            // single address. Without it C200 and C201 would leave a hole at 17097.
            int32_t width = (letter == 'C' && n >= 200 && map != &MapCoil) ? 2 : 1;
            if (!spans.empty() && spans.back().End() == address)
                spans.back().count += width;
            else
                spans.push_back({address, width});
        }
    }
}

// Sorts by start and joins spans that overlap or just touch, which the coverage test depends on:
// 25720 and 25721, one register each, become one span of two. The larger end is taken because a
// span may lie wholly inside the one before.
std::vector<AddressSpan> NormaliseSpans(std::vector<AddressSpan> spans) {
    std::sort(spans.begin(), spans.end(),
              [](const AddressSpan& a, const AddressSpan& b) { return a.start < b.start; });
    std::vector<AddressSpan> out;
    for (const AddressSpan& s : spans) {
        if (!out.empty() && s.start <= out.back().End()) {
            out.back().count = std::max(out.back().End(), s.End()) - out.back().start;
        } else {
            out.push_back(s);
        }
    }
    return out;
}

} // namespace

MonitorModel MonitorModelOf(const CControllerModel& model) {
    MonitorModel out;
    out.family = model.ModelMode();
    out.ranges = model.Ranges();
    return out;
}

// Takes the ranges from a temporary model set up for the family, for callers that have no
// controller model at hand.
MonitorModel MonitorModelOfFamily(int32_t family) {
    CControllerModel model;
    model.SetDeviceRanges(family);
    MonitorModel out;
    out.family = family;
    out.ranges = model.Ranges();
    return out;
}

// Checks the form only; whether a model has the device is decided later. One to five digits are
// allowed, so the number stays at or below 99999 and cannot overflow. X and Y are read as octal,
// X17 giving 15, and X18 is refused. Lower case letters and blanks fail, and device is written
// only on success.
bool ParseDeviceText(std::string_view text, DeviceRef& device) {
    if (text.size() < 2 || text.size() > 6) return false;
    const char letter = text[0];
    if (!IsCoilLetter(letter) && !IsRegisterLetter(letter)) return false;
    const bool octal = letter == 'X' || letter == 'Y';
    int32_t n = 0;
    for (char c : text.substr(1)) {
        if (!IsAsciiDigit(c) || (octal && c > '7')) return false;
        n = n * (octal ? 8 : 10) + (c - '0');
    }
    device.letter = letter;
    device.number = n;
    return true;
}

// X and Y are padded to three octal digits, so number 8 gives X010, which parses back to 8.
std::string DeviceText(const DeviceRef& device) {
    if (device.letter == 'X' || device.letter == 'Y')
        return Format("%c%.3o", device.letter, unsigned(device.number));
    return Format("%c%d", device.letter, int(device.number));
}

bool DeviceInUseRanges(AddressMapUse use, const MonitorModel& model, const DeviceRef& device) {
    return InIntervals(UseIntervals(use, model, device.letter), device.number);
}

// Both steps must agree: the tables may exclude a number the formula could map, such as M1536 in a
// small family, and the formula may refuse one the tables allow.
bool CoilAddress(AddressMapUse use, const MonitorModel& model, const DeviceRef& device, int32_t& address) {
    if (!IsCoilLetter(device.letter) || !DeviceInUseRanges(use, model, device)) return false;
    return MapCoil(device.letter, device.number, address);
}

bool RegisterAddress(AddressMapUse use, const MonitorModel& model, const DeviceRef& device,
                     int32_t& address) {
    if (!IsRegisterLetter(device.letter) || !DeviceInUseRanges(use, model, device)) return false;
    if (!MapRegister(device.letter, device.number, address)) return false;
    // For this use every V and Z shares the address of Z0, whatever its number; the number has
    // still been checked against the ranges.
    if (use == AddressMapUse::DeviceMonitor && (device.letter == 'V' || device.letter == 'Z'))
        address = 25720;
    return true;
}

// Letters other than T and C are turned down by the map, not by the range test.
bool SetValueRegisterAddress(const MonitorModel& model, const DeviceRef& device, int32_t& address) {
    if (!DeviceInUseRanges(AddressMapUse::DeviceMonitor, model, device)) return false;
    return MapSetValueRegister(device.letter, device.number, address);
}

int32_t ValueRegisterCount(const DeviceRef& device) {
    return device.letter == 'C' && device.number >= 200 ? 2 : 1;
}

// Tells whether a one-register device ends its area, so that the next address does not continue
// it. The C entries stop below 200 in the fixed tables because from there a C already has two
// registers of its own. Z15 is not listed, since V15 follows it. Numbers inside an area give
// false, as do letters without a case.
bool IsLastOfArea(const MonitorModel& model, const DeviceRef& device) {
    const int32_t n = device.number;
    const DeviceRanges& r = model.ranges;
    if (device.letter == 'V') return n == 15;
    if (IsSmallFamily(model.family)) {
        switch (device.letter) {
        case 'D':
            return n == 511 || n == 8511;
        case 'T':
            return n == 39 || n == 255;
        case 'C':
            return n == 99;
        default:
            return false;
        }
    }
    if (IsRecordFamily(model.family)) {
        switch (device.letter) {
        case 'D':
            return n == r.dFirstMax || n == r.dMax;
        case 'T':
            return n == r.tFirstMax;
        case 'C':
            return n == r.cFirstMax;
        case 'W':
            return model.family == ModelMode::MV300 && n == r.wMax;
        default:
            return false;
        }
    }
    switch (device.letter) {
    case 'D':
        return n == 8511;
    case 'W':
        return n == 9999;
    case 'T':
        return n == 511;
    case 'C':
        return n == 199;
    default:
        return false;
    }
}

bool RefusesRegisterPair(const MonitorModel& model, const DeviceRef& device) {
    // Every V is refused: its pair would be the next Z. Otherwise the
    // devices whose second register is missing, as for the composite reads.
    if (device.letter == 'V') return true;
    // Z3 passes here, as its pair is 25726 and 25727, which are Z3 and V3.
    return IsLastOfArea(model, device);
}

// Reverses the coil formulas by testing upper bounds in ascending order, so each line relies on
// those above for its lower bound and they cannot be reordered. 3839 is C255, 3840 is M8000 and
// 4352 is S1024. Negative addresses and those above 13823 give an empty name.
std::string CoilDeviceName(int32_t s) {
    if (s < 0) return {};
    if (s <= 255) return Format("X%.3o", unsigned(s));
    if (s <= 511) return Format("Y%.3o", unsigned(s - 256));
    if (s <= 2047) return Format("M%d", int(s - 512));
    if (s <= 3071) return Format("S%d", int(s - 2048));
    if (s <= 3583) return Format("T%d", int(s - 3072));
    if (s <= 3839) return Format("C%d", int(s - 3584));
    if (s <= 4351) return Format("M%d", int(s + 4160));
    if (s <= 7423) return Format("S%d", int(s - 3328));
    if (s <= 13567) return Format("M%d", int(s - 5888));
    if (s <= 13823) return Format("C%d", int(s - 13312));
    return {};
}

// Reverses the register map. The second register of a wide C names no device: 17096 is C200, 17097
// fails and 17098 is C201. The registers of the set value map fail too. When the remainder test
// fails, set is not called and device keeps its old content.
bool RegisterDevice(int32_t a, DeviceRef& device) {
    auto set = [&device](char letter, int32_t n) {
        device = {letter, n};
        return true;
    };
    if (a >= 16384 && a <= 16895) return set('T', a - 16384);
    if (a >= 16896 && a <= 17095) return set('C', a - 16896);
    if (a >= 17096 && a <= 17207) return (a - 17096) % 2 == 0 && set('C', (a - 17096) / 2 + 200);
    if (a >= 17208 && a <= 25719) return set('D', a - 17208);
    if (a >= 25720 && a <= 25751) return set((a - 25720) % 2 == 0 ? 'Z' : 'V', (a - 25720) / 2);
    if (a >= 26576 && a <= 27087) return (a - 26576) % 2 == 0 && set('C', (a - 26576) / 2 + 256);
    if (a >= 32768 && a <= 65535) return set('W', a - 32768);
    return false;
}

// For a base family the blocks of all six letters close up into one span, from X000 at 0 to M7679
// at 13567, although they are appended letter by letter and out of address order.
std::vector<AddressSpan> ModelCoilSpans(const MonitorModel& model) {
    std::vector<AddressSpan> spans;
    for (char letter : {'X', 'Y', 'M', 'S', 'T', 'C'})
        AppendMappedSpans(spans, letter, ControllerIntervals(model, letter), &MapCoil);
    return NormaliseSpans(std::move(spans));
}

std::vector<AddressSpan> ModelRegisterSpans(const MonitorModel& model) {
    std::vector<AddressSpan> spans;
    for (char letter : {'T', 'C', 'D', 'Z', 'V', 'W'})
        AppendMappedSpans(spans, letter, ControllerIntervals(model, letter), &MapRegister);
    // The set value registers count as part of the model's space. In a base family they fill
    // 25752-26575 and so extend the span that begins with T0 at 16384; W stands apart from 32768.
    for (char letter : {'T', 'C'})
        AppendMappedSpans(spans, letter, ControllerIntervals(model, letter), &MapSetValueRegister);
    return NormaliseSpans(std::move(spans));
}

ModelAddressSpace ModelAddressSpaceOf(const MonitorModel& model) {
    return {ModelCoilSpans(model), ModelRegisterSpans(model)};
}

// The whole run has to fit in a single span, so the spans must be normalised: a run across two
// touching but unmerged spans would be refused. End is exclusive, which lets a run finish on a
// span's last address.
bool SpansCover(const std::vector<AddressSpan>& spans, int32_t start, int32_t count) {
    for (const AddressSpan& s : spans)
        if (start >= s.start && start + count <= s.End()) return true;
    return false;
}

} // namespace qv

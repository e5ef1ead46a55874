#include "editors/ladder/DeviceNumberStepper.h"

#include "platform/ByteString.h"

#include <cstdlib>

namespace qv {

namespace {

// A range of one or two parts: low..firstMax and secondMin..high.
struct NumberRange {
    long long low, firstMax, secondMin, high;
};

// Setting firstMax and secondMin both to high leaves no gap, so the jump tests in StepInRange fail
// and only the wrap at the ends remains.
NumberRange OnePart(long long low, long long high) {
    return {low, high, high, high};
}

// With 0..511 and 8000..8511, stepping up takes 511 to 8000 and 8511 to 0; stepping down takes
// 8000 to 511 and 0 to 8511. A number outside low..high lands on low going up and on high going
// down.
long long StepInRange(long long value, bool up, const NumberRange& r) {
    if (up) {
        if (value == r.firstMax && r.secondMin > r.firstMax) return r.secondMin;
        if (value >= r.high || value < r.low) return r.low;
        return value + 1;
    }
    if (value == r.secondMin && r.secondMin > r.firstMax) return r.firstMax;
    if (value <= r.low || value > r.high) return r.high;
    return value - 1;
}

long long WrapStep(long long value, bool up, long long low, long long high) {
    if (up) return value >= high || value < low ? low : value + 1;
    return value <= low || value > high ? high : value - 1;
}

// Between 10 and 60 the multiples of ten step by ten, and 60 and 100 are neighbours. Other numbers
// step by one within 0..899, so 15 goes up to 16 and 10 goes down to 9.
long long StepInterruptPointer(long long value, bool up) {
    if (up) {
        if (value == 60) return 100;
        if (value >= 10 && value < 60 && value % 10 == 0) return value + 10;
    } else {
        if (value == 100) return 60;
        if (value > 10 && value <= 60 && value % 10 == 0) return value - 10;
    }
    return WrapStep(value, up, 0, 899);
}

// The range of a device letter in the family; false when the letter steps
// by one without bounds.
bool DeviceRange(char letter, int32_t family, const DeviceRanges& m, NumberRange& range) {
    // Families 2 and 3 use the short fixed ranges, those above 3 the ranges passed in, and the
    // remaining ones the long fixed ranges.
    const bool small = family == 2 || family == 3;
    const bool model = family > 3;
    switch (letter) {
    case 'C':
        range = model ? OnePart(m.cMin, m.cMax) : small ? NumberRange{0, 99, 220, 255} : OnePart(0, 255);
        return true;
    case 'D':
        range = model   ? NumberRange{m.dMin, m.dFirstMax, m.dSecondMin, m.dMax}
                : small ? NumberRange{0, 511, 8000, 8511}
                        : OnePart(0, 8511);
        return true;
    case 'M':
        range = model   ? NumberRange{m.mMin, m.mFirstMax, m.mSecondMin, m.mMax}
                : small ? NumberRange{0, 1535, 8000, 8511}
                        : NumberRange{0, 7679, 8000, 8511};
        return true;
    case 'P':
        // Leaves out 63: 62 steps up to 64, and 64 steps down to 62.
        range = {0, 62, 64, 255};
        return true;
    case 'S':
        range = model ? OnePart(m.sMin, m.sMax) : small ? OnePart(0, 1023) : OnePart(0, 4095);
        return true;
    case 'T':
        range = model   ? OnePart(m.tMin, m.tSecondMax)
                : small ? NumberRange{0, 39, 196, 255}
                        : OnePart(0, 511);
        return true;
    case 'W':
        if (!model) return false;
        range = OnePart(m.wMin, m.wMax);
        return true;
    case 'V':
    case 'Z':
        range = OnePart(0, 15);
        return true;
    default:
        return false;
    }
}

} // namespace

std::string StepDeviceNumber(const std::string& deviceText, const std::string& numberText, int32_t kind,
                             int32_t delta, int32_t family, const DeviceRanges& ranges) {
    if (deviceText.empty()) return numberText;
    // In a text of three or more characters the third is the device letter, so "KnX" steps as X
    // and not as the constant K.
    const char letter = deviceText.size() > 2 ? deviceText[2] : deviceText[0];
    const bool up = delta >= 1;
    const bool wide = kind == 32 || kind == 33;
    const long long value = std::strtoll(numberText.c_str(), nullptr, 10);
    switch (letter) {
    case 'K':
        // A 16-bit constant wraps from 32767 to -32768 going up, and back going down.
        return Format("%lld",
                      wide ? WrapStep(value, up, INT32_MIN, INT32_MAX) : WrapStep(value, up, -32768, 32767));
    case 'H': {
        // The text is read again in base 16, since the decimal reading would stop at the first
        // letter. Stepping down from 0 gives FFFF, or FFFFFFFF when wide.
        const long long hex = std::strtoll(numberText.c_str(), nullptr, 16);
        const long long top = wide ? 0xFFFFFFFFLL : 0xFFFFLL;
        if (!up && hex <= 0) return Format("%llX", top);
        if (up && hex >= top) return "0";
        return Format("%llX", up ? hex + 1 : hex - 1);
    }
    case 'N':
        return Format("%lld", WrapStep(value, up, 0, 7));
    case 'X':
    case 'Y': {
        // Read and written in octal, so 17 steps up to 20 and 377 wraps to 0.
        const long long octal = std::strtoll(numberText.c_str(), nullptr, 8);
        return Format("%llo", WrapStep(octal, up, 0, 0377));
    }
    case 'I':
        return Format("%lld", StepInterruptPointer(value, up));
    default:
        break;
    }
    NumberRange range{};
    if (!DeviceRange(letter, family, ranges, range)) return Format("%lld", up ? value + 1 : value - 1);
    return Format("%lld", StepInRange(value, up, range));
}

} // namespace qv

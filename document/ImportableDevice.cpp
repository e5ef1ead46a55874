/*
 * Splits a device text into its first letter, in either case, and the number after it, then tests
 * the number against limits for that letter. Some limits are fixed and others come from the
 * model's ranges. A number that cannot be read becomes -1, which no accepted range includes.
 */
#include "document/ImportableDevice.h"

#include "core/controller/ControllerModel.h"
#include "core/controller/ModelFamilies.h"

#include <cctype>
#include <climits>
#include <cstdlib>

namespace qv {

namespace {

// The number after the letter, or -1 when the rest is not read whole.
int64_t ReadWholeNumber(const std::string& device, int base) {
    const char* begin = device.c_str() + 1;
    char* end = nullptr;
    // A number too large for strtoul gives ULONG_MAX, and "-5" wraps round to a huge value; both
    // exceed INT_MAX and end as -1.
    const unsigned long value = std::strtoul(begin, &end, base);
    // Rejects a text without digits and one with something left over, such as "D10A".
    if (end == begin || *end != '\0') return -1;
    // A value beyond the int range turns negative when taken as an int.
    return value > static_cast<unsigned long>(INT_MAX) ? -1 : int64_t(value);
}

bool In(int64_t n, int32_t low, int32_t high) {
    return n >= low && n <= high;
}

} // namespace

bool IsImportableDevice(const std::string& device, const CControllerModel& model) {
    if (device.size() < 2) return false;
    const char letter = char(std::toupper(static_cast<unsigned char>(device[0])));
    const DeviceRanges& r = model.Ranges();
    const int32_t family = model.ModelMode();

    // The limit is octal, 255 in decimal: "X377" passes, "X400" reads as 256 and fails, and "X18"
    // fails because octal reading stops at the 8.
    if (letter == 'X' || letter == 'Y') return In(ReadWholeNumber(device, 8), 0, 0377);

    switch (letter) {
    case 'C':
    case 'D':
    case 'M':
    case 'S':
    case 'T':
    case 'W':
    case 'P':
    case 'V':
    case 'Z':
        break;
    default:
        return false;
    }
    const int64_t n = ReadWholeNumber(device, 10);
    if (n < 0) return false;
    switch (letter) {
    case 'C':
        // Two separate ranges are tested, so a number in a gap between them fails.
        return In(n, r.cMin, r.cFirstMax) || In(n, r.cSecondMin, r.cMax);
    case 'D':
        return In(n, r.dMin, r.dFirstMax) || In(n, r.dSecondMin, r.dMax);
    case 'M':
        return In(n, r.mMin, r.mFirstMax) || In(n, r.mSecondMin, r.mMax);
    case 'S':
        return In(n, r.sMin, r.sMax);
    case 'T':
        if (family == ModelMode::QH || family == ModelMode::VB8)
            return In(n, r.tMin, r.tFirstMax) || In(n, r.tSecondMin, r.tSecondMax);
        return In(n, r.tMin, r.tFirstMax);
    case 'P':
        return In(n, 0, 255);
    case 'V':
    case 'Z':
        return In(n, 0, 15);
    default: // 'W'
        if (family == ModelMode::QH || family == ModelMode::VB8 || family == ModelMode::MV200) return false;
        return In(n, r.wMin, r.wMax);
    }
}

} // namespace qv

/*
 * Steps device numbers up or down by one through a table of cases, each checked against the text
 * expected inside a range, at its wrap or across a gap.
 */
#include "editors/ladder/DeviceNumberStepper.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

TEST(DeviceNumberStepper, StepsPerFamilyAndWraps) {
    // These limits decide the family 5 rows: S0 down goes to sMax, 999, and D7999 up crosses to
    // dSecondMin, 8000. In family 0 the same S0 goes to 4095, which is none of these limits.
    DeviceRanges model{};
    model.cMin = 0, model.cMax = 199;
    model.dMin = 0, model.dFirstMax = 7999, model.dSecondMin = 8000, model.dMax = 8511;
    model.mMin = 0, model.mFirstMax = 3071, model.mSecondMin = 8000, model.mMax = 8511;
    model.sMin = 0, model.sMax = 999;
    model.tMin = 0, model.tSecondMax = 255;
    model.wMin = 0, model.wMax = 100;
    // Numbers are texts in the device's own base: X7 up is 10 and Y377 up is 0, in octal, while H9
    // up is A. For K and H, kind is the width in bits: H0 down is FFFF at 16 but FFFFFFFF at 32. P
    // skips 63 both ways, and D9000, beyond dMax, goes to 0 up and to 8511 down.
    struct Case {
        const char* device;
        const char* number;
        int32_t kind;
        int32_t delta;
        int32_t family;
        const char* result;
    } cases[] = {
        {"X", "0", 0, -1, 0, "377"},         {"X", "7", 0, 1, 0, "10"},
        {"Y", "377", 0, 1, 2, "0"},          {"KnX", "7", 16, 1, 0, "10"},
        {"C", "99", 0, 1, 2, "220"},         {"T", "196", 0, -1, 2, "39"},
        {"M", "8000", 0, -1, 2, "1535"},     {"S", "0", 0, -1, 2, "1023"},
        {"M", "8000", 0, -1, 0, "7679"},     {"S", "0", 0, -1, 0, "4095"},
        {"C", "255", 0, 1, 0, "0"},          {"D", "8511", 16, 1, 1, "0"},
        {"D", "511", 16, 1, 3, "8000"},      {"P", "62", 0, 1, 0, "64"},
        {"P", "64", 0, -1, 5, "62"},         {"K", "32767", 16, 1, 0, "-32768"},
        {"K", "-32768", 16, -1, 0, "32767"}, {"K", "2147483647", 32, 1, 0, "-2147483648"},
        {"K", "5", 16, 1, 0, "6"},           {"H", "0", 16, -1, 0, "FFFF"},
        {"H", "0", 32, -1, 0, "FFFFFFFF"},   {"H", "FFFF", 16, 1, 0, "0"},
        {"H", "9", 16, 1, 0, "A"},           {"N", "7", 0, 1, 0, "0"},
        {"I", "60", 0, 1, 0, "100"},         {"I", "100", 0, -1, 0, "60"},
        {"I", "10", 0, 1, 0, "20"},          {"I", "899", 0, 1, 0, "0"},
        {"I", "101", 0, 1, 0, "102"},        {"V", "15", 0, 1, 0, "0"},
        {"Z", "0", 0, -1, 5, "15"},          {"W", "0", 16, -1, 0, "-1"},
        {"W", "0", 16, -1, 5, "100"},        {"E", "3", 16, 1, 0, "4"},
        {"D", "7999", 16, 1, 5, "8000"},     {"D", "9000", 16, 1, 5, "0"},
        {"D", "9000", 16, -1, 5, "8511"},    {"M", "3071", 0, 1, 5, "8000"},
        {"C", "199", 0, 1, 5, "0"},          {"S", "0", 0, -1, 5, "999"},
        {"T", "255", 0, 1, 5, "0"},          {"M", "5000", 0, 1, 0, "5001"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StepDeviceNumber(c.device, c.number, c.kind, c.delta, c.family, model), c.result)
            << c.device << c.number << " delta " << c.delta << " family " << c.family;
}

} // namespace
} // namespace qv

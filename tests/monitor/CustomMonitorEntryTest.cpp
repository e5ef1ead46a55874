// The rules of the custom monitor's entry editor: the device check on OK,
// the devices each kind lists by model family, and the widths and formats a
// kind and a width allow.
#include "monitor/CustomMonitorEntry.h"
#include "core/controller/ControllerModel.h"
#include "support/ModelCodes.h"

#include <gtest/gtest.h>

namespace qv::test {
namespace {

// The family is set last so that it has the final word over anything setting the code may change.
// The callers here leave the code at 0.
CControllerModel ModelOfFamily(int32_t family, int32_t code = 0) {
    CControllerModel model;
    model.SetModelCode(code);
    model.SetModelMode(family);
    return model;
}

TEST(CustomMonitorEntry, TheDeviceMustExistAndMatchTheKind) {
    struct Case {
        const char* typed;
        const char* kindText;
        const char* device; // nullptr: refused
    };
    // Typed text is trimmed, raised to upper case and, for X and Y, padded to three octal digits:
    // " y17 " becomes Y017. X8 is refused because 8 is no octal digit, D9000 because D ends at
    // 8511, and M100 because its letter does not fit the chosen kind.
    const Case cases[] = {
        {"x7", "X (inputs)", "X007"},     {" y17 ", "Y (outputs)", "Y017"}, {"X377", "X (inputs)", "X377"},
        {"d100", "D (data)", "D100"},     {"M100", "D (data)", nullptr},    {"D9000", "D (data)", nullptr},
        {"X8", "X (inputs)", nullptr},    {"", "X (inputs)", nullptr},      {"D", "D (data)", nullptr},
        {"M8000", "M (relays)", "M8000"},
    };
    const CControllerModel model = ModelOfFamily(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const CustomMonitorEntryCheck check = CheckCustomMonitorEntry(c.typed, c.kindText, model);
        EXPECT_EQ(check.accepted, c.device != nullptr);
        // The device text is compared only for accepted entries. A std::string must not be
        // compared with a null char pointer.
        if (c.device) {
            EXPECT_EQ(check.device, c.device);
        }
    }
}

TEST(CustomMonitorEntry, EachKindListsTheDevicesOfTheFamily) {
    struct Case {
        int32_t family;
        int32_t kind;
        size_t count;
        const char* first;
        const char* last;
        size_t splitAt; // entry after the first gap, 0 without one
        const char* afterGap;
    };
    namespace K = CustomMonitorKind;
    // Where a family has a gap, the count is the sum of both ranges and splitAt is the length of
    // the first. Family 2 timers: T0 to T39 are 40, T196 to T255 are 60, together 100, and index
    // 40 holds T196. Family 3 counters: 100 plus 36 give 136.
    const Case cases[] = {
        {0, K::X, 256, "X000", "X377", 0, nullptr},    {2, K::M, 2048, "M0", "M8511", 1536, "M8000"},
        {0, K::M, 8192, "M0", "M8511", 7680, "M8000"}, {0, K::D, 8512, "D0", "D8511", 0, nullptr},
        {2, K::D, 1024, "D0", "D8511", 512, "D8000"},  {2, K::T, 100, "T0", "T255", 40, "T196"},
        {3, K::C, 136, "C0", "C255", 100, "C220"},     {4, K::D, 2560, "D0", "D8511", 2048, "D8000"},
        {5, K::W, 32768, "W0", "W32767", 0, nullptr},  {0, K::V, 16, "V0", "V15", 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.family) + " kind " + std::to_string(c.kind));
        const std::vector<std::string> devices =
            CustomMonitorDevices(c.kind, MonitorLimitsOf(ModelOfFamily(c.family)));
        // A wrong size has to end the test here, since front, back and the index at splitAt need a
        // list of the expected length.
        ASSERT_EQ(devices.size(), c.count);
        EXPECT_EQ(devices.front(), c.first);
        EXPECT_EQ(devices.back(), c.last);
        if (c.splitAt) {
            EXPECT_EQ(devices[c.splitAt], c.afterGap);
        }
    }
}

TEST(CustomMonitorEntry, WIsAKindOnlyInTheMV300Family) {
    // The count is chosen by model code, not by the family number that the device lists use.
    EXPECT_EQ(CustomMonitorKindCount(kMv300Code), 10);
    EXPECT_EQ(CustomMonitorKindCount(0x0302), 9);
    EXPECT_EQ(CustomMonitorKindCount(0x01), 9);
}

TEST(CustomMonitorEntry, KindsAllowTheirWidthsAndWidthsTheirFormats) {
    namespace K = CustomMonitorKind;
    using Widths = std::array<bool, 3>;
    // The three flags stand for width codes 0, 1 and 2, that is 1, 16 and 32 bits. T and C allow
    // all three because they have a coil as well as a value.
    const std::pair<int32_t, Widths> widths[] = {
        {K::X, {true, false, false}}, {K::S, {true, false, false}}, {K::D, {false, true, true}},
        {K::W, {false, true, true}},  {K::T, {true, true, true}},   {K::C, {true, true, true}},
        {K::V, {false, true, false}}, {K::Z, {false, true, true}},
    };
    for (const auto& [kind, enabled] : widths)
        EXPECT_EQ(CustomMonitorWidthsEnabled(kind), enabled) << kind;
    using Formats = std::array<bool, 4>;
    // The argument is a width code and the flags are hexadecimal, unsigned, signed and floating
    // point. A bit has no format to choose, 16 bits allow all but floating point, and 32 bits
    // allow all four; -1, no width chosen, allows none.
    EXPECT_EQ(CustomMonitorFormatsEnabled(0), (Formats{false, false, false, false}));
    EXPECT_EQ(CustomMonitorFormatsEnabled(1), (Formats{true, true, true, false}));
    EXPECT_EQ(CustomMonitorFormatsEnabled(2), (Formats{true, true, true, true}));
    EXPECT_EQ(CustomMonitorFormatsEnabled(-1), (Formats{false, false, false, false}));
    // Both start at -1, which is no default, so the checks pass only if the call writes both
    // outputs.
    int32_t width = -1, format = -1;
    CustomMonitorKindDefaults(K::D, width, format);
    EXPECT_EQ(width, 1);
    EXPECT_EQ(format, 1);
    CustomMonitorKindDefaults(K::M, width, format);
    EXPECT_EQ(width, 0);
    EXPECT_EQ(format, 0);
}

} // namespace
} // namespace qv::test

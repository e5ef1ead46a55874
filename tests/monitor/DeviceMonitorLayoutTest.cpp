// Device names, blocks, labels and selected rows of the device monitor in
// every model family.
#include "monitor/DeviceMonitorLayout.h"
#include "monitor/MonitorDeviceName.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

// Checks which device names a monitor accepts in a model family and how the block of rows around a
// device is laid out. The ranges come from a controller model; a name is parsed against them to a
// device, device and ranges give the block, and block and device give the selected row. The same
// limits go into parsing and layout, because a row depends on the family: D8000 is row 512 in
// family 2 and row 8000 in family 0.
MonitorDeviceLimits LayoutLimits(int32_t family, bool hasW = false) {
    CControllerModel model;
    model.SetDeviceRanges(family);
    MonitorDeviceLimits limits;
    limits.family = family;
    limits.ranges = model.Ranges();
    limits.hasW = hasW || family == 5;
    return limits;
}

TEST(DeviceMonitorName, AcceptsTheFamilysRanges) {
    struct Case {
        const char* name;
        int32_t family;
        bool valid;
    };
    // X numbers are octal, so X8 is refused and X377, which is 255, is the last one. D4294967396
    // is 2^32 + 100 and would pass as D100 if the number wrapped at 32 bits.
    const Case cases[] = {
        {"T40", 2, false},   {"T40", 0, true},      {"T196", 3, true},         {"X8", 0, false},
        {"Y19", 0, false},   {"X17", 0, true},      {"X377", 0, true},         {"X400", 0, false},
        {"M1536", 2, false}, {"M1536", 0, true},    {"M8003", 0, true},        {"M7999", 0, false},
        {"W100", 0, false},  {"W100", 5, true},     {"W100", 4, false},        {"V15", 0, true},
        {"V16", 0, false},   {"Z15", 4, true},      {"C150", 2, false},        {"C230", 2, true},
        {"D8000", 2, true},  {"D600", 2, false},    {"D8511", 0, true},        {"S1024", 2, false},
        {"S4095", 0, true},  {"D", 0, false},       {"Q1", 0, false},          {"D1A", 0, false},
        {"d100", 0, true},   {"D000100", 0, false}, {"D4294967396", 0, false}, {"T255", 4, true},
        {"T256", 4, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsMonitorDeviceName(c.name, LayoutLimits(c.family)), c.valid)
            << c.name << " family " << c.family;
    // W depends on the flag and not on the family number alone: family 0 refuses W100 above and
    // takes it here.
    EXPECT_TRUE(IsMonitorDeviceName("W100", LayoutLimits(0, true)));
}

TEST(DeviceMonitorLayout, BlocksLabelsAndSelectedRows) {
    struct Case {
        const char* name;
        int32_t family;
        int32_t selected;
        int32_t rows;
        const char* firstLabel;
        const char* lastLabel;
    };
    // Bit rows are named by their first device: the 1536 M of family 2 take 154 rows of ten, the
    // last from M1530, while X has eight to a row. Z and V alternate, so Z3 is row 6 and V3 row 7.
    const Case cases[] = {
        {"X17", 0, 1, 32, "X000", "X370"},       {"M8003", 0, 0, 52, "M8000", "M8510"},
        {"M12", 2, 1, 154, "M0", "M1530"},       {"M7679", 0, 767, 768, "M0", "M7670"},
        {"S1020", 2, 102, 103, "S0", "S1020"},   {"T196", 2, 40, 100, "T0", "T255"},
        {"T30", 0, 30, 512, "T0", "T511"},       {"C230", 2, 10, 36, "C220", "C255"},
        {"C99", 2, 99, 100, "C0", "C99"},        {"C200", 0, 0, 56, "C200", "C255"},
        {"D8000", 2, 512, 1024, "D0", "D8511"},  {"D8000", 0, 8000, 8512, "D0", "D8511"},
        {"Z3", 0, 6, 32, "Z0", "V15"},           {"V3", 0, 7, 32, "Z0", "V15"},
        {"W100", 5, 100, 32768, "W0", "W32767"}, {"D8000", 4, 2048, 2560, "D0", "D8511"},
        {"C300", 5, 100, 312, "C200", "C511"},
    };
    for (const Case& c : cases) {
        const MonitorDeviceLimits limits = LayoutLimits(c.family);
        MonitorDevice device;
        ASSERT_TRUE(ParseMonitorDevice(c.name, limits, device)) << c.name;
        const DeviceMonitorBlock block = LayoutDeviceMonitorBlock(device, limits);
        EXPECT_EQ(DeviceMonitorSelectedRow(block, device), c.selected) << c.name;
        EXPECT_EQ(block.RowCount(), c.rows) << c.name;
        EXPECT_EQ(block.Label(0), c.firstLabel) << c.name;
        EXPECT_EQ(block.Label(c.rows - 1), c.lastLabel) << c.name;
        // The rows below the block are empty, so clearing stops there.
        EXPECT_EQ(block.Label(c.rows), "") << c.name;
    }
}

TEST(DeviceMonitorLayout, TimersOfTheSmallFamiliesCloseTheGap) {
    const MonitorDeviceLimits limits = LayoutLimits(2);
    MonitorDevice t196;
    ASSERT_TRUE(ParseMonitorDevice("T196", limits, t196));
    // Family 2 has T0 to T39 and T196 to T255, 100 rows in all. T196 follows T39 directly, and a
    // number in the gap such as T100 has no row.
    const DeviceMonitorBlock block = LayoutDeviceMonitorBlock(t196, limits);
    EXPECT_EQ(block.Label(39), "T39");
    EXPECT_EQ(block.Label(40), "T196");
    EXPECT_EQ(block.RowOfDevice(100), -1);
}

TEST(DeviceMonitorLayout, ControlsOfALetter) {
    EXPECT_TRUE(DeviceMonitorFormatEnabled('D'));
    EXPECT_FALSE(DeviceMonitorFormatEnabled('T'));
    // The second argument is the format, which matters for D only: T keeps its radix under format
    // 3, while D loses it under format 2, the text format.
    EXPECT_TRUE(DeviceMonitorRadixEnabled('T', 3));
    EXPECT_TRUE(DeviceMonitorRadixEnabled('D', 1));
    EXPECT_FALSE(DeviceMonitorRadixEnabled('D', 2));
    EXPECT_FALSE(DeviceMonitorRadixEnabled('M', 0));
}

} // namespace
} // namespace qv

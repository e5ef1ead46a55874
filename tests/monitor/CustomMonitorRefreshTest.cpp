// One refresh of a custom monitor: the address of each row's device, the
// reads against the fake controller (the planner's windows, a failed
// register read touching only its rows, a failed coil read stopping the
// refresh), the values from the simulator, and the texts of each format.
#include "monitor/CustomMonitorRefresh.h"
#include "simulator/SimDisplayImage.h"
#include "support/FakeLinkRig.h"
#include "support/FakeModelAddresses.h"

#include <gtest/gtest.h>

namespace qv::test {
namespace {

using Area = FakeController::Area;

TEST(CustomMonitorRefresh, EachRowReadsTheAddressOfItsDeviceAndWidth) {
    struct Case {
        const char* device;
        int32_t width;
        int32_t family;
        CustomMonitorRead read;
        int32_t address;
        int32_t count;
    };
    using R = CustomMonitorRead;
    // X and Y numbers are octal, so X017 is coil 15 and Y017 is 0x0100 + 15. T5 is a coil at width
    // 0 and a register at width 1. V and Z alternate from 0x6478, so V5 is 0x6479 + 2 * 5 =
    // 0x6483. V16 and, in family 0, W12000 lie past the last device and are skipped, as are an
    // unknown letter and an empty text.
    const Case cases[] = {
        {"X017", 0, 0, R::Bit, 15, 1},      {"Y017", 0, 0, R::Bit, 0x010F, 1},
        {"M8000", 0, 0, R::Bit, 0x0F00, 1}, {"M1536", 0, 0, R::Bit, 0x1D00, 1},
        {"S1024", 0, 0, R::Bit, 0x1100, 1}, {"T5", 0, 0, R::Bit, 0x0C05, 1},
        {"T5", 1, 0, R::Word, 0x4005, 1},   {"C200", 2, 0, R::Word, 0x42C8, 2},
        {"Z0", 1, 0, R::Word, 0x6478, 1},   {"V0", 1, 0, R::Word, 0x6479, 1},
        {"V5", 1, 0, R::Word, 0x6483, 1},   {"V16", 1, 0, R::Skip, 0, 0},
        {"W12000", 1, 0, R::Skip, 0, 0},    {"W12000", 1, 5, R::Word, 0x8000 + 12000, 1},
        {"M2000", 0, 2, R::Skip, 0, 0}, // the QH family has no M2000
        {"P5", 1, 0, R::Skip, 0, 0},        {"", 1, 0, R::Skip, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.device) + " family " + std::to_string(c.family));
        const MonitorModel model = MonitorModelOfFamily(c.family);
        const CustomMonitorPlan plan =
            PlanCustomMonitorRefresh({{c.device, c.width, 1, {}}}, model, ModelAddressSpaceOf(model));
        // Even a skipped device keeps its row in the plan, so plan rows and list rows match by
        // position. Only the window is left out.
        ASSERT_EQ(plan.rows.size(), 1u);
        EXPECT_EQ(plan.rows[0].read, c.read);
        EXPECT_EQ(plan.rows[0].address, c.address);
        EXPECT_EQ(plan.rows[0].count, c.count);
        EXPECT_EQ(plan.windows.size(), c.read == R::Skip ? 0u : 1u);
    }
}

// Runs the real plan, read and apply steps against a fake controller behind a pty. The tests
// differ only in the fault they inject before calling Refresh.
class CustomMonitorOnTheFake : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp makes the framework skip the test body, so no test runs without
        // a connection.
        ASSERT_TRUE(rig.Connect(Transport::Pty, false, 0));
        GiveFakeModelAddresses(rig.Fake(), model);
        FakeController& fake = rig.Fake();
        // 0x4338 is D0, and a 32-bit value has its low word first. D2 and D3 give 0x7FFFFFFF, or
        // 2147483647; D4 and D5 give 0x00020001, shown as "20001" without leading zeros; D6 and D7
        // give 0x3F800000, the float 1.0.
        fake.SetWords(Area::Register, 0x4338, {0xFFFF, 0, 0xFFFF, 0x7FFF, 0x0001, 0x0002, 0x0000, 0x3F80});
        fake.SetWord(Area::Register, 0x4005, 77);     // T5
        fake.SetWord(Area::Register, 0x6483, 0xFFFE); // V5
        // These are the coils of X017, Y017 and T5, in that order.
        for (const uint16_t coil : {15, 0x010F, 0x0C05})
            fake.SetWord(Area::Coil, coil, 1);
        for (const CustomMonitorRow& row : kRows)
            list.AddRow(row.device, row.width, row.format);
        // V16 does not exist and P5 has an unknown letter, so neither is read. The marker text
        // shows that a refresh leaves such rows alone instead of emptying them.
        list.Rows()[kSkippedRow].value = "kept";
        list.Rows()[kUnknownRow].value = "kept";
    }
    // Follows the steps of one refresh: plan from the rows, read, then apply. The plan stays in a
    // member so that a test can compare its windows with the frames sent.
    CustomMonitorRefreshResult Refresh() {
        plan = PlanCustomMonitorRefresh(list.Rows(), model, ModelAddressSpaceOf(model));
        // Frames sent while connecting are dropped, so the count afterwards covers this refresh
        // alone.
        rig.Fake().ClearFrames();
        CustomMonitorRefreshResult result = ReadCustomMonitorPlan(rig.state, plan);
        // Readings are applied only if the refresh was not stopped, so a stopped one leaves the
        // old texts in place.
        if (result.stopMessage == 0) ApplyCustomMonitorReadings(list, result.rows);
        return result;
    }
    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const CustomMonitorRow& row : list.Rows())
            texts.push_back(row.value);
        return texts;
    }

    static constexpr size_t kSkippedRow = 11;
    static constexpr size_t kUnknownRow = 12;
    const std::vector<CustomMonitorRow> kRows{
        {"D0", 1, 0, {}}, {"D0", 1, 1, {}},   {"D0", 1, 2, {}},   {"D2", 2, 2, {}}, {"D4", 2, 0, {}},
        {"D6", 2, 3, {}}, {"X017", 0, 0, {}}, {"Y017", 0, 0, {}}, {"T5", 0, 0, {}}, {"T5", 1, 1, {}},
        {"V5", 1, 2, {}}, {"V16", 1, 2, {}},  {"P5", 1, 1, {}},
    };
    const MonitorModel model = MonitorModelOfFamily(0);
    FakeLinkRig rig;
    CCustomMonitorList list;
    CustomMonitorPlan plan;
};

TEST_F(CustomMonitorOnTheFake, RowsShowTheirValuesInTheirFormatsFromTheFewestReads) {
    const CustomMonitorRefreshResult result = Refresh();
    EXPECT_EQ(result.stopMessage, 0);
    EXPECT_EQ(result.registerMessage, 0);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"FFFF", "65535", "-1", "2147483647", "20001", "1.00000e+00",
                                                 "1", "1", "1", "77", "-2", "kept", "kept"}));
    // Two coil windows (X017 to T5 is more than 2000 coils) and three
    // register windows (T5, D0-D7 and V5 lie too far apart), one frame each.
    EXPECT_EQ(plan.windows.size(), 5u);
    EXPECT_EQ(rig.Fake().Frames().size(), plan.windows.size());
}

TEST_F(CustomMonitorOnTheFake, AFailedRegisterReadEmptiesOnlyTheRowsItCovered) {
    // Rows 0 to 5 are the D rows. They start with a text so that an empty one afterwards proves it
    // was cleared.
    for (size_t row = 0; row < 6; ++row)
        list.Rows()[row].value = "0";
    // The second register read (D0-D7) is refused: its rows show no value
    // rather than a 0 that reads like one.
    rig.Fake().FailFunction(0x03, 1, FakeController::Fault::Exception);
    const CustomMonitorRefreshResult result = Refresh();
    EXPECT_EQ(result.stopMessage, 0);
    EXPECT_NE(result.registerMessage, 0);
    EXPECT_EQ(Texts(),
              (std::vector<std::string>{"", "", "", "", "", "", "1", "1", "1", "77", "-2", "kept", "kept"}));
}

TEST_F(CustomMonitorOnTheFake, AFailedCoilReadStopsTheRefresh) {
    // With 0 the very first coil read fails. Coils are read before registers, so a single frame is
    // all the controller sees.
    rig.Fake().FailFunction(0x01, 0, FakeController::Fault::NoReply);
    const CustomMonitorRefreshResult result = Refresh();
    EXPECT_NE(result.stopMessage, 0);
    EXPECT_TRUE(result.rows.empty());
    // Nothing was read after it.
    EXPECT_EQ(rig.Fake().Frames().size(), 1u);
}

TEST(CustomMonitorRefresh, SimulatedRowsComeFromTheDisplayImage) {
    SimDisplayImage display;
    CControllerModel model;
    model.SetDeviceRanges(0);
    // The ranges are derived from the model, so SetDeviceRanges has to run before this line.
    display.ranges = SimDeviceRanges::ForFamily(0, model.Ranges());
    display.image.d[0] = 0xFFFF;
    display.image.d[2] = 0xFFFF, display.image.d[3] = 0x7FFF;
    // The image is indexed by the decimal device number, so X017 is x[15].
    display.image.x[15] = 1;
    display.image.tValue[5] = 77;
    const std::vector<CustomMonitorRow> rows{
        {"D0", 1, 2, {}}, {"D0", 1, 0, {}},      {"D2", 2, 2, {}},     {"X017", 0, 0, {}},
        {"T5", 1, 1, {}}, {"V16", 1, 1, "kept"}, {"P5", 1, 1, "kept"},
    };
    CCustomMonitorList list;
    // The rows are pushed whole because AddRow takes no value, and the "kept" texts have to be
    // there before the readings are applied.
    for (const CustomMonitorRow& row : rows)
        list.Rows().push_back(row);
    ApplyCustomMonitorReadings(list, ReadCustomMonitorSimulation(display, list.Rows()));
    std::vector<std::string> texts;
    for (const CustomMonitorRow& row : list.Rows())
        texts.push_back(row.value);
    EXPECT_EQ(texts, (std::vector<std::string>{"-1", "FFFF", "2147483647", "1", "77", "kept", "kept"}));
}

TEST(CustomMonitorRefresh, OneRegisterShowsSignedAndAnUnknownFormatLeavesTheText) {
    CCustomMonitorList list;
    list.Rows().push_back({"D0", 1, 7, "old"});
    list.Rows().push_back({"D1", 1, 2, "old"});
    list.Rows().push_back({"D2", 0, 2, "old"}); // one register under the bit width code
    // Readings match rows by position. Format 7 is unknown, so the 5 is not shown. Under the
    // signed format 0x8000 is -32768, and 0xFFFF is -1 even with width code 0, as the reading is a
    // register and not a coil.
    ApplyCustomMonitorReadings(list, {{CustomMonitorReading::Read, false, 5},
                                      {CustomMonitorReading::Read, false, 0x8000},
                                      {CustomMonitorReading::Read, false, 0xFFFF}});
    EXPECT_EQ(list.Rows()[0].value, "old");
    EXPECT_EQ(list.Rows()[1].value, "-32768");
    EXPECT_EQ(list.Rows()[2].value, "-1");
}

} // namespace
} // namespace qv::test

// The graph monitor's reads: the fewest windows for all channels, their
// values from the fake controller (a failed read fails only its channels),
// and the same channels from the simulator's display image.
#include "monitor/GraphChannelReads.h"

#include "monitor/MonitorModbusExchange.h"
#include "simulator/SimDisplayImage.h"
#include "support/FakeLinkRig.h"

#include <gtest/gtest.h>

#include <bit>

namespace qv {
namespace {

using test::FakeController;
using Area = FakeController::Area;

// The ranges are read from the model only after SetDeviceRanges(0) has set them for the family.
MonitorDeviceLimits FamilyZero() {
    MonitorDeviceLimits limits;
    limits.family = 0;
    CControllerModel model;
    model.SetDeviceRanges(0);
    limits.ranges = model.Ranges();
    return limits;
}

// Only the device and its bits matter to the plans, so the colour, format and range are the same
// for each channel. A test that needs another format changes it afterwards.
std::vector<GraphChannel> Channels(std::initializer_list<std::pair<const char*, int32_t>> devices) {
    std::vector<GraphChannel> channels;
    for (const auto& [device, bits] : devices)
        channels.push_back(MakeGraphChannel(0, device, bits, GraphFormat::Integer, 1.0f, 0.0f, 100.0));
    return channels;
}

TEST(GraphReadPlan, AddressesAndTheFewestWindows) {
    const GraphReadPlan plan = PlanGraphReads(
        Channels({{"D0", 16}, {"C200", 32}, {"X0", 1}, {"D2", 16}, {"F10", 32}, {"Y7", 1}}), FamilyZero());
    // One entry for each channel, in the channels' order: coil or register, first address, count.
    // F10 has no address in family 0 but keeps an empty entry, so that indices still match the
    // channels.
    const std::vector<GraphChannelRead> channels = {
        {false, 17208, 1}, {false, 17096, 2}, {true, 0, 1}, {false, 17210, 1}, {}, {true, 263, 1},
    };
    EXPECT_EQ(plan.channels, channels);
    // X0 and Y7 in one coil read; C200's pair, D0 and D2 in one register read.
    const std::vector<ReadWindow> windows = {{true, 0, 264}, {false, 17096, 115}};
    // The register window runs from C200 at 17096 to D2 at 17210, which is 17210 - 17096 + 1 = 115
    // registers, including those between that no channel wants.
    EXPECT_EQ(plan.windows, windows);
}

// Each test gets its own rig, so a fault or a dropped link does not reach the next test. If the
// connection fails, the test body is not run.
struct GraphReadRig : ::testing::Test {
    void SetUp() override { ASSERT_TRUE(rig.Connect(test::Transport::Pty)); }
    test::FakeLinkRig rig;
};

TEST_F(GraphReadRig, ValuesFromTheController) {
    rig.Fake().SetWord(Area::Register, 17208 + 10, 0xFFFF); // D10
    rig.Fake().SetWord(Area::Register, 17096, 0x0001);      // C200 low word
    rig.Fake().SetWord(Area::Register, 17097, 0x0002);      // C200 high word
    rig.Fake().SetWord(Area::Coil, 7, 1);                   // X7
    const GraphReadPlan plan =
        PlanGraphReads(Channels({{"D10", 16}, {"C200", 32}, {"X7", 1}, {"F10", 16}}), FamilyZero());
    // Drops whatever was recorded before this point, so the count at the end is of the plan's own
    // reads.
    rig.Fake().ClearFrames();
    const GraphReadResult result = ReadGraphChannels(rig.state, plan);
    EXPECT_EQ(result.message, 0);
    // C200 joins its words as 0x0002 << 16 | 0x0001. D10 stays the unsigned 0xFFFF, since the sign
    // is applied later by GraphChannelValue. F10 keeps a default reading and is not counted as a
    // failure.
    const std::vector<GraphReading> readings = {
        {GraphReading::Read, 0xFFFF}, {GraphReading::Read, 0x00020001}, {GraphReading::Read, 1}, {}};
    EXPECT_EQ(result.readings, readings);
    EXPECT_EQ(rig.Fake().Frames().size(), 2u);
}

TEST_F(GraphReadRig, AFailedReadFailsOnlyItsChannels) {
    // A 1 here tells a good read of X7 from the 0 that a failed reading carries.
    rig.Fake().SetWord(Area::Coil, 7, 1);
    const GraphReadPlan plan = PlanGraphReads(Channels({{"D10", 16}, {"X7", 1}}), FamilyZero());
    // Only function 0x03, the register read, is made to fail; the coil window is still read.
    rig.Fake().FailFunction(0x03, 0, FakeController::Fault::Exception);
    const GraphReadResult failed = ReadGraphChannels(rig.state, plan);
    EXPECT_NE(failed.message, 0);
    const std::vector<GraphReading> readings = {{GraphReading::Failed, 0}, {GraphReading::Read, 1}};
    EXPECT_EQ(failed.readings, readings);

    // Without a link nothing is read and every channel keeps its sample.
    rig.state.DropLink();
    const GraphReadResult gone = ReadGraphChannels(rig.state, plan);
    EXPECT_EQ(gone.message, kMonitorNotConnected);
    const std::vector<GraphReading> kept = {{GraphReading::Failed, 0}, {GraphReading::Failed, 0}};
    EXPECT_EQ(gone.readings, kept);
}

TEST(GraphSimulatedReads, OperandsOfTheDisplayImage) {
    SimDisplayImage display;
    display.ranges = SimDeviceRanges::ForFamily(0, DeviceRanges{});
    // 2.5f is 0x40200000, so D10 gets the low word 0 and D11 the high word 0x4020.
    const uint32_t bits = std::bit_cast<uint32_t>(2.5f);
    display.image.d[10] = uint16_t(bits);
    display.image.d[11] = uint16_t(bits >> 16);
    display.image.d[20] = 0xFFFF;
    display.image.x[7] = 1;
    std::vector<GraphChannel> channels = Channels({{"D10", 32}, {"D20", 16}, {"X7", 1}, {"F10", 32}});
    // Channels() makes Integer channels. The format does not change the raw bits read, only what
    // GraphChannelValue makes of them.
    channels[0].format = GraphFormat::Float;
    const std::vector<GraphReading> readings = ReadGraphChannelsSimulated(display, channels);
    const std::vector<GraphReading> expected = {
        {GraphReading::Read, bits}, {GraphReading::Read, 0xFFFF}, {GraphReading::Read, 1}, {}};
    EXPECT_EQ(readings, expected);
    EXPECT_EQ(GraphChannelValue(channels[0], readings[0].raw), 2.5);
    EXPECT_EQ(GraphChannelValue(channels[1], readings[1].raw), -1.0);
}

} // namespace
} // namespace qv

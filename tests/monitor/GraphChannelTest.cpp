// The graph monitor's channels: their records and values, the checks of
// the channel and settings dialogs, the channel menu and the trigger
// markers.
#include "monitor/GraphChannelEdits.h"
#include "monitor/GraphChannelInput.h"
#include "monitor/ScopeChart.h"
#include "monitor/ScopeGeometry.h"

#include "support/MonitorFamilyLimits.h"

#include <gtest/gtest.h>

#include <bit>

namespace qv {
namespace {

// The maximum comes before the minimum, as in MakeGraphChannel; both are floats, so the compiler
// would not notice a swap.
GraphChannelFields Fields(const char* device, int32_t bits, float maximum, float minimum,
                          int32_t format = GraphFormat::Integer) {
    GraphChannelFields fields;
    fields.device = device;
    fields.bits = bits;
    fields.format = format;
    fields.maximum = maximum;
    fields.minimum = minimum;
    return fields;
}

TEST(GraphChannel, RangeSpansThePlotFromBottomToTop) {
    // D0 over 0-400: centre 200, gain 1, so 200 lies on the zero line and
    // 400 on the top edge, 0 on the bottom edge.
    const GraphChannel d0 = MakeGraphChannel(GraphChannelColour(0), "D0", 16, 0, 400.0f, 0.0f, 100.0);
    EXPECT_EQ(d0.centre, 200.0f);
    EXPECT_EQ(d0.gain, 1.0f);
    const ScopeGeometry g = LayoutScope({600, 300});
    struct Case {
        double value;
        int32_t row;
    };
    // Rows grow downwards, and the trace's limits lie two rows inside the plot: the maximum at top
    // + 2, the minimum at bottom - 2.
    const Case cases[] = {
        {200.0, g.zeroY},
        {400.0, g.plot.top + 2},
        {0.0, g.plot.bottom - 2},
        // Beyond the range the trace stays on the plot's edge.
        {4000.0, g.plot.top + 2},
        {-4000.0, g.plot.bottom - 2},
    };
    // Two steps are tested together: GraphChartValue turns the device value into chart units using
    // centre and gain, and ScopeRow turns those into a row.
    for (const Case& c : cases)
        EXPECT_EQ(ScopeRow(g, GraphChartValue(d0, c.value), kScopeValuePerDivDefault), c.row) << c.value;

    // A bit channel stores 0 bits as 1; an empty range plots on the zero line.
    EXPECT_EQ(MakeGraphChannel(0, "X0", 0, 0, 1.0f, 0.0f, 100.0).bits, 1);
    // With maximum and minimum both 5 the span is 0, and the gain becomes 0 instead of the result
    // of a division by it.
    EXPECT_EQ(MakeGraphChannel(0, "D0", 16, 0, 5.0f, 5.0f, 100.0).gain, 0.0f);
}

TEST(GraphChannel, ValuesOfTheBitsRead) {
    struct Case {
        int32_t bits;
        int32_t format;
        uint32_t raw;
        double value;
    };
    // Bits and format decide how the raw value is read: 0xFFFF is -1 in 16 bits, and 0x00020001 is
    // 2 * 65536 + 1 = 131073 in 32.
    const Case cases[] = {
        // A 16-bit register is signed, as the other monitor windows show it.
        {16, GraphFormat::Integer, 0xFFFF, -1.0},
        {16, GraphFormat::Integer, 0x7FFF, 32767.0},
        {32, GraphFormat::Integer, 0xFFFFFFFF, -1.0},
        {32, GraphFormat::Integer, 0x00020001, 131073.0},
        {32, GraphFormat::Float, std::bit_cast<uint32_t>(1.5f), 1.5},
        {1, GraphFormat::Integer, 1, 1.0},
    };
    for (const Case& c : cases) {
        // The range of 0 to 1 does not clip the value: 32767 comes out whole, as limiting to the
        // plot happens only when a row is worked out.
        const GraphChannel channel = MakeGraphChannel(0, "D0", c.bits, c.format, 1.0f, 0.0f, 100.0);
        EXPECT_EQ(GraphChannelValue(channel, c.raw), c.value) << c.bits << " bits, raw " << c.raw;
    }
}

TEST(GraphChannel, ColoursByPosition) {
    EXPECT_EQ(GraphChannelColour(0), Rgb(255, 0, 0));
    EXPECT_EQ(GraphChannelColour(2), Rgb(255, 128, 0));
    EXPECT_EQ(GraphChannelColour(7), Rgb(0, 128, 255));
}

TEST(GraphChannelDialog, DevicesOfEachKindAndFamily) {
    struct Case {
        const char* device;
        int32_t family;
        bool word; // else a bit channel
        bool thirtyTwo;
        bool accepted;
    };
    // Many cases come in pairs on either side of a rule: V3 passes in 16 bits but not in 32, F1999
    // is the last F of family 2, T39 passes in family 3 where T100 does not, and x7 passes where
    // X8 does not. Lower-case letters are accepted. T5 is refused as a bit channel, and so is an
    // empty name.
    const Case cases[] = {
        {"V3", 0, true, true, false},     {"V3", 0, true, false, true},   {"Z3", 0, true, true, true},
        {"F10", 0, true, false, false},   {"F10", 1, true, false, false}, {"F1999", 2, true, true, true},
        {"F2000", 2, true, true, false},  {"F0", 5, true, false, true},   {"d100", 0, true, false, true},
        {"D8512", 0, true, false, false}, {"W5", 0, true, false, false},  {"W5", 5, true, false, true},
        {"X0", 0, true, false, false},    {"C200", 0, true, true, true},  {"T39", 3, true, false, true},
        {"T100", 3, true, false, false},  {"x7", 0, false, false, true},  {"X8", 0, false, false, false},
        {"M8000", 0, false, false, true}, {"S0", 0, false, false, true},  {"D0", 0, false, false, false},
        {"T5", 0, false, false, false},   {"", 0, false, false, false},
    };
    for (const Case& c : cases) {
        // The same device can differ by family, as W5 does between 0 and 5, so the limits are made
        // anew for each case. The thirtyTwo flag has no effect on bit channels.
        const MonitorDeviceLimits limits = test::FamilyMonitorLimits(c.family);
        const bool accepted =
            c.word ? IsGraphWordDevice(c.device, limits, c.thirtyTwo) : IsGraphBitDevice(c.device, limits);
        EXPECT_EQ(accepted, c.accepted) << c.device << " family " << c.family;
    }
}

// The maximum is the first argument. It must be strictly greater than the minimum, so equal values
// are refused, and 0 means there is no message.
TEST(GraphChannelDialog, RangeMustRise) {
    EXPECT_EQ(GraphRangeMessage(100.0f, 100.0f), kGraphRangeText);
    EXPECT_EQ(GraphRangeMessage(100.0f, 101.0f), kGraphRangeText);
    EXPECT_EQ(GraphRangeMessage(100.0f, 99.5f), 0);
}

TEST(GraphSettingsDialog, ChecksInOrder) {
    GraphMonitorSettings base;
    // The level of 50 set below fits the first channel's 0 to 400 but not the second's -10 to 10,
    // so choosing channel 1 is enough to make the level check fail.
    base.channels.push_back(MakeGraphChannel(0, "D0", 16, 0, 400.0f, 0.0f, 100.0));
    base.channels.push_back(MakeGraphChannel(0, "D1", 16, 0, 10.0f, -10.0f, 100.0));
    base.triggerOn = 1;
    base.triggerPos = 10.0;
    base.triggerLevel = 50.0f;
    struct Case {
        const char* what;
        // A plain function pointer, so the lambdas in the table cannot capture anything and work
        // only on the settings passed to them.
        void (*change)(GraphMonitorSettings&);
        // The chosen channel is passed beside the settings, and the level is checked against its
        // range, not that of settings.triggerChannel.
        int32_t selected;
        GraphSettingsCheck check;
    };
    const Case cases[] = {
        {"as it is", [](GraphMonitorSettings&) {}, 0, {}},
        {"position at the right edge", [](GraphMonitorSettings& s) { s.triggerPos = 20.0; }, 0, {}},
        {"position past it",
         [](GraphMonitorSettings& s) { s.triggerPos = 20.5; },
         0,
         {kGraphPositionText, GraphSettingsField::Position}},
        {"position before the left edge",
         [](GraphMonitorSettings& s) { s.triggerPos = -0.5; },
         0,
         {kGraphPositionText, GraphSettingsField::Position}},
        {"level of the chosen channel's range",
         [](GraphMonitorSettings&) {},
         1,
         {kGraphLevelText, GraphSettingsField::Level}},
        {"level at its maximum", [](GraphMonitorSettings& s) { s.triggerLevel = 400.0f; }, 0, {}},
        {"trigger off checks neither",
         [](GraphMonitorSettings& s) {
             // Position 99 and, for channel 1, level 50 would both be refused if the trigger were
             // on.
             s.triggerOn = 0;
             s.triggerPos = 99.0;
         },
         1,
         {}},
        {"no channel to trigger on",
         [](GraphMonitorSettings& s) {
             // The trigger is still on here, yet a position of -1 passes because the list is
             // empty.
             s.channels.clear();
             s.triggerPos = -1.0;
         },
         0,
         {}},
        {"no period",
         [](GraphMonitorSettings& s) { s.period = 0; },
         0,
         {kGraphNotPositiveText, GraphSettingsField::Period}},
        {"no time per division",
         [](GraphMonitorSettings& s) { s.secondsPerDiv = -5.0; },
         0,
         {kGraphNotPositiveText, GraphSettingsField::SecondsPerDiv}},
    };
    for (const Case& c : cases) {
        // A fresh copy for each case, so that one change does not carry over into the next.
        GraphMonitorSettings values = base;
        c.change(values);
        const GraphSettingsCheck check = CheckGraphSettings(values, c.selected);
        EXPECT_EQ(check.message, c.check.message) << c.what;
        EXPECT_EQ(check.field, c.check.field) << c.what;
    }
}

TEST(GraphSettingsDialog, UnsetPositionAndLevelOpenInTheMiddle) {
    GraphMonitorSettings values;
    OpenGraphSettings(values);
    // -1 stands for unset in both fields, and it stays while there is no channel to take a range
    // from.
    EXPECT_EQ(values.triggerPos, -1.0);
    EXPECT_EQ(values.triggerLevel, -1.0f);

    values.channels.push_back(MakeGraphChannel(0, "D0", 16, 0, 400.0f, 0.0f, 100.0));
    values.channels.push_back(MakeGraphChannel(0, "D1", 16, 0, 30.0f, 10.0f, 100.0));
    values.triggerChannel = 1;
    OpenGraphSettings(values);
    // The middle of the default 20 s window is 10, and the middle of channel 1's range is (30 +
    // 10) / 2 = 20. Channel 0 would have given 200, so this also shows that triggerChannel is
    // followed.
    EXPECT_EQ(values.triggerPos, 10.0);
    EXPECT_EQ(values.triggerLevel, 20.0f);
    // Values set before stay.
    values.triggerPos = 3.0;
    values.triggerLevel = 25.0f;
    OpenGraphSettings(values);
    EXPECT_EQ(values.triggerPos, 3.0);
    EXPECT_EQ(values.triggerLevel, 25.0f);
}

TEST(GraphChannelMenu, EnablesByStateAndCount) {
    struct Case {
        bool running;
        size_t channels;
        GraphChannelMenu menu;
    };
    // The first flag goes off at 8 channels, the number at which AddGraphChannel refuses another;
    // the second needs at least one channel. Both are off while sampling runs.
    const Case cases[] = {
        {false, 0, {true, false}},
        {false, 3, {true, true}},
        {false, 8, {false, true}},
        {true, 3, {false, false}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GraphChannelMenuState(c.running, c.channels), c.menu) << c.running << " " << c.channels;
}

TEST(GraphChannelEdits, AddModifyAndDeleteTheLast) {
    GraphMonitorSettings settings;
    for (int i = 0; i < 8; ++i)
        ASSERT_TRUE(AddGraphChannel(settings, Fields("D0", 16, 400.0f, 0.0f), 100.0));
    // Eight channels are the limit; the ninth is refused by the return value.
    EXPECT_FALSE(AddGraphChannel(settings, Fields("D0", 16, 400.0f, 0.0f), 100.0));
    EXPECT_EQ(settings.channels[5].colour, GraphChannelColour(5));

    // A dialog gives 0 bits for a bit channel, which is stored as 1 and turned back into 0 by
    // GraphChannelFieldsOf. The colour belongs to the position, so it survives the change of
    // device.
    ASSERT_TRUE(ModifyGraphChannel(settings, 2, Fields("X7", 0, 1.0f, 0.0f), 100.0));
    EXPECT_EQ(settings.channels[2].device, "X7");
    EXPECT_EQ(settings.channels[2].bits, 1);
    EXPECT_EQ(settings.channels[2].colour, GraphChannelColour(2));
    EXPECT_EQ(GraphChannelFieldsOf(settings.channels[2]).bits, 0);
    // With eight channels the valid indices are 0 to 7.
    EXPECT_FALSE(ModifyGraphChannel(settings, 8, Fields("D0", 16, 1.0f, 0.0f), 100.0));

    // Deleting another channel keeps the trigger; deleting its channel, or
    // the last one, resets it.
    settings.triggerOn = 1;
    // Each trigger field gets a value unlike its reset value, so that the checks further down can
    // tell a reset from a field left alone.
    settings.triggerChannel = 2;
    settings.triggerLevel = 0.5f;
    settings.triggerPos = 4.0;
    settings.triggerEdge = GraphTriggerEdge::Falling;
    // Removes indices 7 down to 3, so the trigger's channel 2 is still there after each step.
    while (settings.channels.size() > 3) {
        ASSERT_TRUE(DeleteLastGraphChannel(settings));
        EXPECT_EQ(settings.triggerOn, 1);
    }
    // Removes index 2, the trigger's own channel. Position and level go back to -1, which
    // OpenGraphSettings will replace with the middle again.
    ASSERT_TRUE(DeleteLastGraphChannel(settings));
    EXPECT_EQ(settings.triggerOn, 0);
    EXPECT_EQ(settings.triggerChannel, 0);
    EXPECT_EQ(settings.triggerLevel, -1.0f);
    EXPECT_EQ(settings.triggerPos, -1.0);
    EXPECT_EQ(settings.triggerEdge, GraphTriggerEdge::Rising);
    // The trigger now watches channel 0. The first delete removes index 1, and the second removes
    // channel 0 and turns the trigger off; with the list empty, a further delete returns false.
    settings.triggerOn = 1;
    ASSERT_TRUE(DeleteLastGraphChannel(settings));
    ASSERT_TRUE(DeleteLastGraphChannel(settings));
    EXPECT_EQ(settings.triggerOn, 0);
    EXPECT_FALSE(DeleteLastGraphChannel(settings));
}

TEST(GraphTriggerMarker, LevelAsAFractionOfTheRange) {
    GraphMonitorSettings settings;
    double fraction = -1.0;
    Colour colour = 0;
    EXPECT_FALSE(GraphTriggerMarker(settings, fraction, colour));

    settings.channels.push_back(MakeGraphChannel(GraphChannelColour(0), "D0", 16, 0, 400.0f, 0.0f, 100.0));
    settings.triggerLevel = 100.0f;
    ASSERT_TRUE(GraphTriggerMarker(settings, fraction, colour));
    // (100 - 0) / (400 - 0) = 0.25, measured up from the minimum. The trigger channel was not set
    // here, so its default is the first channel.
    EXPECT_EQ(fraction, 0.25);
    EXPECT_EQ(colour, GraphChannelColour(0));

    // A channel index past the list, and a range of nothing (a division by
    // zero), leave the level out.
    settings.triggerChannel = 1;
    EXPECT_FALSE(GraphTriggerMarker(settings, fraction, colour));
    settings.triggerChannel = 0;
    settings.channels[0].maximum = settings.channels[0].minimum = 100.0f;
    // Set to a new value so the last check shows that a refused marker leaves the caller's
    // fraction as it was.
    fraction = 0.5;
    EXPECT_FALSE(GraphTriggerMarker(settings, fraction, colour));
    EXPECT_EQ(fraction, 0.5);
}

} // namespace
} // namespace qv

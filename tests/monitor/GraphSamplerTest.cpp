// The graph monitor's sampling on a manual clock with a scripted reader:
// the trigger and its automatic stop, one read at a time, pauses, failed
// reads and the time a sample carries.
#include "monitor/GraphSampler.h"

#include "support/ManualClock.h"

#include <gtest/gtest.h>

#include <functional>

namespace qv {
namespace {

using test::ManualClock;

// Answers each read from a function of the time, at once, or holds the
// reply until the test sends it.
class ScriptedGraphSource : public GraphSampleSource {
public:
    bool StartRead(const std::vector<GraphChannel>& channels, Done done) override {
        ++reads;
        if (refuse) return false;
        if (hold) {
            held = std::move(done);
            heldCount = channels.size();
            return true;
        }
        done(Readings(channels.size()));
        return true;
    }
    std::vector<GraphReading> Readings(size_t count) const {
        std::vector<GraphReading> readings(count);
        for (size_t i = 0; i < count; ++i)
            readings[i] = value ? value(i) : GraphReading{GraphReading::Read, 0};
        return readings;
    }
    void Release() {
        Done done = std::move(held);
        held = nullptr;
        if (done) done(Readings(heldCount));
    }

    std::function<GraphReading(size_t channel)> value;
    bool hold = false;
    bool refuse = false;
    int reads = 0;
    Done held;
    size_t heldCount = 0;
};

GraphReading Raw(uint32_t raw) {
    return {GraphReading::Read, raw};
}

struct SamplerRig {
    explicit SamplerRig(size_t channels = 1) {
        for (size_t i = 0; i < channels; ++i)
            settings.channels.push_back(
                MakeGraphChannel(GraphChannelColour(i), "D0", 16, 0, 400.0f, 0.0f, chart.GetValueScale()));
    }
    ManualClock clock; // made first: the sampler's timer comes from it
    GraphMonitorSettings settings;
    ScopeChart chart;
    ScriptedGraphSource source;
    GraphSampler sampler{settings, chart, source, [this] { return double(clock.Now()) * 0.001; }};
};

// A rising trigger at 50 on a value that climbs 1 a second from 0, position
// 2.0 s of a 20 s window: the crossing is at 50 s, and sampling stops once
// the crossing has moved to 2 s from the chart's left edge, 18 s later. A
// falling trigger at 50 on the value coming down meets it the same way.
TEST(GraphSampler, TriggerStopsWhenTheCrossingReachesItsPosition) {
    struct Case {
        int32_t edge;
        bool rising; // the value rises, else falls
        bool stops;
    };
    const Case cases[] = {
        {GraphTriggerEdge::Rising, true, true},
        {GraphTriggerEdge::Falling, false, true},
        {GraphTriggerEdge::Rising, false, false},
        {GraphTriggerEdge::Falling, true, false},
    };
    for (const Case& c : cases) {
        SamplerRig rig;
        rig.settings.triggerOn = 1;
        rig.settings.triggerLevel = 50.0f;
        rig.settings.triggerPos = 2.0;
        rig.settings.triggerEdge = c.edge;
        rig.chart.m_dSecondsPerDiv = 5.0;
        rig.source.value = [&rig, &c](size_t) {
            const int64_t seconds = rig.clock.Now() / 1000;
            return Raw(uint32_t(c.rising ? seconds : 100 - seconds));
        };
        int triggerStops = 0;
        rig.sampler.onTriggerStop = [&] { ++triggerStops; };
        rig.sampler.Start();
        for (int i = 0; i < 1000 && rig.sampler.Running(); ++i)
            rig.clock.Advance(100);
        EXPECT_EQ(!rig.sampler.Running(), c.stops) << c.edge << " " << c.rising;
        if (!c.stops) continue;
        EXPECT_EQ(triggerStops, 1);
        EXPECT_FALSE(rig.sampler.Triggered());
        EXPECT_DOUBLE_EQ(rig.sampler.TriggerTime(), 50.0);
        const double stopped = rig.chart.Samples().NewestTime();
        EXPECT_GE(stopped, 50.0 + 17.9);
        EXPECT_LE(stopped, 50.0 + 18.1);
        // The crossing lies at the trigger position of the window.
        EXPECT_NEAR(rig.sampler.TriggerTime() - rig.chart.Samples().OldestTime(), 2.0, 0.1);
    }
}

TEST(GraphSampler, TriggerWatchesItsChannelOnly) {
    SamplerRig rig(2);
    rig.settings.triggerOn = 1;
    rig.settings.triggerChannel = 1;
    rig.settings.triggerLevel = 50.0f;
    rig.settings.triggerPos = 2.0;
    rig.source.value = [&rig](size_t channel) {
        return Raw(channel == 0 ? uint32_t(rig.clock.Now() / 100) : 0u);
    };
    rig.sampler.Start();
    rig.clock.Advance(30000);
    EXPECT_TRUE(rig.sampler.Running());
    EXPECT_FALSE(rig.sampler.Triggered());
}

// Stopped by hand after the trigger fired, the next Start samples afresh
// instead of stopping at its first sample.
TEST(GraphSampler, StartClearsAFiredTrigger) {
    SamplerRig rig;
    rig.settings.triggerOn = 1;
    rig.settings.triggerLevel = 50.0f;
    rig.settings.triggerPos = 2.0;
    rig.source.value = [&rig](size_t) { return Raw(rig.clock.Now() >= 5000 ? 100u : 0u); };
    rig.sampler.Start();
    rig.clock.Advance(6000);
    ASSERT_TRUE(rig.sampler.Triggered());
    rig.sampler.Stop();
    rig.sampler.Start();
    EXPECT_FALSE(rig.sampler.Triggered());
    EXPECT_TRUE(rig.chart.Samples().Empty());
    rig.clock.Advance(1000);
    EXPECT_TRUE(rig.sampler.Running());
    EXPECT_EQ(rig.chart.Samples().Size(), 10u);
}

// A read still out: the ticks meanwhile start nothing, the reply's sample
// carries the time it arrived, and a reply for a stopped run is dropped.
TEST(GraphSampler, OneReadAtATimeStampedOnArrival) {
    SamplerRig rig;
    rig.source.hold = true;
    rig.source.value = [](size_t) { return Raw(300); };
    rig.sampler.Start();
    rig.clock.Advance(100);
    ASSERT_EQ(rig.source.reads, 1);
    EXPECT_TRUE(rig.sampler.Reading());
    rig.clock.Advance(450);
    EXPECT_EQ(rig.source.reads, 1);
    rig.source.Release();
    ASSERT_EQ(rig.chart.Samples().Size(), 1u);
    EXPECT_DOUBLE_EQ(rig.chart.Samples().NewestTime(), 0.55);
    EXPECT_DOUBLE_EQ(rig.chart.Samples().NewestValue(0), 100.0);
    rig.clock.Advance(50);
    EXPECT_EQ(rig.source.reads, 2);

    // Stopped and started while the read is out: its reply belongs to the
    // old run and is dropped; the new run waits for it before reading.
    rig.sampler.Stop();
    rig.sampler.Start();
    rig.clock.Advance(100);
    EXPECT_EQ(rig.source.reads, 2);
    rig.source.Release();
    EXPECT_TRUE(rig.chart.Samples().Empty());
    rig.clock.Advance(100);
    EXPECT_EQ(rig.source.reads, 3);
}

TEST(GraphSampler, PausedAndRefusedTicksReadNothing) {
    SamplerRig rig;
    rig.sampler.Start();
    rig.sampler.SetPaused(true);
    rig.clock.Advance(1000);
    EXPECT_EQ(rig.source.reads, 0);
    rig.sampler.SetPaused(false);
    rig.source.refuse = true;
    rig.clock.Advance(300);
    EXPECT_EQ(rig.source.reads, 3);
    EXPECT_FALSE(rig.sampler.Reading());
    EXPECT_TRUE(rig.chart.Samples().Empty());
    rig.source.refuse = false;
    rig.clock.Advance(100);
    EXPECT_EQ(rig.chart.Samples().Size(), 1u);
}

// A failed read keeps the channel's previous sample (never a made-up 0); a
// first sample with nothing to keep waits for a good read. A channel
// without an address plots its 0.
TEST(GraphSampler, FailedReadsKeepThePreviousSample) {
    SamplerRig rig(2);
    std::vector<GraphReading> script = {{GraphReading::Failed, 0}, Raw(100)};
    rig.source.value = [&script](size_t channel) { return script[channel]; };
    rig.sampler.Start();
    rig.clock.Advance(100);
    EXPECT_TRUE(rig.chart.Samples().Empty());
    script = {Raw(300), {GraphReading::None, 0}};
    rig.clock.Advance(100);
    script = {{GraphReading::Failed, 0}, {GraphReading::Failed, 0}};
    rig.clock.Advance(100);
    const ScopeSamples& samples = rig.chart.Samples();
    ASSERT_EQ(samples.Size(), 2u);
    for (size_t i = 0; i < samples.Size(); ++i) {
        EXPECT_DOUBLE_EQ(samples.Value(0, i), 100.0);
        EXPECT_DOUBLE_EQ(samples.Value(1, i), -200.0);
    }
}

} // namespace
} // namespace qv

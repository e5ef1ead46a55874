#pragma once
// The graph monitor's sampling: every period, one read of all channels
// (never a second while one is out, nor while a dialog of the window holds
// the samples); each reply becomes one sample of the chart, stamped with
// the time it arrived, after the trigger test. A fired trigger stops the
// sampling once the crossing has moved to the trigger position of the
// chart. The clock and the reader are handed in, so that tests drive both.
#include "monitor/GraphChannelReads.h"
#include "monitor/GraphMonitorSettings.h"
#include "monitor/ScopeChart.h"
#include "platform/Timers.h"

#include <functional>
#include <memory>
#include <vector>

namespace qv {

// Reads the channels for one sample.
class GraphSampleSource {
public:
    using Done = std::function<void(const std::vector<GraphReading>&)>;
    virtual ~GraphSampleSource() = default;
    // Starts a read of the channels; done gets one reading per channel on
    // this thread, at once or later. False when no read started (no
    // connection, no simulated scan yet, the link worker busy): done is
    // never called then.
    virtual bool StartRead(const std::vector<GraphChannel>& channels, Done done) = 0;
};

// Seconds of a steady clock.
using GraphClock = std::function<double()>;
GraphClock SteadyGraphClock();

class GraphSampler {
public:
    static constexpr uint32_t kSampleTimer = 1;

    // The settings give the channels, the period and the trigger; the chart
    // takes the samples. All three outlive the sampler. The period's timer
    // comes from the timer source in force.
    GraphSampler(const GraphMonitorSettings& settings, ScopeChart& chart, GraphSampleSource& source,
                 GraphClock clock);
    ~GraphSampler();
    GraphSampler(const GraphSampler&) = delete;
    GraphSampler& operator=(const GraphSampler&) = delete;

    // Clears the chart and a trigger that fired before, and samples every
    // period from now on.
    void Start();
    void Stop();
    bool Running() const { return m_running; }
    // A read is out; ticks start nothing until it comes back.
    bool Reading() const { return m_reading; }
    bool Triggered() const { return m_triggered; }
    double TriggerTime() const { return m_triggerTime; }

    // While paused, ticks start nothing (a dialog of the window is open).
    void SetPaused(bool paused) { m_paused = paused; }
    bool Paused() const { return m_paused; }
    // The channels changed: a read still out for the old ones is dropped.
    void ChannelsChanged() { ++m_generation; }

    // One period elapsed.
    void Tick();

    // After each sample the chart took, and after the trigger stopped the
    // sampling.
    std::function<void()> onSample;
    std::function<void()> onTriggerStop;

private:
    void TakeReadings(uint64_t generation, const std::vector<GraphReading>& readings);

    const GraphMonitorSettings& m_settings;
    ScopeChart& m_chart;
    GraphSampleSource& m_source;
    GraphClock m_clock;
    std::unique_ptr<Timers> m_timers;
    // Replies are taken only while this lives and for the run they belong to.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    uint64_t m_generation = 0;
    bool m_running = false;
    bool m_reading = false;
    bool m_paused = false;
    bool m_triggered = false;
    double m_triggerTime = 0.0;
};

} // namespace qv

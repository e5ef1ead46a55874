/*
 * Runs the sampling loop: a timer tick asks the source for a read, and the reply is converted to
 * chart values, tested against the trigger and added to the chart. A fired trigger ends the run
 * once its crossing has moved far enough left. m_reading keeps a second read from starting, and
 * the generation number ties a reply to the run and channel list it was asked for, so both may
 * change while a read is out.
 */
#include "monitor/GraphSampler.h"

#include <algorithm>
#include <chrono>

namespace qv {

GraphClock SteadyGraphClock() {
    return [] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    };
}

GraphSampler::GraphSampler(const GraphMonitorSettings& settings, ScopeChart& chart, GraphSampleSource& source,
                           GraphClock clock)
    : m_settings(settings), m_chart(chart), m_source(source), m_clock(std::move(clock)),
      m_timers(MakeTimers([this](uint32_t id) {
          if (id == kSampleTimer) Tick();
      })) {}

GraphSampler::~GraphSampler() {
    // The read callbacks hold a weak pointer to this, so a reply that arrives later does not touch
    // the destroyed sampler.
    m_alive.reset();
}

void GraphSampler::Start() {
    m_chart.ClearSamples();
    // A trigger that fired in an earlier run would stop this one at once.
    m_triggered = false;
    // Disowns a read left over from the last run. m_reading stays set until that reply arrives,
    // and ticks wait for it.
    ++m_generation;
    m_running = true;
    m_timers->SetTimer(kSampleTimer, uint32_t(std::max(m_settings.period, 1)));
}

void GraphSampler::Stop() {
    m_timers->KillTimer(kSampleTimer);
    m_running = false;
}

void GraphSampler::Tick() {
    if (!m_running || m_paused || m_reading) return;
    // Set before the call, because the source may deliver the reply inside StartRead, which clears
    // it again.
    m_reading = true;
    const uint64_t generation = m_generation;
    std::weak_ptr<bool> alive = m_alive;
    const bool started = m_source.StartRead(
        m_settings.channels, [this, alive, generation](const std::vector<GraphReading>& readings) {
            if (alive.lock()) TakeReadings(generation, readings);
        });
    if (!started) m_reading = false;
}

void GraphSampler::TakeReadings(uint64_t generation, const std::vector<GraphReading>& readings) {
    // Cleared before the stale check: a dropped reply also ends its read, or no later tick would
    // start one.
    m_reading = false;
    const std::vector<GraphChannel>& channels = m_settings.channels;
    if (!m_running || generation != m_generation || readings.size() != channels.size()) return;
    const double now = m_clock();
    const ScopeSamples& samples = m_chart.Samples();
    ScopeSamples::Values values{};
    for (size_t i = 0; i < channels.size() && i < values.size(); ++i) {
        const GraphChannel& channel = channels[i];
        const GraphReading& reading = readings[i];
        if (reading.state == GraphReading::Failed) {
            // A failed read keeps the trace where it was; with nothing to
            // keep yet, the sample waits for a good read.
            if (samples.Empty()) return;
            values[i] = samples.NewestValue(i);
        } else {
            const uint32_t raw = reading.state == GraphReading::Read ? reading.raw : 0;
            values[i] = GraphChartValue(channel, GraphChannelValue(channel, raw));
        }
        // The test compares with the newest sample in the chart, so the first sample of a run
        // cannot fire, and the new values may be added only after the loop.
        const bool testTrigger = !m_triggered && m_settings.triggerOn &&
                                 size_t(m_settings.triggerChannel) == i && !samples.Empty();
        if (!testTrigger) continue;
        const double level = GraphChartValue(channel, double(m_settings.triggerLevel));
        const double before = samples.NewestValue(i);
        const double v = values[i];
        // A rising edge at level 50 fires on 49 then 50, but not on 50 then 51, which has already
        // crossed.
        const bool fires = m_settings.triggerEdge == GraphTriggerEdge::Rising ? before < level && level <= v
                                                                              : v <= level && level < before;
        if (fires) {
            m_triggerTime = now;
            m_triggered = true;
        }
    }
    m_chart.AddSamples(now, values);
    // With the crossing at 12 s and a position of 2 s, sampling goes on while the oldest sample is
    // at 9 s and stops once it reaches 10 s.
    const bool stop = m_triggered && m_triggerTime - samples.OldestTime() <= m_settings.triggerPos;
    if (stop) {
        Stop();
        m_triggered = false;
    }
    if (onSample) onSample();
    if (stop && onTriggerStop) onTriggerStop();
}

} // namespace qv

/*
 * Runs the online monitor as jobs on the worker, at most one in flight. Start prepares the engine,
 * the context and the image store; after that a tick either sends a queued bit force or starts a
 * cycle over a snapshot of the engine's devices, and TakeResult delivers the values or ends
 * monitoring on a failure. The monitoring flag of the online state steers this: once it is clear,
 * ticks wait for the job in flight and then drop the engine. Jobs work on copies, the shared store
 * and the online state, never on the session itself.
 */
#include "app/MonitorSession.h"

#include "link/CPlcLink.h"
#include "link/LinkResultMessages.h"
#include "link/OnlineState.h"
#include "link/RoadRunner.h"

namespace qv {

MonitorSession::MonitorSession(OnlineState& online, RoadRunner& runner, Hooks hooks)
    : m_online(online), m_runner(runner), m_hooks(std::move(hooks)) {}

// A completion may still be pending and holds its own share of this flag, so it can read false
// here after the session has gone.
MonitorSession::~MonitorSession() {
    *m_alive = false;
}

void MonitorSession::Start(const MonitorModel& model, uint8_t station) {
    ++m_generation;
    m_pendingForce = -1;
    m_engine = std::make_unique<CMonitorEngine>();
    m_context = MakeMonitorCycleContext(model, station);
    m_store = std::make_shared<MonitorImageStore>(model);
}

bool MonitorSession::Tick() {
    if (!m_online.monitoring.load()) {
        // Teardown follows the reply of a cycle in flight.
        if (m_inFlight) return false;
        // The store is kept, so the last image stays readable after teardown. With the engine
        // gone, further ticks just return true.
        if (m_engine) {
            m_engine.reset();
            m_pendingForce = -1;
            ++m_generation;
        }
        return true;
    }
    if (m_inFlight || !m_engine) return false;
    // A force takes the place of this tick's cycle; the next cycle starts on a later tick, once
    // the force has replied.
    if (m_pendingForce >= 0) {
        StartForce();
        return false;
    }
    if (m_hooks.refreshView) m_hooks.refreshView();
    // The worker gets its own copy of the watch set, since the editor may refill the engine during
    // the cycle.
    MonitorWatchSet watch = m_engine->Snapshot();
    MonitorCycleContext context = m_context;
    OnlineState* online = &m_online;
    std::shared_ptr<MonitorImageStore> store = m_store;
    auto cycle = [watch = std::move(watch), context = std::move(context), online, store]() {
        // The link the frame has now, held for the whole cycle.
        std::shared_ptr<CPlcLink> link = online->ConnectedLink();
        if (!link) {
            MonitorCycleResult failed;
            failed.errorText = ModbusMessageOfLinkResult(3);
            return failed;
        }
        MonitorCycleResult result = RunMonitorCycle(
            watch, context,
            [&link](const uint8_t* request, uint32_t length, uint8_t* reply, uint32_t replyLength) {
                return int32_t(link->CommandSend(request, length, reply, replyLength));
            });
        // A failed cycle stores nothing.
        if (!result.Failed()) store->Store(result.values);
        return result;
    };
    // Captured by value, so that the completion can tell whether the session was restarted or torn
    // down in between.
    const uint64_t generation = m_generation;
    std::shared_ptr<bool> alive = m_alive;
    const bool started = m_runner.Start<MonitorCycleResult>(
        std::move(cycle),
        [this, alive, generation](MonitorCycleResult result) {
            if (*alive) TakeResult(generation, result);
        },
        false);
    // Another exchange holds the worker: the next tick tries again.
    if (!started) return false;
    m_inFlight = true;
    ++m_started;
    return false;
}

bool MonitorSession::StartForce() {
    OnlineState* online = &m_online;
    const int32_t address = m_pendingForce;
    const uint8_t station = m_context.station;
    std::shared_ptr<bool> alive = m_alive;
    const bool started = m_runner.Start<int32_t>(
        [online, address, station]() -> int32_t {
            std::shared_ptr<CPlcLink> link = online->ConnectedLink();
            if (!link) return ModbusMessageOfLinkResult(3);
            return ForceControllerBit(
                [&link](const uint8_t* request, uint32_t length, uint8_t* reply, uint32_t replyLength) {
                    return int32_t(link->CommandSend(request, length, reply, replyLength));
                },
                station, address);
        },
        [this, alive](int32_t message) {
            if (!*alive) return;
            m_inFlight = false;
            if (message != 0 && m_hooks.showError) m_hooks.showError(message);
        },
        false);
    // The pending address is kept when the worker is taken, so the next tick tries the same force
    // again.
    if (!started) return false;
    m_pendingForce = -1;
    m_inFlight = true;
    return true;
}

void MonitorSession::TakeResult(uint64_t generation, const MonitorCycleResult& result) {
    // Cleared even for a late result; otherwise Tick would wait forever, neither starting a cycle
    // nor tearing down.
    m_inFlight = false;
    if (generation != m_generation || !m_online.monitoring.load()) return;
    if (result.Failed()) {
        // The editor stops first, so that the message is shown once and the
        // next tick tears the monitor down.
        m_online.monitoring = false;
        if (m_hooks.stopEditor) m_hooks.stopEditor();
        if (m_hooks.showError) m_hooks.showError(result.errorText);
        return;
    }
    if (m_hooks.deliver) m_hooks.deliver(result);
}

} // namespace qv

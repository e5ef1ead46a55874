#pragma once
// The main frame's run of the online monitor: the engine while monitoring
// is on, and the cycle that every monitor tick starts on the online worker.
// Never more than one cycle is in flight; its result comes back to the UI
// thread as an owned value; a result that arrives after monitoring stopped
// (or restarted) is dropped; the first failure stops monitoring and is
// shown once. The cycle takes the frame's link as it is when the cycle
// starts. Free of any window system: the frame hands in what it shows.
#include "monitor/CMonitorEngine.h"
#include "monitor/MonitorBitForce.h"
#include "monitor/MonitorCycle.h"
#include "monitor/MonitorImageStore.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace qv {

class OnlineState;
class RoadRunner;

class MonitorSession {
public:
    struct Hooks {
        // The active editor refills the engine with its visible devices.
        std::function<void()> refreshView;
        // A cycle's values and status, for the view and the status panes.
        std::function<void(const MonitorCycleResult&)> deliver;
        // The editor stops monitoring (its flag is already clear) and redraws.
        std::function<void()> stopEditor;
        // Shows a failure's message.
        std::function<void(int32_t textId)> showError;
    };

    MonitorSession(OnlineState& online, RoadRunner& runner, Hooks hooks);
    ~MonitorSession();
    MonitorSession(const MonitorSession&) = delete;
    MonitorSession& operator=(const MonitorSession&) = delete;

    // Creates the engine for a model and station; the caller has set the
    // monitoring flag.
    void Start(const MonitorModel& model, uint8_t station);
    // The monitor tick. With the flag clear the session tears down once no
    // cycle is in flight (true: torn down, the timer may stop); otherwise it
    // starts the next cycle unless one is in flight.
    bool Tick();
    // Shift+Enter on a monitored ladder view: the coil's state is inverted
    // by the next tick's job, before the next cycle.
    void QueueForce(int32_t coilAddress) { m_pendingForce = coilAddress; }
    // The device image of the latest cycle's values (readers on any thread);
    // null before the first cycle.
    std::shared_ptr<const SimDisplayImage> MonitorImage() const {
        return m_store ? m_store->Current() : nullptr;
    }
    // The engine while monitoring; null otherwise.
    CMonitorEngine* Engine() { return m_engine.get(); }
    bool CycleInFlight() const { return m_inFlight; }
    // The cycles started and their results taken (tests, bench).
    int64_t CyclesStarted() const { return m_started; }

private:
    void TakeResult(uint64_t generation, const MonitorCycleResult& result);
    bool StartForce();

    OnlineState& m_online;
    RoadRunner& m_runner;
    Hooks m_hooks;
    std::unique_ptr<CMonitorEngine> m_engine;
    MonitorCycleContext m_context;
    std::shared_ptr<MonitorImageStore> m_store;
    bool m_inFlight = false;
    // Bumped by every start and teardown: a result of an older run is late.
    uint64_t m_generation = 0;
    int64_t m_started = 0;
    int32_t m_pendingForce = -1;
    // Results may arrive after the session went: they find this cleared.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace qv

/*
 * Keeps one shared set of callbacks, which the setter replaces whole and the queries call afresh
 * each time, caching no result.
 */
#include "editors/ladder/LadderOnlineHooks.h"

namespace qv {

namespace {

LadderOnlineHooks& Hooks() {
    static LadderOnlineHooks hooks;
    return hooks;
}

} // namespace

void SetLadderOnlineHooks(LadderOnlineHooks hooks) {
    Hooks() = std::move(hooks);
}

const LadderOnlineHooks& LadderOnline() {
    return Hooks();
}

// Tests the hook first, since calling an empty std::function throws; without a hook the answer is
// false.
bool IsMonitoring() {
    return Hooks().isMonitoring && Hooks().isMonitoring();
}

bool IsSimulating() {
    return Hooks().isSimulating && Hooks().isSimulating();
}

const MonitorValueLists* ActiveMonitorLists() {
    return Hooks().activeMonitorLists ? Hooks().activeMonitorLists() : nullptr;
}

const SimulationImageReader* SimulationImage() {
    return Hooks().simulationImage ? Hooks().simulationImage() : nullptr;
}

} // namespace qv

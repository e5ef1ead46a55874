#pragma once
// One monitor cycle: the controller's run state, the status coils and
// registers, and every value the watch set asks for, read with the fewest
// frames (MonitorReadPlanner) and named as the editors look them up. It runs
// on the link worker and returns everything as an owned value; the first
// failed exchange ends it with the message to show.
#include "monitor/DeviceAddressMap.h"
#include "monitor/MonitorReadPlanner.h"
#include "monitor/MonitorValueRecord.h"
#include "monitor/MonitorWatchSet.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace qv {

// One exchange: a binary request with its CRC and the reply length
// expected; the link's result (0 success).
using MonitorExchange =
    std::function<int32_t(const uint8_t* request, uint32_t length, uint8_t* reply, uint32_t replyLength)>;

struct MonitorCycleResult {
    // The message of the first failed exchange (0: none); the cycle ended
    // there and values is incomplete.
    int32_t errorText = 0;
    std::vector<MonitorValueRecord> values;
    int32_t runState = -1; // 1 running, 0 stopped, -1 not known
    int32_t scanWord = 0;  // D8010
    int32_t plcStatus = 0; // 0 normal, 1 error, 2 warning
    int32_t diagnosticCode = 0;
    // Traffic of the cycle, both directions.
    int32_t frames = 0;
    int64_t bytes = 0;
    bool Failed() const { return errorText != 0; }
};

// The coil and register addresses the first pass reads: the status coils
// and registers, the plain devices, both words of 32-bit values, the bits
// of groups and the index registers of indexed operands; devices the model
// lacks are left out.
struct MonitorNeeds {
    std::vector<int32_t> coils;
    std::vector<int32_t> registers;
};
// What a cycle works with besides its watch set, made on the UI thread when
// monitoring starts: the model, its address space and the station.
struct MonitorCycleContext {
    MonitorModel model;
    ModelAddressSpace space;
    uint8_t station = 1;
};
MonitorCycleContext MakeMonitorCycleContext(const MonitorModel& model, uint8_t station);

MonitorNeeds CollectMonitorNeeds(const MonitorWatchSet& watch, const MonitorCycleContext& context);
// The windows of the first pass: the fewest that cover the needs.
std::vector<ReadWindow> PlanFirstPass(const MonitorNeeds& needs, const MonitorCycleContext& context);

// The status coils (M8000-M8007) and registers (D8004, D8005, D8010).
inline constexpr int32_t kStatusCoil = 3840;
inline constexpr int32_t kErrorCodeRegister = 25212;
inline constexpr int32_t kWarningCodeRegister = 25213;
inline constexpr int32_t kScanWordRegister = 25218;

// The cycle: the run-state request (0x6C FF 02), the first pass, a second
// pass for indexed targets the first did not cover, then the records.
MonitorCycleResult RunMonitorCycle(const MonitorWatchSet& watch, const MonitorCycleContext& context,
                                   const MonitorExchange& exchange);

} // namespace qv

#pragma once
// One monitored or simulated value under its monitor key, as the monitor
// engine, the simulator and the main frame send them to the active view.
#include <cstdint>
#include <string>
#include <string_view>

namespace qv {

struct MonitorValueRecord {
    char name[12] = {}; // the monitor key, NUL-terminated
    int32_t value = 0;
};

// A record for a key; a key of more than 11 bytes is cut to fit.
MonitorValueRecord MakeMonitorValueRecord(std::string_view key, int32_t value);
// The record's key, read up to its NUL or its twelfth byte.
std::string_view MonitorRecordName(const MonitorValueRecord& record);

} // namespace qv

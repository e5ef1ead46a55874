#pragma once
// One monitored or simulated value under its device name, as the monitor
// engine and the simulator send them to the ladder view.
#include <cstdint>
#include <cstring>
#include <string_view>

namespace qv {

struct MonitorValueRecord {
    char name[12] = {};
    int32_t value = 0;

    // The name up to its first zero byte (all 12 bytes when none).
    std::string_view Name() const { return {name, strnlen(name, sizeof name)}; }
};

} // namespace qv

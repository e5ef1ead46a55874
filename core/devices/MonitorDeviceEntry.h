#pragma once
// One read request of the monitor's device list.
#include <cstdint>
#include <string>

namespace qv {

struct MonitorDeviceEntry {
    std::string deviceText; // the first device to read
    int32_t bitWidth = 0;   // 0 bit device, 16 word, 32 double word
    int32_t itemCount = 0;  // items of that width from the device on
    bool operator==(const MonitorDeviceEntry&) const = default;
};

} // namespace qv

#pragma once
// A custom monitor list of the project: devices with two settings each.
#include <cstdint>
#include <string>
#include <vector>

namespace qv {

struct CustomMonitorItem {
    std::string device; // at most 99 characters in the file
    int32_t first = 0;
    int32_t second = 0;

    bool operator==(const CustomMonitorItem&) const = default;
};

struct CustomMonitorList {
    std::vector<CustomMonitorItem> items;

    bool operator==(const CustomMonitorList&) const = default;
};

} // namespace qv

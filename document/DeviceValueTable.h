#pragma once
// A device value table of the project: a device kind, a range of device
// numbers and the values stored for them.
#include <cstdint>
#include <string>
#include <vector>

namespace qv {

// The device kinds of a device value table.
namespace ValueTableKind {
enum : int32_t { D = 0, T = 1, C16 = 2, C32 = 3, M = 4, S = 5, W = 6 };
}

struct DeviceValueTable {
    std::string name; // at most 10 characters from the naming dialog
    int32_t kind = ValueTableKind::D;
    int32_t firstDevice = 0;
    int32_t lastDevice = 0;
    int32_t width = 0;  // 0 16-bit, 1 32-bit, -1 none
    int32_t format = 0; // 0 hexadecimal, 1 decimal, 2 floating point
    std::vector<int32_t> values;

    bool operator==(const DeviceValueTable&) const = default;
};

} // namespace qv

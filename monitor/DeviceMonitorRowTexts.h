#pragma once
// The texts a device monitor writes into columns 2 to 4 of its rows after a
// refresh or a change of format: bit patterns, contact states, set and
// current values, and register values in the chosen format.
#include "monitor/DeviceMonitorLayout.h"
#include "monitor/DeviceMonitorPoll.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

// Format list entries and radio choices.
namespace DeviceMonitorFormat {
enum : int32_t { Word16 = 0, Word32 = 1, Ascii = 2, Float = 3 };
}
namespace DeviceMonitorRadix {
enum : int32_t { Decimal = 0, Hexadecimal = 1 };
}

struct DeviceMonitorRowText {
    int32_t row = 0;
    // Columns 2, 3 and 4.
    std::array<std::string, 3> columns;
};

// The characters 0 and 1 of a byte or word, the highest bit first.
std::string DeviceMonitorBitText(uint32_t value, int32_t bits);
// A blank before every character, five before every fourth after the first.
std::string SpaceDeviceMonitorBits(std::string_view bits);

// The rows of the values' window.
std::vector<DeviceMonitorRowText> DeviceMonitorRowTexts(const DeviceMonitorBlock& block,
                                                        const DeviceMonitorValues& values, int32_t format,
                                                        int32_t radix);

} // namespace qv

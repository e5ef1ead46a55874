#pragma once
// The rows of a device monitor: which block of devices a started name shows,
// the label of every row, the row of a device and the device of a row, and
// the column headings of the block's letter.
#include "monitor/MonitorDeviceLimits.h"
#include "monitor/MonitorDeviceName.h"

#include <cstdint>
#include <string>
#include <vector>

namespace qv {

// The monitor's list has this many rows, most of them empty.
inline constexpr int32_t kDeviceMonitorRows = 40000;

// A run of devices shown from one row down: step devices per row (8 for X
// and Y, 10 for M and S, else 1), the labels first, first + step ...
struct DeviceMonitorSegment {
    int32_t first = 0;
    // The last device of the run (M1535 ends the run whose last label is
    // M1530).
    int32_t last = 0;
    int32_t step = 1;
    int32_t firstRow = 0;

    int32_t Rows() const { return (last - first) / step + 1; }
};

// What the columns 2 to 4 of the block's letter show.
enum class DeviceMonitorColumns : uint8_t { NewWindow, Octal, Decimal, Word, TimerCounter };

struct DeviceMonitorBlock {
    char letter = 0;
    std::vector<DeviceMonitorSegment> segments;

    bool Empty() const { return segments.empty(); }
    // Rows labelled, from row 0.
    int32_t RowCount() const;
    // The row's label; empty below the block.
    std::string Label(int32_t row) const;
    // The first device of the row, -1 below the block. V and Z: the row
    // itself (Z0, V0, Z1, V1 ...).
    int32_t DeviceOfRow(int32_t row) const;
    // The row showing the device, -1 when the block holds none.
    int32_t RowOfDevice(int32_t device) const;
    // The segment holding the device, null when none does.
    const DeviceMonitorSegment* SegmentOf(int32_t device) const;
};

// The block a started device shows (the letter and, for M, S and C, the
// number choose it).
DeviceMonitorBlock LayoutDeviceMonitorBlock(const MonitorDevice& device, const MonitorDeviceLimits& limits);
// The row of the started device itself.
int32_t DeviceMonitorSelectedRow(const DeviceMonitorBlock& block, const MonitorDevice& device);
DeviceMonitorColumns DeviceMonitorColumnsOf(char letter);

// Which controls apply to a letter: the format list for D, V, W and Z; the
// decimal and hexadecimal choice for C, D, T, V, W and Z, and for the word
// registers only while their format is 16 or 32 bits.
bool DeviceMonitorFormatEnabled(char letter);
bool DeviceMonitorRadixEnabled(char letter, int32_t format);

// The heading texts of the bit columns (not interface texts: the bits they
// name).
inline constexpr const char* kDeviceMonitorWordBits = "+F E D C  +B A 9 8  +7 6 5 4  +3 2 1 0";
inline constexpr const char* kDeviceMonitorOctalBits = "+7 6 5 4  +3 2 1 0";
inline constexpr const char* kDeviceMonitorDecimalBits = "+9 8 7 6  +5 4 3 2  +1 0";

} // namespace qv

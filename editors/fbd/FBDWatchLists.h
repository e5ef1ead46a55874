#pragma once
// The devices the monitor reads for an FBD program, rebuilt on every monitor
// tick from all its networks: the address list (devices, ";" before a timer
// or counter's current value, "#" before a 32-bit value) and the operand-text
// list (indexed or grouped word operands and constants the engine works out
// itself).
#include "core/devices/MonitorDeviceEntry.h"

#include <string>
#include <vector>

namespace qv {

class CFBDProgram;

struct FBDWatchLists {
    std::vector<std::string> addresses;
    std::vector<std::string> operandTexts;
};

// The device uses of networks first to last, in network and element order.
void CollectFBDMonitorDevices(CFBDProgram& program, std::vector<MonitorDeviceEntry>& uses, int32_t first,
                              int32_t last);
// The two lists of the uses, in their order; duplicates stay.
void BuildFBDWatchLists(const std::vector<MonitorDeviceEntry>& uses, FBDWatchLists& lists);
// Both lists from every network of the program.
FBDWatchLists FBDProgramWatchLists(CFBDProgram& program);

} // namespace qv

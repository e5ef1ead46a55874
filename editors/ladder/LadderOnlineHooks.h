#pragma once
// What the ladder cells need of the main frame while the controller is
// monitored or the simulator runs: the two online flags, the value lists of
// the active ladder view and the simulation memory image. The frame installs
// the hooks at start-up (tests install their own); without them nothing is
// monitored or simulated and no value is found.
#include "editors/ladder/MonitorValueLists.h"

#include <cstdint>
#include <functional>
#include <string>

namespace qv {

// The simulation memory image as the ladder cells read it.
class SimulationImageReader {
public:
    virtual ~SimulationImageReader() = default;
    // The current value of a device: a device letter and its number in mode
    // 0 (a bit), 16 (a 16-bit word) or 32 (a 32-bit value), or in mode 1 a
    // bit group text such as K4M0 with the number added to its first device.
    // False when the device lies outside the simulated devices.
    virtual bool GetSimDeviceValue(const std::string& device, int32_t number, int32_t& value,
                                   int32_t mode) const = 0;
    // The state of bit device X, Y, M, S, T or C at the previous scan; false
    // outside the simulated range.
    virtual bool GetPreviousScanBit(char letter, int32_t number, int32_t& value) const = 0;
};

struct LadderOnlineHooks {
    std::function<bool()> isMonitoring;
    std::function<bool()> isSimulating;
    // The lists of the active ladder view (the block view of an active SFC
    // frame); null without one. Values always come from there, also when
    // another view paints or prints.
    std::function<const MonitorValueLists*()> activeMonitorLists;
    // The simulation image; null while there is none.
    std::function<const SimulationImageReader*()> simulationImage;
};

void SetLadderOnlineHooks(LadderOnlineHooks hooks);
const LadderOnlineHooks& LadderOnline();

// The main frame's monitoring and simulation flags (also read by the SFC
// chart painter).
bool IsMonitoring();
bool IsSimulating();
const MonitorValueLists* ActiveMonitorLists();
const SimulationImageReader* SimulationImage();

} // namespace qv

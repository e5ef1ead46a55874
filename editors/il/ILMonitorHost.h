#pragma once
// What the IL value display needs of the main frame beyond the editor host:
// the hexadecimal display flag, the monitor engine's two watch lists, the
// simulated device image and the monitoring flag. The view's features
// implement it over the editor host.
#include <string>
#include <vector>

namespace qv {

class SimulationImageReader;

class ILMonitorHost {
public:
    virtual ~ILMonitorHost() = default;

    // The main frame's hexadecimal display of monitored integers.
    virtual bool HexDisplay() { return false; }
    // The monitor engine's lists: plain watch texts and index registers, and
    // the indexed operands (and bit groups). Ignored while there is no engine.
    virtual void SetWatchList(std::vector<std::string> texts) = 0;
    virtual void SetWatchTexts(std::vector<std::string> texts) = 0;
    // The simulator's device image; null while none runs.
    virtual const SimulationImageReader* SimulationImage() { return nullptr; }

    // Clears (or sets) the main frame's monitoring flag; the frame stops the
    // engine when it finds the flag cleared.
    virtual void SetMonitoring(bool on) = 0;
};

} // namespace qv

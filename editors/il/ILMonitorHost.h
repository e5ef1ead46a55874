#pragma once
// What the IL value display and its monitor toggle need of the main frame
// beyond the editor host: the hexadecimal display flag, the monitor engine's
// two watch lists, the simulated device image, the monitoring flag and the
// engine start, and for the toggle the link, the document (password level,
// password-entered flag) and the password dialog. The Qt view implements it.
#include <cstdint>
#include <string>
#include <vector>

namespace qv {

class OnlineState;
class ProjectDocument;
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

    // Sets or clears the main frame's monitoring flag; the frame stops the
    // engine when it finds the flag cleared.
    virtual void SetMonitoring(bool on) = 0;
    // The main frame creates the monitor engine and starts its timer.
    virtual void StartMonitor() = 0;

    // For the monitor toggle.
    virtual OnlineState& Online() = 0;
    virtual ProjectDocument& Document() = 0;
    // The model code of the open project.
    virtual int32_t ProjectModelCode() = 0;
    // The controller password dialog: true with the typed text after OK.
    virtual bool AskPassword(std::string& password) = 0;
};

} // namespace qv

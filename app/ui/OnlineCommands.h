#pragma once
// The controller menu's commands (connect, read, write, run, stop, clock,
// cartridge, memory map ...) and the one worker they share. The main window
// owns one instance. Each feature registers its commands from its own file
// (OnlineCommandFeatures.h) and runs its exchanges with the controller
// through Runner(), so that one exchange runs at a time and no window waits
// on the line: results come back to the UI thread as posted values.
#include "link/NetModuleSearch.h"
#include "link/RoadRunner.h"
#include "platform/SerialPorts.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QWidget;

namespace qv {

class CMainFrame;
class CommandMap;
class MainFrame;
class OnlineState;
struct OnlineTransferState;

class OnlineCommands {
public:
    OnlineCommands(CMainFrame& window, MainFrame& frame);
    ~OnlineCommands();
    OnlineCommands(const OnlineCommands&) = delete;
    OnlineCommands& operator=(const OnlineCommands&) = delete;

    // Adds every feature's commands and enable rules to map (the main
    // frame's level, after the frame's own entries, which they replace).
    void Register(CommandMap& map);

    CMainFrame& Window() { return m_window; }
    MainFrame& Frame() { return m_frame; }
    OnlineState& Online();
    // The parent of the online dialogs.
    QWidget* DialogParent();
    // The worker of every exchange with the controller.
    RoadRunner& Runner() { return m_runner; }
    // An exchange runs on the worker: the online commands wait for it.
    bool Busy() const { return m_runner.Running(); }
    // The serial ports present now: the system's (sysfs) unless a test set
    // a source of its own.
    std::vector<SerialPortInfo> Ports() const { return m_ports ? m_ports() : PresentSerialPorts(); }
    void SetPortSource(std::function<std::vector<SerialPortInfo>()> source) { m_ports = std::move(source); }
    // Where the connect dialog's network module search sends its queries
    // (the local network's broadcast unless a test set its own).
    const ModuleSearchTargets& ModuleTargets() const { return m_moduleTargets; }
    void SetModuleTargets(const ModuleSearchTargets& targets) { m_moduleTargets = targets; }
    // What the transfer and password commands keep between commands.
    OnlineTransferState& TransferState() { return *m_transferState; }

private:
    CMainFrame& m_window;
    MainFrame& m_frame;
    std::unique_ptr<OnlineTransferState> m_transferState;
    RoadRunner m_runner;
    std::function<std::vector<SerialPortInfo>()> m_ports;
    ModuleSearchTargets m_moduleTargets;
};

} // namespace qv

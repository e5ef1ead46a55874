#pragma once
// The main window's side of the graph monitor: command 32978 (enabled while
// a controller is connected or the simulator runs) opens the window modally
// on a copy of the channels and settings the frame keeps for the life of
// the program (no file stores them); the window's OK hands them back.
#include "monitor/GraphMonitorSettings.h"

#include <cstdint>

class QWidget;

namespace qv {

class CommandMap;
class MonitorWindowHost;

inline constexpr uint32_t kGraphMonitorCommand = 32978;

class MainFrameGraphMonitor {
public:
    MainFrameGraphMonitor(MonitorWindowHost& host, QWidget* parent);

    void Register(CommandMap& map);
    void OpenGraphMonitor();
    const GraphMonitorSettings& Stored() const { return m_stored; }

private:
    MonitorWindowHost& m_host;
    QWidget* m_parent;
    GraphMonitorSettings m_stored;
};

} // namespace qv

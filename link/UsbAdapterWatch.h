#pragma once
// Keeps the link consistent with the hardware when a USB serial adapter is
// unplugged: the serial ports are rescanned every second (the system's port
// tree, or a tree that tests build), and when one of the watched adapters
// has gone and the link's own port is no longer present, the connection is
// torn down as a disconnect would.
//
// Threads: the UI thread; the timer only schedules the scan. The link is
// never dropped under a running exchange: a removal seen while the worker
// is busy is acted on at the first tick after it ends.
#include "link/ConnectSettings.h"
#include "link/OnlineState.h"
#include "platform/SerialPorts.h"
#include "platform/Timers.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace qv {

inline constexpr int32_t kMsgPlcVersionLabel = 62770; // "PLC版本:"
inline constexpr int32_t kMsgNoController = 62908;
// The status panes the teardown writes.
inline constexpr int32_t kPaneConnection = 2;
inline constexpr int32_t kPaneModel = 4;
inline constexpr int32_t kPaneVersion = 7;

// What the teardown needs of the main frame.
class PortRemovalHost {
public:
    virtual ~PortRemovalHost() = default;
    // An exchange with the controller runs on the worker.
    virtual bool Busy() = 0;
    // Stops the monitor when it runs, and waits for it.
    virtual void StopMonitoring() = 0;
    // Stops the connection's 15-second line timer.
    virtual void KillConnectTimer() = 0;
    virtual void SetStatusPaneText(int32_t pane, const std::string& text) = 0;
};

// The adapters watched: vendor 067B or 256A, product 0002.
bool IsWatchedAdapter(const SerialPortInfo& port);

// When there is a link and its port is not among the present ports (the
// ports under ttyRoot, CPlcLink::ListComPorts): monitoring stops, the line
// timer stops, the link is closed and deleted, the connected and TCP/IP
// flags are cleared and the status bar shows the disconnected texts. True
// when it tore the link down.
bool DropLinkOfRemovedPort(OnlineState& online, PortRemovalHost& host, const std::string& ttyRoot);

// When the line broke under the link (a cable pulled during a write or the
// monitor: the exchange said "Communication error!"), the connection is torn
// down the same way, so that the status bar no longer shows a controller
// and the next command says it is not connected instead of asking over a
// dead line. UI thread, while no exchange runs. True when it tore the link
// down.
bool DropLostLink(OnlineState& online, PortRemovalHost& host);

class UsbAdapterWatch {
public:
    static constexpr uint32_t kScanTimerId = 1;
    static constexpr uint32_t kScanPeriodMs = 1000;

    UsbAdapterWatch(OnlineState& online, PortRemovalHost& host, std::string ttyRoot = kSysfsTtyRoot);
    ~UsbAdapterWatch();
    UsbAdapterWatch(const UsbAdapterWatch&) = delete;
    UsbAdapterWatch& operator=(const UsbAdapterWatch&) = delete;

    // Takes the adapters present now as the starting point and starts the
    // scan timer.
    void Start();
    void Stop();
    // One tick of the timer: a scan, then the teardown check when a watched
    // adapter has gone (now or at an earlier tick while the worker was
    // busy). True when the link was torn down.
    bool Tick();
    // Rescans the ports; true when a watched adapter present at the last
    // scan is gone.
    bool Scan();
    // A removal is waiting for the worker to end.
    bool Pending() const { return m_pending; }

private:
    OnlineState& m_online;
    PortRemovalHost& m_host;
    std::string m_root;
    std::unique_ptr<Timers> m_timers;
    // The kernel names of the watched adapters at the last scan.
    std::vector<std::string> m_watched;
    bool m_pending = false;
};

} // namespace qv

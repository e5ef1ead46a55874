/*
 * Notices when a watched serial adapter disappears and takes the connection down if the link's own
 * port went with it. The timer drives Tick, which compares port names through Scan and remembers a
 * removal until the host is no longer busy. DropLostLink reaches the same teardown from the link's
 * own lost state and is not part of the timer's path.
 */
#include "link/UsbAdapterWatch.h"

#include "core/services/ResourceStrings.h"
#include "link/StatusPaneTexts.h"

#include <algorithm>

namespace qv {

namespace {

std::vector<std::string> WatchedAdapters(const std::string& root) {
    std::vector<std::string> names;
    for (const SerialPortInfo& port : PresentSerialPorts(root))
        if (IsWatchedAdapter(port)) names.push_back(port.name);
    return names;
}

} // namespace

bool IsWatchedAdapter(const SerialPortInfo& port) {
    return (port.vendorId == 0x067B || port.vendorId == 0x256A) && port.productId == 0x0002;
}

// Monitoring and the line timer stop, the link goes and the status bar
// shows the disconnected texts.
static void TearDownLink(OnlineState& online, PortRemovalHost& host, CPlcLink& link) {
    // Monitoring ends first, while the link is still open, because StopMonitoring waits for the
    // monitor to finish.
    if (online.monitoring) host.StopMonitoring();
    host.KillConnectTimer();
    // A worker still using the link (a connect, a format search) keeps it
    // until it ends; the closed port makes its exchanges fail at once.
    link.Close();
    online.DropLink();
    online.tcpIpConnected = false;
    host.SetStatusPaneText(kPaneConnection, ResourceString(kMsgDisconnected));
    host.SetStatusPaneText(kPaneVersion, ResourceString(kMsgPlcVersionLabel));
    host.SetStatusPaneText(kPaneModel, ResourceString(kMsgNoController));
    host.SetStatusPaneText(kPlcStatePane, ResourceString(kMsgPlcStateLabel));
    host.SetStatusPaneText(kScanTimePane, ResourceString(kMsgScanTimeLabel));
}

bool DropLinkOfRemovedPort(OnlineState& online, PortRemovalHost& host, const std::string& ttyRoot) {
    // This local share keeps the link alive while TearDownLink works on a reference to it.
    const std::shared_ptr<CPlcLink> link = online.Link();
    if (!link || link->ListComPorts(ttyRoot) != 0) return false;
    TearDownLink(online, host, *link);
    return true;
}

bool DropLostLink(OnlineState& online, PortRemovalHost& host) {
    const std::shared_ptr<CPlcLink> link = online.Link();
    if (!link || !link->IsLost()) return false;
    TearDownLink(online, host, *link);
    return true;
}

UsbAdapterWatch::UsbAdapterWatch(OnlineState& online, PortRemovalHost& host, std::string ttyRoot)
    : m_online(online), m_host(host), m_root(std::move(ttyRoot)) {}

UsbAdapterWatch::~UsbAdapterWatch() = default;

void UsbAdapterWatch::Start() {
    m_watched = WatchedAdapters(m_root);
    // A fresh start forgets a removal still waiting from an earlier run, as the list just taken is
    // the new baseline.
    m_pending = false;
    if (!m_timers) m_timers = MakeTimers([this](uint32_t) { Tick(); });
    m_timers->SetTimer(kScanTimerId, kScanPeriodMs);
}

void UsbAdapterWatch::Stop() {
    if (m_timers) m_timers->KillTimer(kScanTimerId);
}

// Reports a removal once, because the new list replaces the old: from ttyUSB0 and ttyUSB1 to
// ttyUSB1 alone gives true, the next scan false. A newly plugged adapter gives false but is
// watched from then on.
bool UsbAdapterWatch::Scan() {
    std::vector<std::string> now = WatchedAdapters(m_root);
    const bool gone = std::any_of(m_watched.begin(), m_watched.end(), [&](const std::string& name) {
        return std::find(now.begin(), now.end(), name) == now.end();
    });
    m_watched = std::move(now);
    return gone;
}

bool UsbAdapterWatch::Tick() {
    // Scan will not report the same removal again, so the flag carries it over busy ticks.
    if (Scan()) m_pending = true;
    if (!m_pending || m_host.Busy()) return false;
    // Cleared whatever the port check finds: if another adapter was pulled and the link's port is
    // still present, the removal is settled without a teardown.
    m_pending = false;
    return DropLinkOfRemovedPort(m_online, m_host, m_root);
}

} // namespace qv

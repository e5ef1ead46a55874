#pragma once
// The main frame's online state as one plain object: the link to the
// controller, its station, whether a controller is connected, the settings
// that steer the link (ASCII form and model family), and the main frame's
// simulation, monitoring and in-step flags. The Qt main frame owns the one
// instance; logic is handed a reference.
//
// Threads: the UI thread, the connect dialog's worker and the online worker
// all reach the link, and the values are read by workers while the UI thread
// sets them, so they are atomics. The state owns the link; anyone who uses it
// takes a shared handle (under the state's mutex) and keeps it for the whole
// exchange, so a link dropped or replaced meanwhile (an adapter unplugged, a
// new connection) lives on until its last user lets go.
#include "link/CPlcLink.h"
#include "link/LinkSettings.h"
#include "link/StationIdentifications.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>

namespace qv {

class OnlineState {
public:
    OnlineState();
    ~OnlineState();
    OnlineState(const OnlineState&) = delete;
    OnlineState& operator=(const OnlineState&) = delete;

    LinkSettings settings;
    std::atomic<uint8_t> station{1};
    std::atomic<bool> connected{false};
    std::atomic<bool> simulating{false};
    std::atomic<bool> monitoring{false};
    // The project in memory matches the controller (set by the Write road,
    // cleared by any change of the project).
    std::atomic<bool> inStep{false};
    // A modem line is up: set by the modem dialog once the modem reported
    // CONNECT, cleared when the line is hung up or its loop test fails.
    std::atomic<bool> modemConnected{false};
    // The connection runs over TCP/IP (a network module), not a serial port.
    std::atomic<bool> tcpIpConnected{false};
    // The simulated controller is in RUN (the Run and Stop commands while
    // the simulator is on).
    std::atomic<bool> simulatedRun{false};
    // The identification values of the controller and those left for the
    // next program write: set by a connect on the connect dialog's worker
    // while that modal dialog keeps the UI thread from them, otherwise used
    // on the UI thread only.
    StationIdentifications identifications;

    // The link, null until the connect dialog (or a module search, the modem
    // dialog) creates it; bound to settings above. Any thread.
    std::shared_ptr<CPlcLink> Link() const;
    // The link, created first when there is none.
    std::shared_ptr<CPlcLink> EnsureLink();
    // Puts a link made elsewhere in place of the present one (a link of a
    // derived kind, as the tests' recording links).
    void SetLink(std::shared_ptr<CPlcLink> link);
    // Lets go of the link and clears the connected flag; a user still
    // holding it keeps it until it is done.
    void DropLink();
    // A link exists and the connected flag is set.
    bool IsConnected() const { return Link() != nullptr && connected.load(); }
    // The link when connected, else null: the one test every online
    // operation makes before it builds a frame.
    std::shared_ptr<CPlcLink> ConnectedLink() const;

    void SetAsciiMode(bool on) { settings.asciiMode = on ? 1 : 0; }
    bool AsciiMode() const { return settings.asciiMode.load() != 0; }
    void SetModelFamily(int32_t family) { settings.modelFamily = family; }
    int32_t ModelFamily() const { return settings.modelFamily.load(); }

private:
    mutable std::mutex m_linkMutex;
    std::shared_ptr<CPlcLink> m_link;
};

} // namespace qv

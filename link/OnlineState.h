#pragma once
// The main frame's online state as one plain object: the link to the
// controller, its station, whether a controller is connected, the settings
// that steer the link (ASCII form and model family), and the main frame's
// simulation, monitoring and in-step flags. The Qt main frame owns the one
// instance; logic is handed a reference.
//
// Threads: the UI thread creates and drops the link and sets the values;
// workers (transfers, the monitor) read them, so they are atomics. The link
// object itself is replaced only while no worker uses it (the Read and Write
// commands are refused while monitoring runs).
#include "link/CPlcLink.h"
#include "link/LinkSettings.h"
#include "link/StationIdentifications.h"

#include <atomic>
#include <cstdint>
#include <memory>

namespace qv {

class OnlineState {
public:
    OnlineState();
    ~OnlineState();
    OnlineState(const OnlineState&) = delete;
    OnlineState& operator=(const OnlineState&) = delete;

    // The link, null until the connect dialog (or a module search, the modem
    // dialog) creates it; bound to settings below.
    std::unique_ptr<CPlcLink> link;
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
    // next program write (UI thread only).
    StationIdentifications identifications;

    // Creates the link when there is none, bound to settings.
    CPlcLink& EnsureLink();
    // Deletes the link and clears the connected flag.
    void DropLink();
    // A link exists and the connected flag is set.
    bool IsConnected() const { return link != nullptr && connected.load(); }
    // The link when connected, else null: the one test every online
    // operation makes before it builds a frame.
    CPlcLink* ConnectedLink() const { return IsConnected() ? link.get() : nullptr; }

    void SetAsciiMode(bool on) { settings.asciiMode = on ? 1 : 0; }
    bool AsciiMode() const { return settings.asciiMode.load() != 0; }
    void SetModelFamily(int32_t family) { settings.modelFamily = family; }
    int32_t ModelFamily() const { return settings.modelFamily.load(); }
};

} // namespace qv

#pragma once
// The main frame's side of the modem line and of unplugged USB adapters:
// the hang-up asked for when a connection ends or the frame closes, and the
// watch that tears the connection down when the link's adapter is removed.
// RegisterModemCommands (OnlineCommandFeatures.h) starts the watch.
#include <functional>

namespace qv {

class OnlineCommands;

// CMainFrame::HangUpModem: with a modem line up, asks whether to hang up
// and sends the hang-up sequence on the worker (the port reopened at the
// saved settings when no controller is connected); then runs done on the UI
// thread. Without a line, done runs at once. False, with nothing done,
// while another exchange runs.
bool HangUpModem(OnlineCommands& commands, std::function<void()> done = {});

// How the watch stops the connection's 15-second line timer when it tears
// the connection down (the connect command installs it).
void SetConnectTimerStop(OnlineCommands& commands, std::function<void()> stop);

// One tick of the adapter watch now, as its one-second timer would run it
// (tests of the frame).
bool ScanUsbAdapters(OnlineCommands& commands);

} // namespace qv

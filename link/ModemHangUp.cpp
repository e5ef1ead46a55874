/*
 * Ends a modem connection after asking the user, and translates saved setting indexes into a
 * serial format. HangUpModem settles the port name, makes sure a link exists, asks, reopens the
 * port if no controller is connected, and then has HangUpModemLine send the sequence.
 */
#include "link/ModemHangUp.h"

#include "core/services/ResourceStrings.h"
#include "link/ClearPlcCommand.h"
#include "platform/UiServices.h"
#include "platform/UiThreadCall.h"

namespace qv {

uint32_t SavedBaudRate(int32_t index) {
    switch (index) {
    case 0:
        return 9600;
    case 2:
        return 38400;
    case 3:
        return 57600;
    case 4:
        return 115200;
    default:
        return 19200;
    }
}

uint8_t SavedDataBits(int32_t index) {
    return index == 0 ? 7 : 8;
}

uint8_t SavedParityCode(int32_t index) {
    switch (index) {
    case 0:
        return 2;
    case 1:
        return 1;
    default:
        return 0;
    }
}

float SavedStopBits(int32_t index) {
    return index == 0 ? 1.0f : 2.0f;
}

std::string ModemReopenPort(const OnlineState& online, const PzSettings& saved) {
    // rfind with position 0 matches only at the start, so this tests for a leading "/".
    if (const std::shared_ptr<CPlcLink> link = online.Link(); link && link->PortName().rfind('/', 0) == 0)
        return link->PortName();
    return SavedPortName(saved.comPort);
}

bool AskOnUiThread(int32_t message) {
    // Written by the lambda through a reference, so the call must have run it before returning. It
    // counts as No until then.
    int answer = MsgBox::IdNo;
    CallOnUiThread(
        [&] { answer = Ui().MessageBox(ResourceString(message), {}, MsgBox::YesNo | MsgBox::IconQuestion); });
    return answer == MsgBox::IdYes;
}

bool HangUpModem(OnlineState& online, const PzSettings& saved, const ModemAsk& ask, const ModemPause& pause) {
    if (!online.modemConnected) return false;
    // Taken before the link is made: a new link knows no port yet.
    const std::string port = ModemReopenPort(online, saved);
    const std::shared_ptr<CPlcLink> held = online.EnsureLink();
    CPlcLink& link = *held;
    if (!ask(kMsgModemHangUpAsk)) return false;
    // With a controller connected the port is already in use by the link, and the sequence goes
    // out on it as it is.
    if (!online.connected) {
        if (link.InitComm(port, SavedBaudRate(saved.baudIndex), SavedDataBits(saved.dataBitsIndex),
                          SavedParityCode(saved.parityIndex), SavedStopBits(saved.stopBitsIndex),
                          kModemPortTimeoutMs, kModemPortQueue, kModemPortQueue) == 0)
            return false;
        // Recorded only after a successful open, so that ModemReopenPort can find this port later.
        link.SetPortName(port);
    }
    HangUpModemLine(link, pause);
    online.modemConnected = false;
    return true;
}

} // namespace qv

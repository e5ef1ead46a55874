#pragma once
// The main frame's hang-up of a modem line, asked for when a connection is
// ended and when the main frame closes: the user is asked, the serial port
// is reopened when no controller is connected, and the modem's escape and
// hang-up sequence is sent.
#include "core/services/PzSettings.h"
#include "link/ModemLine.h"
#include "link/OnlineState.h"

#include <cstdint>
#include <functional>
#include <string>

namespace qv {

// The serial format of the saved link settings (the indexes of PZ.DAT).
// baud: 0 9600, 1 19200, 2 38400, 3 57600, 4 115200, other 19200. data bits:
// 0 seven, other eight. parity code: 0 (even) 2, 1 (odd) 1, other 0 (none).
// stop bits: 0 one, other two.
uint32_t SavedBaudRate(int32_t index);
uint8_t SavedDataBits(int32_t index);
uint8_t SavedParityCode(int32_t index);
float SavedStopBits(int32_t index);

// The port the hang-up reopens: the port the link was last opened on when
// it is a device path ("/dev/ttyUSB0"), which no saved index can name;
// otherwise the COM name of the saved port index (SavedPortName: empty for
// an index outside 0-31).
std::string ModemReopenPort(const OnlineState& online, const PzSettings& saved);

// Asks a Yes/No question by message number: true for Yes.
using ModemAsk = std::function<bool(int32_t message)>;
// The question through Ui(), on the UI thread (also from a worker).
bool AskOnUiThread(int32_t message);

// Nothing happens unless a modem line is up. The link is made when there is
// none. Message 62868 asks whether to hang up; No leaves the line up. With no
// controller connected the port is reopened at the saved settings; when that
// fails the line stays up (the next disconnect asks again). Then the escape
// and hang-up sequence goes out and the modem-connected flag is cleared.
// Result: true when the sequence was sent.
bool HangUpModem(OnlineState& online, const PzSettings& saved, const ModemAsk& ask = AskOnUiThread,
                 const ModemPause& pause = ModemSleep);

} // namespace qv

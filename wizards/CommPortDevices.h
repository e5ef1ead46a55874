#pragma once
// The special devices of the controller's three communication ports that
// the RS and MBUS networks use, and the protocol page's settings that choose
// them.
#include "wizards/CommFormatWord.h"

#include <cstdint>
#include <string>

namespace qv::wizards {

struct CommPortDevices {
    const char* formatRegister;
    const char* timeoutRegister;
    const char* startCharacterRegister;
    const char* endCharacterRegister;
    const char* sendRequestFlag;
    const char* receiveCompleteFlag;
    const char* receiveTimeoutFlag;
};

// Port 0 the RS485 port, 1 expansion card 1, 2 expansion card 2; any other
// index is taken as port 0.
const CommPortDevices& PortDevices(int32_t portIndex);

// The values of the communication protocol page: the enable condition and
// the serial settings of one port.
struct ProtocolSettings {
    std::string enableStatement = "LD X0";
    int32_t portIndex = 0;
    // Index in the page's baud list: 6 is 19200 in the long list of families 0
    // to 2 (2 in the short list of families 3 to 5).
    int32_t baudIndex = 6;
    bool eightDataBits = true;
    CommParity parity = CommParity::None;
    bool twoStopBits = true;
    // 8-bit mode sets M8161, 16-bit mode resets it.
    bool sixteenBitMode = false;
    // Receive time-out in units of 10 ms, 5 to 255.
    int32_t timeout = 5;
    bool resetReceiveComplete = false;
    bool resetReceiveTimeout = false;
};

// The protocol page's settings as a format word's fields.
CommFormat FormatOf(const ProtocolSettings& settings);

} // namespace qv::wizards

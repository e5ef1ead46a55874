#pragma once
// Talking to a telephone modem on the link's serial port: the AT commands of
// the modem dialog (reset and initialise, dial, hang up) and the reading of
// the modem's answers, over the link's raw operations. No framed request is
// sent here. Every operation is bounded: writes by their time-outs, reads
// take only the bytes already waiting, and the pauses go through a pause
// function that tests replace.
//
// Threads: these run on a worker; the dialog's timers only schedule them.
#include "link/CPlcLink.h"
#include "link/OnlineState.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace qv {

inline constexpr int32_t kMsgModemNoAnswer = 62864;   // the modem does not answer
inline constexpr int32_t kMsgModemDialFailed = 62865; // no CONNECT within the wait time
inline constexpr int32_t kMsgModemDialling = 62866;
inline constexpr int32_t kMsgModemConnected = 62867;
inline constexpr int32_t kMsgModemHangUpAsk = 62868;
inline constexpr int32_t kMsgModemHelp = 62869;
inline constexpr int32_t kMsgModemNotConnected = 62870;
inline constexpr int32_t kMsgModemReady = 62871;
inline constexpr int32_t kMsgCannotOpenPort = 61503; // "无法打开串口!"

// Time-out of each byte or text write to the modem.
inline constexpr uint32_t kModemWriteTimeoutMs = 800;
// The pauses of the sequences.
inline constexpr uint32_t kModemResetPauseMs = 300;
inline constexpr uint32_t kModemInitPauseMs = 400;
inline constexpr uint32_t kModemHangUpPauseMs = 200;
// An answer is read into a buffer of this size; more bytes waiting than this
// are discarded unread.
inline constexpr size_t kModemAnswerBuffer = 1000;
// The longest read of the bytes waiting from the modem.
inline constexpr uint32_t kModemProbeReadMs = 50;
// The reply time-out the port is opened with, and its (unused) queue sizes.
inline constexpr uint32_t kModemPortTimeoutMs = 8000;
inline constexpr uint32_t kModemPortQueue = 2048;

inline constexpr const char* kModemDefaultInit = "AT&D0&S0S0=1&R1&W0\r\n";

// Waits ms milliseconds; tests give one that records the wait.
using ModemPause = std::function<void(uint32_t ms)>;
// The real pause: the calling thread sleeps.
void ModemSleep(uint32_t ms);

// The serial format the modem dialog opens its port at (the connect dialog's
// choices). parity: 0 none, 1 odd, 2 even; stopBits: 1 or 2.
struct ModemPortSettings {
    std::string portName;
    uint32_t baud = 19200;
    uint8_t dataBits = 8;
    uint8_t parity = 0;
    int32_t stopBits = 2;
};

// The answer text in a buffer of received bytes: from the first byte in
// 0x21..0x7F (blanks, control characters and bytes of 0x80 and above are
// skipped; at most the first size - 1 bytes are looked at) up to the first
// zero byte or the end of the buffer.
std::string ModemAnswerText(const uint8_t* buffer, size_t size);
// Reads the modem's answer: the bytes waiting on the port, in one read of at
// most kModemProbeReadMs (none: empty; more than kModemAnswerBuffer: the
// receive buffer is discarded and the answer is empty), as ModemAnswerText
// finds it.
std::string ReadModemAnswer(CPlcLink& link);

// The init string as it is sent: with "\r\n" appended unless it holds one.
std::string ModemInitCommand(const std::string& initString);
// The dial command: "ATDT", the number, ",,," and the extension when there
// is one, then CR LF.
std::string ModemDialCommand(const std::string& phone, const std::string& extension);

// Opens the modem dialog's port: nothing is done while a controller is
// connected (true). Otherwise the link is made when there is none (an
// existing one is closed first unless a modem line is up) and opened at the
// settings; the link then keeps the port's name for the reopen after a
// hang-up and for the check of removed adapters. False when the port could
// not be opened.
bool OpenModemPort(OnlineState& online, const ModemPortSettings& settings);

// Resets and initialises the modem: "ATZ0", a pause, the receive buffer
// discarded, the init command, a pause, then the answer is read. Result:
// kMsgModemReady when the answer holds "OK", kMsgModemNoAnswer otherwise;
// 0 when cancel was set between two steps (nothing more is sent).
int32_t InitialiseModem(CPlcLink& link, const std::string& initString, const ModemPause& pause,
                        const std::atomic<bool>* cancel = nullptr);
// Writes the dial command as a text. Result: as the link's Write.
int32_t DialModem(CPlcLink& link, const std::string& phone, const std::string& extension);
// The escape and hang-up sequence: "+" three times, a pause, "ATH0\r\n", a
// pause. The results of the writes are not checked (a modem that is gone
// is hung up as far as we can tell).
void HangUpModemLine(CPlcLink& link, const ModemPause& pause);

// The answers gathered while waiting for the modem to connect.
class ModemDialWait {
public:
    // A new dial: the response so far is forgotten.
    void Begin() { m_response.clear(); }
    // Adds an answer; true once the response holds "CONNECT" (which may
    // arrive in pieces over several answers).
    bool Append(const std::string& answer);
    bool Connected() const;
    const std::string& Response() const { return m_response; }

private:
    std::string m_response;
};

} // namespace qv

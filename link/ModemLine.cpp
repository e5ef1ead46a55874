/*
 * Drives a telephone modem with AT commands over the link's raw reads and writes. OpenModemPort
 * prepares the port, InitialiseModem resets and sets up the modem, DialModem sends the number, and
 * HangUpModemLine ends the call. Answers are cleaned up by ReadModemAnswer, and ModemDialWait
 * gathers answer pieces until they contain the connect word.
 */
#include "link/ModemLine.h"

#include <array>
#include <chrono>
#include <thread>

namespace qv {

namespace {

bool ModemLineCancelled(const std::atomic<bool>* cancel) {
    return cancel && cancel->load();
}

void WriteBytes(CPlcLink& link, const std::string& bytes) {
    link.Write(bytes.data(), bytes.size(), nullptr, nullptr, kModemWriteTimeoutMs);
}

} // namespace

void ModemSleep(uint32_t ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

std::string ModemAnswerText(const uint8_t* buffer, size_t size) {
    if (!buffer || size == 0) return {};
    size_t start = 0;
    bool found = false;
    for (; start + 1 < size; ++start) {
        // Compared as signed: bytes of 0x80 and above are negative, so the
        // range 0x21..0x7F is every byte from 0x21 up.
        if (static_cast<int8_t>(buffer[start]) >= 0x21) {
            found = true;
            break;
        }
    }
    if (!found) return {};
    size_t end = start;
    while (end < size && buffer[end] != 0)
        ++end;
    return std::string(reinterpret_cast<const char*>(buffer + start), end - start);
}

std::string ReadModemAnswer(CPlcLink& link) {
    const int32_t waiting = link.GetWaitingCount();
    if (waiting <= 0) return {};
    // Checked before the read, because waiting is also the number of bytes requested into the
    // fixed buffer.
    if (waiting > int32_t(kModemAnswerBuffer)) {
        link.clear();
        return {};
    }
    // Zero-filled, so the text ends behind the received bytes even though the whole buffer is
    // searched.
    std::array<uint8_t, kModemAnswerBuffer> buffer{};
    // The bytes are there already: one short read takes them, and a port
    // that went meanwhile holds the worker no longer than that.
    link.Read(buffer.data(), size_t(waiting), nullptr, nullptr, kModemProbeReadMs);
    return ModemAnswerText(buffer.data(), buffer.size());
}

std::string ModemInitCommand(const std::string& initString) {
    if (initString.find("\r\n") != std::string::npos) return initString;
    return initString + "\r\n";
}

std::string ModemDialCommand(const std::string& phone, const std::string& extension) {
    // Number 123 with extension 45 gives "ATDT123,,,45" and CR LF.
    std::string command = "ATDT" + phone;
    if (!extension.empty()) command += ",,," + extension;
    return command + "\r\n";
}

bool OpenModemPort(OnlineState& online, const ModemPortSettings& settings) {
    if (online.connected) return true;
    // An open modem line is left alone here, since closing the port would cut it off.
    if (const std::shared_ptr<CPlcLink> previous = online.Link(); previous && !online.modemConnected)
        previous->Close();
    const std::shared_ptr<CPlcLink> held = online.EnsureLink();
    CPlcLink& link = *held;
    if (link.InitComm(settings.portName, settings.baud, settings.dataBits, settings.parity,
                      float(settings.stopBits), kModemPortTimeoutMs, kModemPortQueue, kModemPortQueue) == 0)
        return false;
    link.SetPortName(settings.portName);
    return true;
}

int32_t InitialiseModem(CPlcLink& link, const std::string& initString, const ModemPause& pause,
                        const std::atomic<bool>* cancel) {
    WriteBytes(link, "ATZ0\r\n");
    // Cancel is looked at on both sides of each pause. A pause itself is not cut short, so a
    // cancel during it takes effect when it ends.
    if (ModemLineCancelled(cancel)) return 0;
    pause(kModemResetPauseMs);
    if (ModemLineCancelled(cancel)) return 0;
    // Drops the modem's answer to the reset, whose "OK" would otherwise be taken for the answer to
    // the init command.
    link.clear();
    link.Write(ModemInitCommand(initString).c_str(), nullptr, nullptr, kModemWriteTimeoutMs);
    if (ModemLineCancelled(cancel)) return 0;
    pause(kModemInitPauseMs);
    if (ModemLineCancelled(cancel)) return 0;
    const std::string answer = ReadModemAnswer(link);
    return answer.find("OK") != std::string::npos ? kMsgModemReady : kMsgModemNoAnswer;
}

int32_t DialModem(CPlcLink& link, const std::string& phone, const std::string& extension) {
    return link.Write(ModemDialCommand(phone, extension).c_str(), nullptr, nullptr, CSerial::kLinkTimeout);
}

void HangUpModemLine(CPlcLink& link, const ModemPause& pause) {
    // The escape goes out as three single-byte writes with no line end. The pause after it gives
    // the modem time to return to command mode before the hang-up command.
    for (int i = 0; i < 3; ++i)
        WriteBytes(link, "+");
    pause(kModemHangUpPauseMs);
    WriteBytes(link, "ATH0\r\n");
    pause(kModemHangUpPauseMs);
}

bool ModemDialWait::Append(const std::string& answer) {
    // Pieces are joined before searching, so "CON" followed by "NECT" is recognised. Once found,
    // the word keeps the result true until Begin clears the text.
    m_response += answer;
    return Connected();
}

bool ModemDialWait::Connected() const {
    return m_response.find("CONNECT") != std::string::npos;
}

} // namespace qv

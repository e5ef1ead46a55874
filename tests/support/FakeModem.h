#pragma once
// A telephone modem for tests, on a pseudo-terminal: the code under test
// opens PortPath() as its serial port. In command mode it answers AT command
// lines (ended by CR): ATZ and the other AT commands with OK, ATH with OK
// and a dropped line, ATD by dialling: after the connect delay it sends its
// connect reply (by default "CONNECT 9600", or NO CARRIER when it does not
// answer) and goes online. Online, the bytes pass through: the modem is the
// ByteChannel of whatever stands behind it (a FakeController), and three
// "+" in a row (held back from the data) escape to command mode with OK.
// Runs on its own thread; every wait is bounded.
#include "support/ByteChannel.h"
#include "support/PtyPair.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace qv::test {

class FakeModem : public ByteChannel {
public:
    FakeModem();
    ~FakeModem() override;
    FakeModem(const FakeModem&) = delete;
    FakeModem& operator=(const FakeModem&) = delete;

    bool Ok() const { return m_port.Ok(); }
    const std::string& PortPath() const { return m_port.SlavePath(); }

    // Settings; set them before Start or between exchanges.
    // The pieces of the connect reply, each sent by a write of its own
    // (default: one piece, "\r\nCONNECT 9600\r\n").
    void SetConnectReply(std::vector<std::string> pieces);
    // Milliseconds between a dial command and the connect reply (0 at
    // first); a negative delay holds the reply until ReleaseConnect.
    void SetConnectDelay(int ms);
    // false: a dial ends in "NO CARRIER" and the modem stays offline.
    void SetAnswering(bool on);
    // true: the modem answers nothing in command mode (switched off).
    void SetSilent(bool on);

    void Start();
    void Stop();

    // Sends the held connect reply of the last dial now.
    void ReleaseConnect();
    // Bytes from the modem to the computer, at any time.
    void SendText(const std::string& text);

    // The command lines heard, without their line ends, in order.
    std::vector<std::string> Commands() const;
    // Bytes the modem has written to the computer so far.
    size_t BytesWritten() const { return m_written; }
    // Waits until count command lines have been heard and answered.
    bool WaitForCommands(size_t count, int timeoutMs) const;
    // Waits until the modem is online (true) or the time-out passes.
    bool WaitOnline(int timeoutMs) const;
    bool Online() const;
    // The line is up (online, or escaped to command mode without a hang-up).
    bool Carrier() const;
    int Escapes() const;
    int HangUps() const;
    // A dial is waiting for its connect reply.
    bool Dialling() const;

    // ByteChannel for the peer behind the modem: only online bytes pass.
    bool WaitConnected(int timeoutMs) override;
    bool Send(const std::vector<uint8_t>& bytes) override;
    std::vector<uint8_t> Receive(size_t count, int timeoutMs) override;
    // The far end hangs up: the modem drops the line with NO CARRIER.
    void CloseLink() override;

private:
    void Run();
    // Under m_mutex; what the modem says back is added to out.
    void OnByte(uint8_t byte, std::string& out);
    void OnCommand(const std::string& line, std::string& out);
    void FinishDial(std::vector<std::string>& pieces);
    void Write(const std::string& text);

    PtyPair m_port;
    mutable std::mutex m_mutex;
    mutable std::condition_variable m_changed;
    std::mutex m_writeMutex;
    std::atomic<size_t> m_written{0};
    std::thread m_thread;
    bool m_stop = false;

    std::vector<std::string> m_reply{"\r\nCONNECT 9600\r\n"};
    int m_delayMs = 0;
    bool m_answering = true;
    bool m_silent = false;

    std::string m_line;
    bool m_afterCr = false;
    std::vector<std::string> m_commands;
    size_t m_answered = 0; // command lines whose answer has been written
    bool m_online = false;
    bool m_carrier = false;
    bool m_dialling = false;
    bool m_held = false;
    std::chrono::steady_clock::time_point m_dialDue;
    int m_pluses = 0;
    int m_escapes = 0;
    int m_hangUps = 0;
    std::deque<uint8_t> m_data;
};

} // namespace qv::test

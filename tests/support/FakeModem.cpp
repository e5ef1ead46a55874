/*
 * Plays the modem with one thread that polls the master side of the pseudo-terminal, feeds each
 * byte through a small state machine and writes the replies back. Bytes go either into a command
 * line or, when online, into a queue that Receive empties for the peer behind the modem. A dial
 * only sets a due time; the loop or ReleaseConnect finishes it later. The state is shared under
 * m_mutex, and output has a mutex of its own. Replies are gathered under the first and written
 * after it is released, so a slow write does not block the state queries.
 */
#include "support/FakeModem.h"

#include "support/FdIo.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <utility>

namespace qv::test {

namespace {

// The longest the loop waits for input before it looks again at the stop flag and the dial's due
// time, so a connect reply can come about this much late.
constexpr int kModemSliceMs = 10;
constexpr int kWriteTimeoutMs = 2000;
const std::string kOk = "\r\nOK\r\n";
const std::string kNoCarrier = "\r\nNO CARRIER\r\n";

std::string Upper(std::string text) {
    for (char& c : text)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

} // namespace

FakeModem::FakeModem() = default;

// Joins the thread before the members it uses go away; destroying a joinable std::thread would end
// the program.
FakeModem::~FakeModem() {
    Stop();
}

void FakeModem::SetConnectReply(std::vector<std::string> pieces) {
    std::lock_guard lock(m_mutex);
    m_reply = std::move(pieces);
}

void FakeModem::SetConnectDelay(int ms) {
    std::lock_guard lock(m_mutex);
    m_delayMs = ms;
}

void FakeModem::SetAnswering(bool on) {
    std::lock_guard lock(m_mutex);
    m_answering = on;
}

void FakeModem::SetSilent(bool on) {
    std::lock_guard lock(m_mutex);
    m_silent = on;
}

// Does nothing when the thread already runs or the port failed to open. The stop flag is cleared
// first, so the modem can be started again after Stop.
void FakeModem::Start() {
    if (m_thread.joinable() || !m_port.Ok()) return;
    m_stop = false;
    m_thread = std::thread([this] { Run(); });
}

void FakeModem::Stop() {
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    // Wakes a Receive that is waiting for data. The join comes after m_mutex is released, because
    // Run takes it in each round and would otherwise never reach its exit.
    m_changed.notify_all();
    if (m_thread.joinable()) m_thread.join();
}

// Called from the modem's thread, the peer and the test, so the write mutex keeps one text from
// being mixed into another. Call it without m_mutex, since it may block for up to the write
// time-out.
void FakeModem::Write(const std::string& text) {
    if (text.empty()) return;
    std::lock_guard lock(m_writeMutex);
    SendAllFd(m_port.MasterFd(), false, std::vector<uint8_t>(text.begin(), text.end()), kWriteTimeoutMs);
    m_written += text.size();
}

void FakeModem::SendText(const std::string& text) {
    Write(text);
}

void FakeModem::Run() {
    for (;;) {
        std::vector<std::string> pieces;
        {
            std::lock_guard lock(m_mutex);
            if (m_stop) return;
            if (m_dialling && !m_held && std::chrono::steady_clock::now() >= m_dialDue) FinishDial(pieces);
        }
        for (const std::string& piece : pieces)
            Write(piece);
        if (!WaitReadableFd(m_port.MasterFd(), kModemSliceMs)) continue;
        uint8_t bytes[256];
        const ssize_t n = ::read(m_port.MasterFd(), bytes, sizeof bytes);
        if (n <= 0) {
            // The computer's side is closed for now (the port is reopened):
            // nothing to read until it opens again.
            std::this_thread::sleep_for(std::chrono::milliseconds(kModemSliceMs));
            continue;
        }
        // Collects the answers to all bytes of this read, so two command lines that arrive
        // together are answered by one write.
        std::string out;
        {
            std::lock_guard lock(m_mutex);
            for (ssize_t i = 0; i < n; ++i)
                OnByte(bytes[i], out);
        }
        Write(out);
        {
            std::lock_guard lock(m_mutex);
            // Set after the write, so WaitForCommands does not return before the answers are out.
            // A dial counts as answered here although its connect reply is still to come, and so
            // does a command heard while silent.
            m_answered = m_commands.size();
        }
        m_changed.notify_all();
    }
}

void FakeModem::OnByte(uint8_t byte, std::string& out) {
    // The LF of a command line's CR LF is no data, also when the line went
    // online in between.
    const bool afterCr = std::exchange(m_afterCr, false);
    if (afterCr && byte == '\n') return;
    if (m_online) {
        if (byte == '+') {
            // Counts consecutive plus signs without any pause before or after them. With "a++b"
            // the two signs are held until "b" arrives and then queued ahead of it; with "+++"
            // none reaches the peer.
            if (++m_pluses == 3) {
                m_pluses = 0;
                m_online = false;
                ++m_escapes;
                out += kOk;
            }
            return;
        }
        // A "+" or two followed by more data were data.
        for (; m_pluses > 0; --m_pluses)
            m_data.push_back('+');
        m_data.push_back(byte);
        return;
    }
    if (byte == '\r') {
        m_afterCr = true;
        std::string line;
        // Takes the line and leaves m_line empty for the next one; a CR on its own is no command.
        line.swap(m_line);
        if (!line.empty()) OnCommand(line, out);
        return;
    }
    if (byte == '\n' && m_line.empty()) return;
    m_line += char(byte);
}

void FakeModem::OnCommand(const std::string& line, std::string& out) {
    // Recorded before the silent check, so a test can see what was sent to a modem that does not
    // answer.
    m_commands.push_back(line);
    if (m_silent) return;
    const std::string command = Upper(line);
    if (command.rfind("AT", 0) != 0) {
        out += "\r\nERROR\r\n";
        return;
    }
    if (command.rfind("ATD", 0) == 0) {
        m_dialling = true;
        // A negative delay marks the dial as held, which keeps Run from finishing it; the due time
        // then plays no part.
        m_held = m_delayMs < 0;
        m_dialDue = std::chrono::steady_clock::now() + std::chrono::milliseconds(std::max(m_delayMs, 0));
        return;
    }
    // Also cancels a dial that is still waiting, so its connect reply is not sent. ATO goes back
    // online just while the carrier is up; otherwise it gets the plain OK below.
    if (command.rfind("ATH", 0) == 0) {
        m_carrier = false;
        m_dialling = false;
        ++m_hangUps;
    } else if (command == "ATO" && m_carrier) {
        m_online = true;
        out += "\r\nCONNECT\r\n";
        return;
    }
    out += kOk;
}

// The caller holds m_mutex and writes the pieces after releasing it, so the modem already counts
// as online before the connect text goes out. Data left from an earlier call is dropped here.
void FakeModem::FinishDial(std::vector<std::string>& pieces) {
    m_dialling = false;
    m_held = false;
    if (!m_answering) {
        pieces.push_back(kNoCarrier);
        return;
    }
    pieces = m_reply;
    m_online = true;
    m_carrier = true;
    m_pluses = 0;
    m_data.clear();
    m_changed.notify_all();
}

// Also finishes a timed dial early. Without a waiting dial it does nothing, so a second call sends
// no second reply.
void FakeModem::ReleaseConnect() {
    std::vector<std::string> pieces;
    {
        std::lock_guard lock(m_mutex);
        if (!m_dialling) return;
        FinishDial(pieces);
    }
    for (const std::string& piece : pieces)
        Write(piece);
}

std::vector<std::string> FakeModem::Commands() const {
    std::lock_guard lock(m_mutex);
    return m_commands;
}

bool FakeModem::WaitForCommands(size_t count, int timeoutMs) const {
    std::unique_lock lock(m_mutex);
    return m_changed.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                              [&] { return m_answered >= count; });
}

bool FakeModem::WaitOnline(int timeoutMs) const {
    std::unique_lock lock(m_mutex);
    return m_changed.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return m_online; });
}

bool FakeModem::Online() const {
    std::lock_guard lock(m_mutex);
    return m_online;
}

bool FakeModem::Carrier() const {
    std::lock_guard lock(m_mutex);
    return m_carrier;
}

int FakeModem::Escapes() const {
    std::lock_guard lock(m_mutex);
    return m_escapes;
}

int FakeModem::HangUps() const {
    std::lock_guard lock(m_mutex);
    return m_hangUps;
}

bool FakeModem::Dialling() const {
    std::lock_guard lock(m_mutex);
    return m_dialling;
}

bool FakeModem::WaitConnected(int timeoutMs) {
    return WaitOnline(timeoutMs);
}

bool FakeModem::Send(const std::vector<uint8_t>& bytes) {
    {
        std::lock_guard lock(m_mutex);
        // Reports success because a sender cannot tell that a line which is down lost its bytes.
        if (!m_online) return true; // lost on a line that is down
    }
    Write(std::string(bytes.begin(), bytes.end()));
    return true;
}

std::vector<uint8_t> FakeModem::Receive(size_t count, int timeoutMs) {
    std::unique_lock lock(m_mutex);
    // Ends at the time-out with whatever is there: with 3 bytes queued and 8 asked for, the 3 are
    // returned. Bytes beyond count stay queued for the next call.
    m_changed.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                       [&] { return m_stop || m_data.size() >= count; });
    const size_t n = std::min(count, m_data.size());
    std::vector<uint8_t> bytes(m_data.begin(), m_data.begin() + long(n));
    m_data.erase(m_data.begin(), m_data.begin() + long(n));
    return bytes;
}

void FakeModem::CloseLink() {
    bool wasOnline = false;
    {
        std::lock_guard lock(m_mutex);
        // Takes the carrier, not the online flag, so a line escaped to command mode also reports
        // NO CARRIER, while one already hung up stays quiet.
        wasOnline = m_carrier;
        m_online = false;
        m_carrier = false;
    }
    m_changed.notify_all();
    if (wasOnline) Write(kNoCarrier);
}

} // namespace qv::test

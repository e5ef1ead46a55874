/*
 * Binds a UDP socket to a loopback port chosen by the system and serves it from a thread that
 * starts in the constructor and ends in the destructor. Each datagram is stored under the mutex
 * and then answered with the whole fixed list, whatever it contains. The static helpers build
 * answers to pass to the constructor.
 */
#include "support/FakeModuleResponder.h"

#include <arpa/inet.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

namespace qv::test {
namespace {

sockaddr_in Loopback(uint16_t port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    return address;
}

} // namespace

FakeModuleResponder::FakeModuleResponder(std::vector<std::vector<uint8_t>> answers)
    : m_answers(std::move(answers)) {
    m_fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (m_fd < 0) return;
    sockaddr_in address = Loopback(0);
    socklen_t length = sizeof address;
    // Port 0 asks the system for a free port, and getsockname reads back which one it gave. On
    // failure m_fd returns to -1 and no thread starts, so Ok() is false.
    if (::bind(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        ::close(m_fd);
        m_fd = -1;
        return;
    }
    m_port = ntohs(address.sin_port);
    m_thread = std::thread([this] { Serve(); });
}

// The socket is closed after the join, so Serve does not poll a descriptor that is already closed.
FakeModuleResponder::~FakeModuleResponder() {
    m_stop = true;
    if (m_thread.joinable()) m_thread.join();
    if (m_fd >= 0) ::close(m_fd);
}

std::vector<std::vector<uint8_t>> FakeModuleResponder::Queries() const {
    std::lock_guard lock(m_mutex);
    return m_queries;
}

void FakeModuleResponder::Serve() {
    while (!m_stop) {
        pollfd p{m_fd, POLLIN, 0};
        // The 20 ms limit bounds how long the destructor waits for the thread to see the stop
        // flag.
        if (::poll(&p, 1, 20) <= 0) continue;
        uint8_t buffer[2048];
        sockaddr_in from{};
        socklen_t length = sizeof from;
        const ssize_t got =
            ::recvfrom(m_fd, buffer, sizeof buffer, 0, reinterpret_cast<sockaddr*>(&from), &length);
        if (got < 0) continue;
        {
            std::lock_guard lock(m_mutex);
            // Stored before answering, so a client that has received an answer finds its query in
            // Queries().
            m_queries.emplace_back(buffer, buffer + got);
        }
        // Answers only to the loopback interface.
        if (from.sin_addr.s_addr != htonl(INADDR_LOOPBACK)) continue;
        for (const auto& answer : m_answers)
            ::sendto(m_fd, answer.data(), answer.size(), 0, reinterpret_cast<sockaddr*>(&from), sizeof from);
    }
}

std::vector<uint8_t> FakeModuleResponder::LantronixAnswer(const std::vector<uint8_t>& mac, uint8_t byte3) {
    std::vector<uint8_t> answer(30, 0);
    answer[3] = byte3;
    // The MAC fills the last six of the 30 bytes. A shorter one leaves zeros behind it, and a
    // longer one is cut to six.
    std::memcpy(answer.data() + 24, mac.data(), std::min<size_t>(6, mac.size()));
    return answer;
}

std::vector<uint8_t> FakeModuleResponder::AsixAnswer(const std::vector<uint8_t>& mac) {
    std::vector<uint8_t> answer(40, 0);
    std::memcpy(answer.data(), "ASIXXISA", 8);
    std::memcpy(answer.data() + 26, mac.data(), std::min<size_t>(6, mac.size()));
    return answer;
}

// With 12 digits the text is 14 + 12 + 18 = 44 characters; the digits are inserted unchecked.
std::vector<uint8_t> FakeModuleResponder::WifiAnswer(const std::string& macDigits) {
    std::string text = "192.168.100.1," + macDigits + ",HF-A11ASSISTHREAD";
    return std::vector<uint8_t>(text.begin(), text.end());
}

// The socket is closed before returning, so this call leaves nothing listening on the port, and
// another socket may take it later.
uint16_t FakeModuleResponder::FreePort() {
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    sockaddr_in address = Loopback(0);
    socklen_t length = sizeof address;
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(fd);
    return ntohs(address.sin_port);
}

} // namespace qv::test

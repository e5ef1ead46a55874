#pragma once
// Network modules for tests: a UDP socket on 127.0.0.1 (a free port) that
// answers every datagram it receives with the answers given, on its own
// thread. The three discovery searches are pointed at such responders with
// ModuleSearchTargets; nothing leaves the loopback interface.
#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace qv::test {

class FakeModuleResponder {
public:
    // answers: the datagrams sent back, in order, to each query received.
    explicit FakeModuleResponder(std::vector<std::vector<uint8_t>> answers = {});
    ~FakeModuleResponder();
    FakeModuleResponder(const FakeModuleResponder&) = delete;
    FakeModuleResponder& operator=(const FakeModuleResponder&) = delete;

    bool Ok() const { return m_fd >= 0; }
    uint16_t Port() const { return m_port; }
    // The queries received so far.
    std::vector<std::vector<uint8_t>> Queries() const;

    // A Lantronix answer (byte 3 0xF7, the MAC at 24-29), an ASIX answer
    // ("ASIXXISA", the MAC at 26-31) and a WIFI answer text
    // ("192.168.1.7,<12 MAC digits>,HF-A11" padded to at least 29 characters).
    static std::vector<uint8_t> LantronixAnswer(const std::vector<uint8_t>& mac, uint8_t byte3 = 0xF7);
    static std::vector<uint8_t> AsixAnswer(const std::vector<uint8_t>& mac);
    static std::vector<uint8_t> WifiAnswer(const std::string& macDigits);

    // A free UDP port on 127.0.0.1 (bound and released).
    static uint16_t FreePort();

private:
    void Serve();

    int m_fd = -1;
    uint16_t m_port = 0;
    std::vector<std::vector<uint8_t>> m_answers;
    mutable std::mutex m_mutex;
    std::vector<std::vector<uint8_t>> m_queries;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

} // namespace qv::test

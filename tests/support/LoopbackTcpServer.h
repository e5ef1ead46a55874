#pragma once
// A TCP server on 127.0.0.1 with an ephemeral port, standing in for a network
// module: it accepts one client and talks to it, or, once AcceptInTurn is
// set, one client after another.
#include "support/ByteChannel.h"

#include <string>

namespace qv::test {

class LoopbackTcpServer : public ByteChannel {
public:
    LoopbackTcpServer();
    ~LoopbackTcpServer() override;
    LoopbackTcpServer(const LoopbackTcpServer&) = delete;
    LoopbackTcpServer& operator=(const LoopbackTcpServer&) = delete;

    bool Ok() const { return m_listener >= 0; }
    uint16_t Port() const { return m_port; }
    // "127.0.0.1:port"
    std::string AddressText() const;
    // Stops listening: later connections are refused.
    void CloseListener();
    // After the client hangs up, Receive waits for the next one and talks
    // to it, as a module does when the program connects again.
    void AcceptInTurn() { m_acceptInTurn = true; }

    bool WaitConnected(int timeoutMs) override;
    bool Send(const std::vector<uint8_t>& bytes) override;
    std::vector<uint8_t> Receive(size_t count, int timeoutMs) override;
    void CloseLink() override;

private:
    int m_listener = -1;
    int m_client = -1;
    uint16_t m_port = 0;
    bool m_acceptInTurn = false;
};

} // namespace qv::test

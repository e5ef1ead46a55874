#pragma once
// The far side of a link under test, over either transport a link runs on: a
// pseudo-terminal pair or a loopback TCP server (127.0.0.1 only).
#include "support/ByteChannel.h"
#include "support/LoopbackTcpServer.h"
#include "support/PtyPair.h"

#include <memory>
#include <ostream>
#include <string>

namespace qv::test {

enum class Transport { Pty, Tcp };

inline void PrintTo(Transport transport, std::ostream* out) {
    *out << (transport == Transport::Pty ? "pty" : "tcp");
}

class TransportPeer {
public:
    // Makes a fresh pseudo-terminal or server, dropping any earlier one.
    bool Open(Transport transport) {
        m_pty.reset();
        m_server.reset();
        if (transport == Transport::Pty) {
            m_pty = std::make_unique<PtyPair>();
            return m_pty->Ok();
        }
        m_server = std::make_unique<LoopbackTcpServer>();
        return m_server->Ok();
    }

    ByteChannel& Channel() { return m_pty ? static_cast<ByteChannel&>(*m_pty) : *m_server; }
    // The port name a link's InitComm takes to reach this peer.
    std::string PortName() const { return m_pty ? m_pty->SlavePath() : "TCPIP" + m_server->AddressText(); }
    PtyPair* Pty() { return m_pty.get(); }
    LoopbackTcpServer* Server() { return m_server.get(); }

private:
    std::unique_ptr<PtyPair> m_pty;
    std::unique_ptr<LoopbackTcpServer> m_server;
};

} // namespace qv::test

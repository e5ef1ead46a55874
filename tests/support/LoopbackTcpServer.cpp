/*
 * Opens a non-blocking listener on the loopback address, then carries bytes over one accepted
 * client at a time. Construction leaves either a complete listener or none at all, so Ok() has to
 * hold before the port means anything. WaitConnected fills the client descriptor that Send and
 * Receive use, and CloseLink empties it, which lets a later WaitConnected accept another client.
 */
#include "support/LoopbackTcpServer.h"

#include "support/FdIo.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace qv::test {

namespace {

// The peer has closed its end (or reset it): nothing more will come.
bool PeerGone(int fd) {
    pollfd p{fd, POLLIN | POLLRDHUP, 0};
    if (::poll(&p, 1, 0) <= 0) return false;
    if (p.revents & (POLLRDHUP | POLLHUP | POLLERR)) return true;
    uint8_t byte = 0;
    // Peeking leaves a waiting byte for the next Receive. A result of 0 is an orderly close, while
    // -1 with nothing to read means the link is still open.
    return ::recv(fd, &byte, 1, MSG_PEEK | MSG_DONTWAIT) == 0;
}

} // namespace

LoopbackTcpServer::LoopbackTcpServer() {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) return;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system choose a free port; getsockname below reads back which one.
    address.sin_port = 0;
    socklen_t size = sizeof address;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(fd, 4) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
        ::close(fd);
        return;
    }
    m_listener = fd;
    m_port = ntohs(address.sin_port);
}

LoopbackTcpServer::~LoopbackTcpServer() {
    CloseLink();
    CloseListener();
}

std::string LoopbackTcpServer::AddressText() const {
    return "127.0.0.1:" + std::to_string(m_port);
}

void LoopbackTcpServer::CloseListener() {
    if (m_listener < 0) return;
    ::close(m_listener);
    m_listener = -1;
}

bool LoopbackTcpServer::WaitConnected(int timeoutMs) {
    if (m_client >= 0) return true;
    if (!WaitReadableFd(m_listener, timeoutMs)) return false;
    m_client = ::accept4(m_listener, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    return m_client >= 0;
}

bool LoopbackTcpServer::Send(const std::vector<uint8_t>& bytes) {
    return SendAllFd(m_client, true, bytes, 2000);
}

std::vector<uint8_t> LoopbackTcpServer::Receive(size_t count, int timeoutMs) {
    if (m_acceptInTurn && m_client < 0 && !WaitConnected(timeoutMs)) return {};
    std::vector<uint8_t> bytes = ReceiveFd(m_client, true, count, timeoutMs);
    // A short read alone may be just a timeout, so the link is dropped only if the peer has gone
    // too. If a client sends 5 bytes and hangs up, Receive(8) returns those 5 and the next call
    // accepts a new client.
    if (m_acceptInTurn && bytes.size() < count && PeerGone(m_client)) CloseLink();
    return bytes;
}

void LoopbackTcpServer::CloseLink() {
    if (m_client < 0) return;
    ::close(m_client);
    m_client = -1;
}

} // namespace qv::test

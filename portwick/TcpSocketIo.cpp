/*
 * Turns an address text into an IPv4 socket address and opens a connection to it. ConnectTcp
 * starts the connect without blocking and leaves the bounded wait to PollUntil. Host names are not
 * looked up, so parsing never waits on the network.
 */
#include "portwick/TcpSocketIo.h"

#include "portwick/LinkIo.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>

namespace qv::linkio {

bool ParseAddressText(const std::string& text, uint16_t defaultPort, sockaddr_in& address) {
    std::string host = text;
    uint32_t port = defaultPort;
    const size_t colon = text.find(':');
    if (colon != std::string::npos) {
        host = text.substr(0, colon);
        const std::string digits = text.substr(colon + 1);
        // Five digits keep the sum below 100000, so it cannot overflow before the range check.
        if (digits.empty() || digits.size() > 5) return false;
        port = 0;
        for (char c : digits) {
            if (!std::isdigit(static_cast<unsigned char>(c))) return false;
            port = port * 10 + static_cast<uint32_t>(c - '0');
        }
        if (port == 0 || port > 65535) return false;
    }
    // Filled apart from address, which therefore stays unchanged when the text is refused.
    sockaddr_in parsed{};
    parsed.sin_family = AF_INET;
    if (::inet_pton(AF_INET, host.c_str(), &parsed.sin_addr) != 1) return false;
    parsed.sin_port = htons(static_cast<uint16_t>(port));
    address = parsed;
    return true;
}

int ConnectTcp(const sockaddr_in& address, uint32_t timeoutMs, int& error) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        error = errno;
        return -1;
    }
    auto fail = [&](int code) {
        error = code;
        ::close(fd);
        return -1;
    };

    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        // An interrupted connect carries on in the background just like one in progress, so both
        // wait for the outcome.
        if (errno != EINPROGRESS && errno != EINTR) return fail(errno);
        const int revents = PollUntil(fd, POLLOUT, DeadlineAfter(timeoutMs));
        if (revents == 0) return fail(ETIMEDOUT);
        if (revents < 0) return fail(errno);
        // Writable only means that the attempt has ended; SO_ERROR tells how, for example with
        // ECONNREFUSED.
        int soError = 0;
        socklen_t size = sizeof soError;
        if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &soError, &size) != 0) return fail(errno);
        if (soError != 0) return fail(soError);
    }
    // Frames are small and answered one by one: send each at once.
    const int on = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    error = 0;
    return fd;
}

} // namespace qv::linkio

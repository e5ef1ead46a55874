// The link object's TCP side: connecting to network modules (TCP/IP, WIFI
// and ENBD modules all carry the frames over one TCP connection) and the
// operations that use the TCP link only.
#include "portwick/CSerial.h"

#include "portwick/LinkIo.h"
#include "portwick/TcpSocketIo.h"

#include <arpa/inet.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>

namespace qv {

namespace {

using Lock = std::lock_guard<std::recursive_mutex>;

// "00-11-22-aa-bb-cc": six two-digit hexadecimal pairs joined by "-".
bool IsMacText(const std::string& mac) {
    // Six pairs and five separators make 17 characters, so the loop below only has to check what
    // stands at each position.
    if (mac.size() != 17) return false;
    for (size_t i = 0; i < mac.size(); ++i) {
        // Indices 2, 5, 8, 11 and 14 must hold "-", the rest hex digits of either case. The cast
        // matters because isxdigit is undefined for a negative char.
        const bool separator = i % 3 == 2;
        if (separator ? mac[i] != '-' : !std::isxdigit(static_cast<unsigned char>(mac[i]))) return false;
    }
    return true;
}

} // namespace

// Only stores the address; an open connection is untouched. It is used by the next Init call that
// passes an empty address, which replaces the port.
void CSerial::SetRemoteAddress(const sockaddr_in& address) {
    Lock lock(m_mutex);
    m_remote = address;
}

sockaddr_in CSerial::GetRemoteAddress() const {
    Lock lock(m_mutex);
    return m_remote;
}

// The empty address makes InitTcpIpAt connect to m_remote, so SetRemoteAddress or an earlier
// successful connect has to come first.
int32_t CSerial::InitTcpIp(uint32_t baud, uint8_t dataBits, uint8_t parity, float stopBits,
                           uint32_t /*inQueue*/, uint32_t /*outQueue*/) {
    Lock lock(m_mutex);
    return InitTcpIpAt({}, baud, dataBits, parity, stopBits, kDefaultTimeoutMs, kTcpIpPort);
}

int32_t CSerial::InitTcpIp(uint32_t baud, uint8_t dataBits, uint8_t parity, float stopBits,
                           uint32_t timeoutMs, uint32_t /*inQueue*/, uint32_t /*outQueue*/) {
    Lock lock(m_mutex);
    return InitTcpIpAt({}, baud, dataBits, parity, stopBits, timeoutMs, kTcpIpPort);
}

int32_t CSerial::InitENBD(const std::string& address, uint32_t baud, uint8_t dataBits, uint8_t parity,
                          float stopBits, uint32_t timeoutMs, uint32_t /*inQueue*/, uint32_t /*outQueue*/) {
    Lock lock(m_mutex);
    return InitTcpIpAt(address, baud, dataBits, parity, stopBits, timeoutMs, kEnbdPort);
}

int32_t CSerial::InitWIFI(const std::string& address, uint32_t baud, uint8_t dataBits, uint8_t parity,
                          float stopBits, uint32_t timeoutMs, uint32_t /*inQueue*/, uint32_t /*outQueue*/) {
    Lock lock(m_mutex);
    return InitTcpIpAt(address, baud, dataBits, parity, stopBits, timeoutMs, kWifiPort);
}

// Returns 1 once connected and 0 on failure, with the reason passed to Fail. It takes no lock
// itself: the callers hold m_mutex across the whole switch of links.
int32_t CSerial::InitTcpIpAt(const std::string& address, uint32_t baud, uint8_t dataBits, uint8_t parity,
                             float stopBits, uint32_t timeoutMs, uint16_t defaultPort) {
    // The old link goes first, so a bad address or a failed connect leaves it closed too.
    Close();
    // The format belongs to the module's serial side; kept when it is one.
    KeepFormat(baud, dataBits, parity, stopBits);

    sockaddr_in target{};
    if (address.empty()) {
        target = m_remote;
        if (target.sin_addr.s_addr == htonl(INADDR_ANY)) {
            Fail(EDESTADDRREQ);
            return 0;
        }
        target.sin_family = AF_INET;
        target.sin_port = htons(defaultPort);
    } else if (!linkio::ParseAddressText(address, defaultPort, target)) {
        Fail(EINVAL);
        return 0;
    }

    int error = 0;
    const int fd = linkio::ConnectTcp(target, timeoutMs, error);
    if (fd < 0) {
        Fail(error);
        return 0;
    }
    // The members change only after the connect succeeded. Keeping the target in m_remote lets a
    // later call with an empty address reach the same host.
    m_socket = fd;
    m_remote = target;
    m_timeoutMs = timeoutMs;
    m_gapMs = 0;
    Fail(0);
    return 1;
}

int32_t CSerial::CloseTCPIP() {
    Lock lock(m_mutex);
    CloseSocketFd();
    return Fail(0);
}

// Does nothing when no socket is open; callers hold m_mutex.
void CSerial::CloseSocketFd() {
    if (m_socket < 0) return;
    ::close(m_socket);
    // The system may give the same descriptor number to another file, so the old one must not be
    // kept. A late reply ends with its connection, and clearing the flag spares the next link the
    // quiet wait in SettleFd.
    m_socket = -1;
    m_replyOverdue = false;
}

ErrType CSerial::TcpIpSend(const uint8_t* request, uint32_t requestLength, uint8_t* reply,
                           uint32_t replyLength) {
    return Exchange(Via::TcpOnly, request, requestLength, reply, replyLength);
}

int32_t CSerial::WriteTcpip(const void* data, size_t length, uint32_t* written, OVERLAPPED* /*overlapped*/,
                            uint32_t timeoutMs) {
    return WriteVia(Via::TcpOnly, data, length, written, timeoutMs);
}

int32_t CSerial::ReadTcpip(void* buffer, size_t length, uint32_t* read, OVERLAPPED* /*overlapped*/,
                           uint32_t timeoutMs) {
    return ReadVia(Via::TcpOnly, buffer, length, read, timeoutMs);
}

// Returns the number of bytes read, which may be less than length. Running out of time is no error
// here: with 3 of 8 bytes in at the deadline it returns 3, and with none 0.
int32_t CSerial::ReadExtraTcpip(int32_t timeoutMs, uint8_t* buffer, int32_t length) {
    Lock lock(m_mutex);
    if (m_socket < 0) {
        Fail(ENOTCONN);
        return -1;
    }
    if (buffer == nullptr || length <= 0) return 0;
    // A negative time-out becomes 0, since the cast would turn it into a huge wait. The deadline
    // covers the whole read and is not renewed by arriving bytes.
    const auto deadline = linkio::DeadlineAfter(timeoutMs > 0 ? static_cast<uint64_t>(timeoutMs) : 0);
    size_t got = 0;
    while (got < static_cast<size_t>(length)) {
        const linkio::IoResult r = linkio::ReadSome(m_socket, true, buffer + got, length - got, deadline);
        if (r.status == linkio::IoStatus::Done) {
            got += r.count;
            continue;
        }
        if (r.status == linkio::IoStatus::TimedOut) break;
        LinkLost(r.error);
        // Bytes received before the failure are still handed over; -1 means none came.
        return got > 0 ? static_cast<int32_t>(got) : -1;
    }
    Fail(0);
    return static_cast<int32_t>(got);
}

int32_t CSerial::setIPAddress(const std::string& address, const std::string& mac) {
    Lock lock(m_mutex);
    sockaddr_in parsed{};
    // The colon test refuses an address with a port, as only the bare address is wanted here.
    if (!linkio::ParseAddressText(address, 0, parsed) || address.find(':') != std::string::npos ||
        !IsMacText(mac)) {
        Fail(EINVAL);
        return 0;
    }
    // The modules' own addressing protocols are not implemented: report the
    // failure rather than pretend the module took the address.
    Fail(ENOSYS);
    return 0;
}

} // namespace qv

// The link object's life, its serial side (opening, line format, events) and
// the settings that both sides share.
#include "portwick/CSerial.h"

#include "portwick/LinkIo.h"
#include "portwick/SerialPortIo.h"

#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace qv {

namespace {

using Lock = std::lock_guard<std::recursive_mutex>;

// The smallest silence that ends a short reply, whatever the baud rate: USB
// adapters and networks deliver a frame in pieces with gaps of several ms.
constexpr uint32_t kMinGapMs = 50;

// When text is shorter than the prefix, compare() takes just the characters there are, so "COM3"
// against "TCPIP" is simply unequal. Case matters: "tcpip..." does not match and is treated as a
// serial port name.
bool StartsWith(const std::string& text, const char* prefix) {
    return text.compare(0, std::char_traits<char>::length(prefix), prefix) == 0;
}

} // namespace

CSerial::CSerial() = default;

// May block for up to about 2 s, because Close gives a serial port time to send what is still
// queued.
CSerial::~CSerial() {
    Close();
}

bool CSerial::IsOpen() const {
    Lock lock(m_mutex);
    return m_serial >= 0 || m_socket >= 0;
}

bool CSerial::IsTcpIp() const {
    Lock lock(m_mutex);
    return m_socket >= 0;
}

int32_t CSerial::GetLastError() const {
    Lock lock(m_mutex);
    return m_lastError;
}

uint32_t CSerial::GetReplyTimeout() const {
    Lock lock(m_mutex);
    return m_timeoutMs;
}

// Gives -1 when no suitable link is open. TcpOnly does not fall back to the serial port. The
// caller holds m_mutex, as the descriptor could otherwise be closed before it is used.
int CSerial::ActiveFd(Via via) const {
    if (via == Via::TcpOnly) return m_socket;
    return m_socket >= 0 ? m_socket : m_serial;
}

// Also records success: Fail(0) clears the error of an earlier operation and returns 0.
int32_t CSerial::Fail(int32_t error) {
    m_lastError = error;
    return error;
}

int32_t CSerial::Open(const char* port, uint32_t inQueue, uint32_t outQueue, uint32_t timeoutMs) {
    return Open(port, inQueue, outQueue, timeoutMs, 0);
}

int32_t CSerial::Open(const char* port, uint32_t /*inQueue*/, uint32_t /*outQueue*/, uint32_t timeoutMs,
                      uint32_t gapMs) {
    Lock lock(m_mutex);
    // The old link goes first, so even a null or unresolvable port name leaves no link open. Close
    // also resets m_lastError, which is why the reason for a failure is recorded after it.
    Close();
    if (port == nullptr) return Fail(EINVAL);
    const std::string path = linkio::ResolvePortName(port);
    if (path.empty()) return Fail(ENOENT);

    int error = 0;
    const int fd = linkio::OpenSerialPort(path, error);
    if (fd < 0) return Fail(error);
    // m_serial has to be set before ApplyFormat, which does nothing and reports success while
    // there is no serial port.
    m_serial = fd;
    m_timeoutMs = timeoutMs;
    m_gapMs = gapMs;
    if (const int32_t result = ApplyFormat(); result != 0) {
        CloseSerialFd();
        return Fail(result);
    }
    linkio::DiscardPending(m_serial, false, true);
    return Fail(0);
}

int32_t CSerial::InitComm(const std::string& port, uint32_t baud, uint8_t dataBits, uint8_t parity,
                          float stopBits, uint32_t inQueue, uint32_t outQueue) {
    return InitComm(port, baud, dataBits, parity, stopBits, kDefaultTimeoutMs, inQueue, outQueue);
}

int32_t CSerial::InitComm(const std::string& port, uint32_t baud, uint8_t dataBits, uint8_t parity,
                          float stopBits, uint32_t timeoutMs, uint32_t inQueue, uint32_t outQueue) {
    Lock lock(m_mutex);
    Close();
    if (StartsWith(port, "TCPIP"))
        return InitTcpIpAt(port.substr(5), baud, dataBits, parity, stopBits, timeoutMs, kTcpIpPort);
    if (StartsWith(port, "WIFI"))
        return InitTcpIpAt(port.substr(4), baud, dataBits, parity, stopBits, timeoutMs, kWifiPort);
    if (StartsWith(port, "ENBD"))
        return InitTcpIpAt(port.substr(4), baud, dataBits, parity, stopBits, timeoutMs, kEnbdPort);

    // The format is stored before the port is opened because Open applies the stored one. The
    // errno value is not returned here, since callers would take a nonzero result for success.
    if (!KeepFormat(baud, dataBits, parity, stopBits)) {
        Fail(EINVAL);
        return 0;
    }
    return Open(port.c_str(), inQueue, outQueue, timeoutMs) == 0 ? 1 : 0;
}

bool CSerial::KeepFormat(uint32_t baud, uint8_t dataBits, uint8_t parity, float stopBits) {
    EStopBits stop = EStopUnknown;
    // Exact comparison works because 1.0, 1.5 and 2.0 have exact float values. Any other number
    // leaves EStopUnknown for IsValidFormat to judge.
    if (stopBits == 1.0f) stop = EStop1;
    if (stopBits == 1.5f) stop = EStop1_5;
    if (stopBits == 2.0f) stop = EStop2;
    linkio::SerialFormat format;
    // A rate above the int32_t range, such as 3000000000, becomes -1 instead of wrapping to some
    // other negative number.
    format.baud = baud > 0x7FFFFFFFu ? -1 : static_cast<int32_t>(baud);
    format.dataBits = dataBits;
    format.parity = parity;
    format.stopBits = stop;
    format.handshake = m_handshake;
    if (!linkio::IsValidFormat(format)) return false;
    // Members change only after the whole format has passed, so a refused one leaves the previous
    // settings complete. EBaudrate has a fixed underlying type, so a rate without a name, such as
    // 300, can be stored in it too.
    m_baud = static_cast<EBaudrate>(format.baud);
    m_dataBits = static_cast<EDataBits>(dataBits);
    m_parity = static_cast<EParity>(parity);
    m_stopBits = stop;
    return true;
}

int32_t CSerial::ApplyFormat() {
    // Without a serial port this counts as success, which lets Setup and SetupHandshaking store
    // settings for the next port while a TCP link or none is open.
    if (m_serial < 0) return 0;
    linkio::SerialFormat format;
    format.baud = m_baud;
    format.dataBits = m_dataBits;
    format.parity = m_parity;
    format.stopBits = m_stopBits;
    format.handshake = m_handshake;
    return linkio::ApplySerialFormat(m_serial, format);
}

int32_t CSerial::Setup(EBaudrate baud, EDataBits dataBits, EParity parity, EStopBits stopBits) {
    Lock lock(m_mutex);
    linkio::SerialFormat format;
    format.baud = baud;
    format.dataBits = dataBits;
    format.parity = parity;
    format.stopBits = stopBits;
    format.handshake = m_handshake;
    if (!linkio::IsValidFormat(format)) return Fail(EINVAL);
    // ApplyFormat reads the members, so the new values must be stored before the attempt; the old
    // ones are kept to restore the getters' answers if the port refuses.
    const EBaudrate oldBaud = m_baud;
    const EDataBits oldData = m_dataBits;
    const EParity oldParity = m_parity;
    const EStopBits oldStop = m_stopBits;
    m_baud = baud;
    m_dataBits = dataBits;
    m_parity = parity;
    m_stopBits = stopBits;
    if (const int32_t result = ApplyFormat(); result != 0) {
        m_baud = oldBaud;
        m_dataBits = oldData;
        m_parity = oldParity;
        m_stopBits = oldStop;
        return Fail(result);
    }
    return Fail(0);
}

int32_t CSerial::SetupHandshaking(EHandshake handshake) {
    Lock lock(m_mutex);
    if (handshake != EHandshakeHardware && handshake != EHandshakeOff && handshake != EHandshakeSoftware)
        return Fail(EINVAL);
    const EHandshake old = m_handshake;
    m_handshake = handshake;
    if (const int32_t result = ApplyFormat(); result != 0) {
        m_handshake = old;
        return Fail(result);
    }
    return Fail(0);
}

int32_t CSerial::SetupReadTimeouts(EReadTimeout readTimeout) {
    Lock lock(m_mutex);
    if (readTimeout != EReadTimeoutNonblocking && readTimeout != EReadTimeoutBlocking) return Fail(EINVAL);
    m_readTimeout = readTimeout;
    return Fail(0);
}

// At 1200 baud the gap becomes 400000 / 1200 = 333 ms; at 9600 the 41 ms computed is raised to 50.
// A baud of 0 or less stores 0, which makes GapMs derive the gap from m_baud.
int32_t CSerial::SetupReadTimer(int32_t baud, int32_t timeoutMs) {
    Lock lock(m_mutex);
    if (timeoutMs < 0) return Fail(EINVAL);
    m_timeoutMs = static_cast<uint32_t>(timeoutMs);
    // About 40 character times (ten bits each) of silence end a short reply.
    m_gapMs = baud > 0 ? std::max<uint32_t>(kMinGapMs, static_cast<uint32_t>(400000 / baud)) : 0;
    return Fail(0);
}

int32_t CSerial::SetEventChar(uint8_t eventChar, bool adjustMask) {
    Lock lock(m_mutex);
    m_eventChar = eventChar;
    // Only adds the bit; the other events in the mask stay, and clearing it again takes SetMask.
    if (adjustMask) m_eventMask |= EEventRcvEv;
    return Fail(0);
}

int32_t CSerial::SetMask(uint32_t mask) {
    Lock lock(m_mutex);
    m_eventMask = mask;
    return Fail(0);
}

int32_t CSerial::WaitEvent(OVERLAPPED* /*overlapped*/, uint32_t timeoutMs) {
    Lock lock(m_mutex);
    const int fd = ActiveFd(Via::Any);
    if (fd < 0) return Fail(ENOTCONN);
    // The mask starts as EEventNone, so a wait fails here until SetMask or SetEventChar has asked
    // for received data. The mutex stays held during the wait that follows, so other threads'
    // operations on this link block until it ends.
    if ((m_eventMask & (EEventRecv | EEventRcvEv)) == 0) return Fail(EINVAL);
    switch (linkio::WaitReadable(fd, linkio::DeadlineAfter(EffectiveTimeout(timeoutMs)))) {
    case linkio::IoStatus::Done:
        return Fail(0);
    case linkio::IoStatus::Lost:
        LinkLost(EIO);
        return m_lastError;
    default:
        return Fail(ETIMEDOUT);
    }
}

EBaudrate CSerial::GetBaudrate() const {
    Lock lock(m_mutex);
    return m_baud;
}

EDataBits CSerial::GetDataBits() const {
    Lock lock(m_mutex);
    return m_dataBits;
}

EParity CSerial::GetParity() const {
    Lock lock(m_mutex);
    return m_parity;
}

EStopBits CSerial::GetStopBits() const {
    Lock lock(m_mutex);
    return m_stopBits;
}

EHandshake CSerial::GetHandshaking() const {
    Lock lock(m_mutex);
    return m_handshake;
}

uint32_t CSerial::GetEventMask() const {
    Lock lock(m_mutex);
    return m_eventMask;
}

uint8_t CSerial::GetEventChar() const {
    Lock lock(m_mutex);
    return m_eventChar;
}

// Open and InitComm call this with the mutex already held, which works only because it is
// recursive.
int32_t CSerial::Close() {
    Lock lock(m_mutex);
    CloseSerialFd();
    CloseSocketFd();
    return Fail(0);
}

void CSerial::CloseSerialFd() {
    if (m_serial < 0) return;
    // Let what was written go out, but never wait on a line that is held
    // back: the driver's own close would drain it without a time limit.
    int queued = 0;
    // For 960 bytes at 9600 8N1 the limit is 1000 + 100 ms; 4800 bytes would need 5100 ms and are
    // cut to 2000. The sum is made in 64 bits because TransmitTimeMs can return a value so near
    // the 32-bit maximum that adding 100 would wrap.
    if (::ioctl(m_serial, TIOCOUTQ, &queued) == 0 && queued > 0)
        linkio::DrainOutput(m_serial,
                            linkio::DeadlineAfter(std::min<uint64_t>(
                                uint64_t{TransmitTimeMs(static_cast<size_t>(queued))} + 100, 2000)));
    ::tcflush(m_serial, TCIOFLUSH);
    ::close(m_serial);
    // Marks the port closed, so a second call returns early and cannot close a descriptor number
    // the system has since given to something else.
    m_serial = -1;
    m_replyOverdue = false;
}

// Callers need not know which side broke. Once this returns, any descriptor they copied from
// ActiveFd is stale.
void CSerial::LinkLost(int error) {
    CloseSerialFd();
    CloseSocketFd();
    m_lastError = error;
}

uint32_t CSerial::EffectiveTimeout(uint32_t timeoutMs) const {
    // Only the exact value kLinkTimeout selects the link's own time-out; 0 stays 0.
    return timeoutMs == kLinkTimeout ? m_timeoutMs : timeoutMs;
}

// A gap set explicitly wins, even over TCP. Otherwise the baud rate counts only on a serial link:
// 2400 baud gives 166 ms, while 115200 gives 3, raised to 50. The test for m_baud <= 0 also guards
// the division.
uint32_t CSerial::GapMs() const {
    if (m_gapMs != 0) return m_gapMs;
    if (m_socket >= 0 || m_baud <= 0) return kMinGapMs;
    return std::max<uint32_t>(kMinGapMs, static_cast<uint32_t>(400000 / m_baud));
}

uint32_t CSerial::TransmitTimeMs(size_t bytes) const {
    if (m_socket >= 0 || m_baud <= 0) return 0;
    // One start bit, the data bits, an optional parity bit and the stop bits, with 1.5 counted as
    // 2 so that the time is not underestimated: 8N1 makes 10, 8E1 makes 11.
    const uint64_t bitsPerChar = 1 + static_cast<uint64_t>(m_dataBits) + (m_parity != EParNone ? 1 : 0) +
                                 (m_stopBits == EStop1 ? 1 : 2);
    // Rounds up to a whole millisecond: 8 bytes of 8N1 at 9600 baud take 8.33 ms and give 9. The
    // cap below keeps the result under kLinkTimeout, which has a meaning of its own.
    const uint64_t ms = (bytes * bitsPerChar * 1000 + static_cast<uint64_t>(m_baud) - 1) / m_baud;
    return static_cast<uint32_t>(std::min<uint64_t>(ms, 0xFFFFFFF0u));
}

} // namespace qv

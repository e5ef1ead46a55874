#pragma once
// CSerial: one link to a controller, over a serial port or USB-serial adapter
// (POSIX termios) or over a TCP connection to a network module (TCP/IP, WIFI,
// ENBD). One call of CommandSend is one request/reply exchange.
//
// Binary interface. The conversion library receives a CSerial* from its caller
// and does not link against this library, so every operation it uses (IsOpen,
// InitComm, CommandSend) is virtual and reached through the object's vtable;
// it needs this header only. Keep the order of the virtual functions stable,
// and add new ones at the end. Built with the undefined-behaviour sanitizer,
// such a library needs -fno-sanitize=vptr: that check refers to CSerial's
// type information, which lives in this library.
//
// One link at a time. Opening a link (Open, InitComm, InitTcpIp, InitENBD,
// InitWIFI) first closes the one that is open, serial or TCP. The operations
// that name no side (Read, Write, CommandSend, WaitEvent, clear) use whichever
// link is open; the ...Tcpip operations and TcpIpSend use the TCP link only
// and refuse a serial one as not open.
//
// Results. The operations returning int32_t give 0 on success and an errno
// value otherwise: ENOTCONN no link is open, EINVAL a bad argument, ETIMEDOUT
// the time-out passed first, or the system's error (EIO, ECONNRESET, EPIPE,
// ENOENT, EACCES, EBUSY ...). The Init* operations return 1 when the link is
// open and 0 when it is not; CommandSend and TcpIpSend return an ErrType;
// clear, CheckReply, setIPAddress and ReadExtraTcpip say what theirs are.
// Whatever it returns, an operation that moves or sets something keeps its
// errno value (0 after success) for GetLastError.
//
// Time-outs. Every wait is bounded. The time-out given when the link is
// opened (or later to SetupReadTimer) is its reply time-out: the longest wait
// for a TCP connection and for a reply. A time-out argument of kLinkTimeout
// (0xFFFFFFFF, the "-1" of callers) means that reply time-out.
//
// Threads. The object holds no global state. Each operation that touches the
// link takes LinkMutex(), a recursive mutex, so that two threads sharing one
// link never interleave their frames; a caller that needs several operations
// in a row (a raw write, a wait and a raw read) takes LinkMutex() around them.
//
// Signals. A peer that closes its end or a port that vanishes gives an error
// result and closes the link; no operation raises SIGPIPE.
#include <netinet/in.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>

#define QV_PORTWICK_API __attribute__((visibility("default")))

namespace qv {

// Result of CommandSend and TcpIpSend. On every result but eErrNotOpen and
// eErrArgument the reply buffer holds the bytes received, if any.
enum ErrType : int32_t {
    eErrNone = 0,     // the reply arrived and CheckReply accepted it
    eErrCrc = 1,      // a whole reply arrived and CheckReply refused it
    eErrTimeout = 2,  // no whole reply within the reply time-out (nothing, or a short reply)
    eErrComm = 3,     // the request could not be written, or the link broke (then it is closed)
    eErrNotOpen = 4,  // no link is open
    eErrArgument = 5, // a null buffer or a zero request or reply length
};

// Baud rates: the value is the rate. Setup and InitComm take every standard
// termios rate from 50 to 921600 baud, named here or not; others give EINVAL.
enum EBaudrate : int32_t {
    EBaudUnknown = -1,
    EBaud1200 = 1200,
    EBaud2400 = 2400,
    EBaud4800 = 4800,
    EBaud9600 = 9600,
    EBaud19200 = 19200,
    EBaud38400 = 38400,
    EBaud57600 = 57600,
    EBaud115200 = 115200,
};

enum EDataBits : int32_t { EDataUnknown = -1, EData5 = 5, EData6 = 6, EData7 = 7, EData8 = 8 };

// The parity codes that the dialogs pass: 0 none, 1 odd, 2 even; mark and
// space are taken as well.
enum EParity : int32_t {
    EParUnknown = -1,
    EParNone = 0,
    EParOdd = 1,
    EParEven = 2,
    EParMark = 3,
    EParSpace = 4,
};

// 1.5 stop bits exist on the wire only with 5 data bits; otherwise they are sent as 2.
enum EStopBits : int32_t { EStopUnknown = -1, EStop1 = 0, EStop1_5 = 1, EStop2 = 2 };

// 2 is "no handshaking", the value the firmware updater passes: its binary
// pages and replies carry every byte value, and XON/XOFF handshaking would
// swallow the bytes 0x11 and 0x13 from them.
enum EHandshake : int32_t {
    EHandshakeUnknown = -1,
    EHandshakeHardware = 1, // RTS/CTS
    EHandshakeOff = 2,
    EHandshakeSoftware = 3, // XON/XOFF
};

// How Read and ReadTcpip wait (CommandSend is not affected). Blocking, the
// default: Read waits for all requested bytes or the time-out. Nonblocking:
// Read takes what has arrived and returns at once.
enum EReadTimeout : int32_t {
    EReadTimeoutUnknown = -1,
    EReadTimeoutNonblocking = 0,
    EReadTimeoutBlocking = 1
};

// Event mask bits for SetMask and WaitEvent. WaitEvent reports received data
// (EEventRecv, or EEventRcvEv for the event character, which the caller then
// finds in what it reads); the line-state bits are kept but not waited for.
enum EEvent : uint32_t {
    EEventNone = 0,
    EEventRecv = 0x0001,
    EEventRcvEv = 0x0002,
    EEventSend = 0x0004,
    EEventCTS = 0x0008,
    EEventDSR = 0x0010,
    EEventRLSD = 0x0020,
    EEventBreak = 0x0040,
    EEventError = 0x0080,
    EEventRing = 0x0100,
};

// Stands in for the overlapped-I/O record of the original interface. Every
// operation here completes before it returns, so callers pass nullptr and any
// value given is ignored.
struct OVERLAPPED;

class QV_PORTWICK_API CSerial {
public:
    static constexpr uint32_t kLinkTimeout = 0xFFFFFFFFu;
    // Reply time-out of the InitComm and InitTcpIp forms without one.
    static constexpr uint32_t kDefaultTimeoutMs = 1000;
    // TCP port of a module's data channel when the address text names none
    // ("192.168.1.5:4001" names one).
    static constexpr uint16_t kTcpIpPort = 10001;
    static constexpr uint16_t kWifiPort = 8899;
    static constexpr uint16_t kEnbdPort = 10001;

    CSerial();
    virtual ~CSerial();
    CSerial(const CSerial&) = delete;
    CSerial& operator=(const CSerial&) = delete;

    // True while a serial or TCP link is open.
    virtual bool IsOpen() const;

    // Opens a serial port in raw mode at the format last set (9600 8N1 without
    // handshaking at first; Setup changes it) and for exclusive use, and
    // discards what is queued on it; closes any open link first.
    // port: a port name as for InitComm. inQueue, outQueue: not used (the
    // system's driver sizes its own buffers). timeoutMs: the reply time-out.
    // gapMs: the silence after which a reply shorter than expected is taken
    // as whole when CheckReply accepts it (0, and the 4-argument form: about
    // 40 character times, at least 50 ms). Result: 0 when open; EINVAL for a
    // null port, ENOENT for a name that cannot be a port, ENOTTY for a file
    // that is no terminal, EBUSY for a port that is held exclusively, or the
    // error of opening it or setting its format (the port is not left open).
    virtual int32_t Open(const char* port, uint32_t inQueue, uint32_t outQueue, uint32_t timeoutMs,
                         uint32_t gapMs);
    virtual int32_t Open(const char* port, uint32_t inQueue, uint32_t outQueue, uint32_t timeoutMs);

    // Opens the link named by port and sets its format; closes any open link
    // first. port: a serial port, or "TCPIP", "WIFI" or "ENBD" (in capitals)
    // followed directly by an IPv4 address with an optional ":port" (without
    // an address: the IPv4 address of SetRemoteAddress; without a port: the
    // kind's default data port). A serial port is "COMn" (n from 1: the n-th
    // standard port, /dev/ttyS(n-1)), a name in /dev ("ttyUSB0") or a device
    // path ("/dev/ttyUSB0"); a leading "\\.\" is dropped. baud, dataBits:
    // as for Setup; parity: an EParity code; stopBits: 1.0, 1.5 or 2.0. For
    // a TCP link the format describes the module's own serial side and is
    // only kept for the getters, when valid. timeoutMs: the reply time-out
    // (kDefaultTimeoutMs in the form without it); it also bounds the TCP
    // connect. inQueue, outQueue: not used. Result: 1 when open; 0 when not,
    // with the reason in GetLastError: EINVAL for a serial format or an
    // address text that cannot be used, EDESTADDRREQ for a TCP link without
    // any address, ETIMEDOUT, ECONNREFUSED, or as for Open.
    virtual int32_t InitComm(const std::string& port, uint32_t baud, uint8_t dataBits, uint8_t parity,
                             float stopBits, uint32_t inQueue, uint32_t outQueue);
    virtual int32_t InitComm(const std::string& port, uint32_t baud, uint8_t dataBits, uint8_t parity,
                             float stopBits, uint32_t timeoutMs, uint32_t inQueue, uint32_t outQueue);

    // Connects to the module at the IPv4 address of SetRemoteAddress on
    // kTcpIpPort, as InitComm does for "TCPIP" without an address; the same
    // arguments and results.
    virtual int32_t InitTcpIp(uint32_t baud, uint8_t dataBits, uint8_t parity, float stopBits,
                              uint32_t inQueue, uint32_t outQueue);
    virtual int32_t InitTcpIp(uint32_t baud, uint8_t dataBits, uint8_t parity, float stopBits,
                              uint32_t timeoutMs, uint32_t inQueue, uint32_t outQueue);
    // Connect to the module at address ("a.b.c.d" or "a.b.c.d:port"; empty:
    // the IPv4 address of SetRemoteAddress), by default on kEnbdPort or
    // kWifiPort, as InitComm does for "ENBD" and "WIFI"; the same results.
    virtual int32_t InitENBD(const std::string& address, uint32_t baud, uint8_t dataBits, uint8_t parity,
                             float stopBits, uint32_t timeoutMs, uint32_t inQueue, uint32_t outQueue);
    virtual int32_t InitWIFI(const std::string& address, uint32_t baud, uint8_t dataBits, uint8_t parity,
                             float stopBits, uint32_t timeoutMs, uint32_t inQueue, uint32_t outQueue);

    // Close ends whichever link is open, CloseTCPIP only a TCP link; both
    // return 0, also when there was none. A serial port is first given the
    // time to send what was written to it (at most 2 s), then its queues are
    // discarded. The settings are kept for the next link.
    virtual int32_t Close();
    virtual int32_t CloseTCPIP();

    // Sets the serial line format: a standard baud rate, 5 to 8 data bits,
    // an EParity code, an EStopBits code. It applies at once to an open serial
    // port and otherwise to the next one opened. Result: 0; EINVAL for a value
    // out of range, or the error of applying it, and then the format stays as
    // it was.
    virtual int32_t Setup(EBaudrate baud, EDataBits dataBits, EParity parity, EStopBits stopBits);
    // Sets the event character that GetEventChar reports; with adjustMask it
    // also adds EEventRcvEv to the event mask. The line is not changed. Result 0.
    virtual int32_t SetEventChar(uint8_t eventChar, bool adjustMask);
    // Sets the event mask (EEvent bits) that WaitEvent waits on. Result 0.
    virtual int32_t SetMask(uint32_t mask);
    // Waits until received data is waiting on the open link. overlapped: not
    // used. timeoutMs: the longest wait (kLinkTimeout: the reply time-out).
    // Result: 0 when data is waiting; ENOTCONN without a link; EINVAL when
    // the mask has neither EEventRecv nor EEventRcvEv; ETIMEDOUT when none
    // arrived in time; EIO when the link broke (it is then closed).
    virtual int32_t WaitEvent(OVERLAPPED* overlapped, uint32_t timeoutMs);
    // Sets the handshaking, applied like Setup. Result: 0; EINVAL for a value
    // that is no EHandshake, or the error of applying it (then unchanged).
    virtual int32_t SetupHandshaking(EHandshake handshake);
    // Sets how Read and ReadTcpip wait (EReadTimeout). Result: 0; EINVAL for
    // any other value.
    virtual int32_t SetupReadTimeouts(EReadTimeout readTimeout);

    // The settings last set: the line format (also while a TCP link is open,
    // or none), the handshaking, the event mask and the event character.
    virtual EBaudrate GetBaudrate() const;
    virtual EDataBits GetDataBits() const;
    virtual EParity GetParity() const;
    virtual EStopBits GetStopBits() const;
    virtual EHandshake GetHandshaking() const;
    virtual uint32_t GetEventMask() const;
    virtual uint8_t GetEventChar() const;

    // Raw bytes over the open link; WriteTcpip and ReadTcpip over the TCP link
    // only. overlapped: not used. timeoutMs: the longest wait (kLinkTimeout:
    // the reply time-out; a write also gets the time the bytes take on the
    // line). Write sends all length bytes (the text form: the text without its
    // NUL); written, when given, receives the count sent. Read reads length
    // bytes into buffer; read, when given, receives the count read. Results:
    // 0 when all bytes went or came (and for length 0); a nonblocking Read
    // returns 0 at once with what had arrived. ENOTCONN without a link, EINVAL
    // for a null buffer, ETIMEDOUT when the time-out passed first (the bytes
    // so far are counted), or the system's error; a link that broke is closed.
    virtual int32_t Write(const char* text, uint32_t* written = nullptr, OVERLAPPED* overlapped = nullptr,
                          uint32_t timeoutMs = kLinkTimeout);
    virtual int32_t Write(const void* data, size_t length, uint32_t* written = nullptr,
                          OVERLAPPED* overlapped = nullptr, uint32_t timeoutMs = kLinkTimeout);
    virtual int32_t WriteTcpip(const void* data, size_t length, uint32_t* written = nullptr,
                               OVERLAPPED* overlapped = nullptr, uint32_t timeoutMs = kLinkTimeout);
    virtual int32_t Read(void* buffer, size_t length, uint32_t* read = nullptr,
                         OVERLAPPED* overlapped = nullptr, uint32_t timeoutMs = kLinkTimeout);
    virtual int32_t ReadTcpip(void* buffer, size_t length, uint32_t* read = nullptr,
                              OVERLAPPED* overlapped = nullptr, uint32_t timeoutMs = kLinkTimeout);
    // Takes the bytes that arrive on the TCP link within timeoutMs (0 or less:
    // those already there) into buffer, stopping early only when length bytes
    // have come: bytes left over from an earlier reply, unsolicited data.
    // Result: their count (0 for a null buffer or a length of 0 or less, with
    // nothing read); -1 when no TCP link is open, or when it broke before any
    // byte came (it is then closed; after some bytes, their count).
    virtual int32_t ReadExtraTcpip(int32_t timeoutMs, uint8_t* buffer, int32_t length);

    // One exchange over the open link: settles the line (see SettleLine),
    // writes the request (requestLength bytes, its check bytes included),
    // reads up to replyLength bytes into reply and has them checked by the virtual
    // CheckReply, so a derived class decides what a sound reply is. The reply
    // may take the reply time-out plus the time the request and reply take on
    // the line. A shorter reply counts as whole when the line then stays
    // silent for the gap time and CheckReply accepts it (an exception reply,
    // say); the rest of reply is left as it was. Result (ErrType): eErrNone;
    // eErrCrc when all replyLength bytes came and CheckReply refused them;
    // eErrTimeout when fewer came in time (none, or a cut or refused shorter
    // reply); eErrComm when the request could not be written in time or the
    // link broke (it is then closed); eErrNotOpen; eErrArgument for a null or
    // empty request or reply. eErrTimeout also when the line did not settle,
    // and then nothing was sent.
    virtual ErrType CommandSend(const uint8_t* request, uint32_t requestLength, uint8_t* reply,
                                uint32_t replyLength);
    // The same exchange, over the TCP link only.
    virtual ErrType TcpIpSend(const uint8_t* request, uint32_t requestLength, uint8_t* reply,
                              uint32_t replyLength);
    // Whether length bytes of reply are a whole and sound reply: here 1 when
    // its last two bytes are the Modbus CRC-16 of the bytes before them, low
    // byte first; 0 otherwise, and for a null reply or fewer than 2 bytes.
    virtual int32_t CheckReply(const uint8_t* reply, uint32_t length);

    // Gives a network module (identified by its MAC text, "00-11-22-aa-bb-cc")
    // a new IPv4 address ("a.b.c.d", no port). No module addressing protocol
    // is implemented: the result is always 0, with EINVAL in GetLastError for
    // arguments of the wrong form and ENOSYS otherwise.
    virtual int32_t setIPAddress(const std::string& address, const std::string& mac);
    // Discards received and unsent bytes of the open link. Result: 1 done; 0
    // without a link, or when the link broke (it is then closed).
    virtual int32_t clear();
    // Sets the reply time-out to timeoutMs and the reply gap to about 40
    // character times at baud, at least 50 ms (baud 0 or less: derived from
    // the link's own rate); opening a link sets both anew. Result: 0; EINVAL
    // for a negative time-out, and nothing changes.
    virtual int32_t SetupReadTimer(int32_t baud, int32_t timeoutMs);

    // Non-virtual helpers for the program, which links against this library.
    // The errno value that the last operation kept (see Results); 0 after success.
    int32_t GetLastError() const;
    // True while a TCP link is open.
    bool IsTcpIp() const;
    // Bytes received and not yet read, -1 without a link.
    int32_t GetWaitingCount();
    // The reply time-out in milliseconds.
    uint32_t GetReplyTimeout() const;
    // The remote IPv4 socket address of TCP links (network byte order inside,
    // as in a module record). A link opened without an address text goes to its
    // IPv4 address; the port is not taken from it, because a module record
    // holds the port its search answer came from, not its data port. Opening
    // with an address text sets it to the address connected to.
    void SetRemoteAddress(const sockaddr_in& address);
    sockaddr_in GetRemoteAddress() const;
    // The mutex that every link operation takes (see Threads).
    std::recursive_mutex& LinkMutex() const { return m_mutex; }

protected:
    // Readies the line for a request. A reply that did not come in time may
    // still come, and a reply carries nothing that ties it to its request:
    // while one is overdue, this waits until the line has been quiet for the
    // reply time-out, dropping whatever comes meanwhile, so that it is never
    // read as the answer to the next request. Then it drops the bytes still
    // waiting. A line that does not go quiet within two reply time-outs (and
    // the line time of a long reply) is given up on. Result: 0; ETIMEDOUT
    // when given up (the reply stays overdue; send nothing); ENOTCONN without
    // a link; the error of a link that broke (it is then closed). Call with
    // LinkMutex() held, as part of the operation that sends.
    int32_t SettleLine();
    // The reply to a request sent outside CommandSend did not come in time:
    // the next request waits for the line to settle, as after an exchange
    // that timed out.
    void NoteReplyOverdue();

private:
    enum class Via { Any, TcpOnly };
    int ActiveFd(Via via) const;
    int32_t Fail(int32_t error);
    bool KeepFormat(uint32_t baud, uint8_t dataBits, uint8_t parity, float stopBits);
    int32_t ApplyFormat();
    int32_t InitTcpIpAt(const std::string& address, uint32_t baud, uint8_t dataBits, uint8_t parity,
                        float stopBits, uint32_t timeoutMs, uint16_t defaultPort);
    void CloseSerialFd();
    void CloseSocketFd();
    void LinkLost(int error);
    int32_t SettleFd(int fd, bool socket);
    uint32_t EffectiveTimeout(uint32_t timeoutMs) const;
    uint32_t GapMs() const;
    uint32_t TransmitTimeMs(size_t bytes) const;
    ErrType Exchange(Via via, const uint8_t* request, uint32_t requestLength, uint8_t* reply,
                     uint32_t replyLength);
    int32_t ReadVia(Via via, void* buffer, size_t length, uint32_t* read, uint32_t timeoutMs);
    int32_t WriteVia(Via via, const void* data, size_t length, uint32_t* written, uint32_t timeoutMs);

    mutable std::recursive_mutex m_mutex;
    int m_serial = -1;
    int m_socket = -1;
    sockaddr_in m_remote{};
    uint32_t m_timeoutMs = kDefaultTimeoutMs;
    uint32_t m_gapMs = 0; // 0: derived from the baud rate
    EBaudrate m_baud = EBaud9600;
    EDataBits m_dataBits = EData8;
    EParity m_parity = EParNone;
    EStopBits m_stopBits = EStop1;
    EHandshake m_handshake = EHandshakeOff;
    EReadTimeout m_readTimeout = EReadTimeoutBlocking;
    uint32_t m_eventMask = EEventNone;
    uint8_t m_eventChar = 0;
    int32_t m_lastError = 0;
    // A reply is overdue since the moment its wait ended (see SettleLine);
    // a link opened or closed has none.
    bool m_replyOverdue = false;
    std::chrono::steady_clock::time_point m_overdueSince{};
};

} // namespace qv

#pragma once
// The link to a controller: libportwick's CSerial, which moves the bytes,
// plus the Modbus ASCII form of every frame, the check of replies in either
// form, and the raw operations of the flash-save waits.
//
// Callers always hand CommandSend a binary request with its CRC and always
// get a binary reply back (ending in a CRC the link computed when the line
// ran in ASCII form); the ASCII form exists only between this class and the
// base. Whether it is on, and the model family that sets the ASCII frame
// limit, are read at every call from the settings given at construction
// (null: always binary, as for the firmware updater's own link).
//
// Threads: every exchange holds LinkMutex(); an ASCII read or write cut into
// chunks holds it from its first chunk to its last.
//
// A lost link: when the line breaks under an open link (a port that
// vanishes, a peer that hangs up), the link stays lost until it is opened
// again or closed on purpose. While lost it reports itself open, so that no
// caller (the conversion library falls back to opening COM1 for a link that
// was never opened) opens another port in its place, and every exchange
// fails at once with eErrComm, the lost-link result.
#include "link/LinkSettings.h"
#include "link/ReplyCrc.h"
#include "portwick/CSerial.h"

#include <atomic>
#include <cstdint>
#include <string>

namespace qv {

class CPlcLink : public CSerial {
public:
    // The longest ASCII text of one exchange: 100 characters, 128 for the
    // model families 2-5.
    static constexpr int32_t kAsciiLimit = 100;
    static constexpr int32_t kAsciiLimitLarge = 128;

    explicit CPlcLink(const LinkSettings* settings = nullptr);
    ~CPlcLink() override;

    // Open, close: opening (any Open or Init* form) or closing on purpose ends
    // the lost state.
    bool IsOpen() const override;
    int32_t Open(const char* port, uint32_t inQueue, uint32_t outQueue, uint32_t timeoutMs,
                 uint32_t gapMs) override;
    int32_t Open(const char* port, uint32_t inQueue, uint32_t outQueue, uint32_t timeoutMs) override;
    int32_t InitComm(const std::string& port, uint32_t baud, uint8_t dataBits, uint8_t parity, float stopBits,
                     uint32_t inQueue, uint32_t outQueue) override;
    int32_t InitComm(const std::string& port, uint32_t baud, uint8_t dataBits, uint8_t parity, float stopBits,
                     uint32_t timeoutMs, uint32_t inQueue, uint32_t outQueue) override;
    int32_t InitTcpIp(uint32_t baud, uint8_t dataBits, uint8_t parity, float stopBits, uint32_t inQueue,
                      uint32_t outQueue) override;
    int32_t InitTcpIp(uint32_t baud, uint8_t dataBits, uint8_t parity, float stopBits, uint32_t timeoutMs,
                      uint32_t inQueue, uint32_t outQueue) override;
    int32_t InitENBD(const std::string& address, uint32_t baud, uint8_t dataBits, uint8_t parity,
                     float stopBits, uint32_t timeoutMs, uint32_t inQueue, uint32_t outQueue) override;
    int32_t InitWIFI(const std::string& address, uint32_t baud, uint8_t dataBits, uint8_t parity,
                     float stopBits, uint32_t timeoutMs, uint32_t inQueue, uint32_t outQueue) override;
    int32_t Close() override;
    int32_t CloseTCPIP() override;

    // One request and its reply: binary request with CRC in, binary reply of
    // replyLength bytes out. Results: eErrNone (then check the reply's
    // function byte: an exception reply, or in ASCII form the reply to a
    // chunk that was not its echo, comes back as the reply; a reply to a
    // read or an echoed write (ReplyAnswersRequest) that comes from another
    // station, holds other than the data asked for or echoes another
    // address, value or quantity, in either form, comes back cleared,
    // function byte 0), eErrCrc, eErrTimeout (also when the line did not
    // settle after an earlier time-out: see CSerial::SettleLine), eErrComm
    // (the request could not be written, the link broke or is lost, or, in
    // ASCII form, the request can neither go in one exchange nor be cut),
    // eErrNotOpen, eErrArgument (as the base, and in ASCII form: a read of 0
    // items, a read whose data do not fit one byte count or the reply
    // buffer, a write whose counts disagree with its data, a reply of more
    // than 256 bytes). Nothing is sent for eErrArgument.
    ErrType CommandSend(const uint8_t* request, uint32_t requestLength, uint8_t* reply,
                        uint32_t replyLength) override;
    // Whether a received reply is whole and sound: binary by its CRC, ASCII
    // by ":", the LRC and the final CR LF.
    int32_t CheckReply(const uint8_t* reply, uint32_t length) override;

    // A reply read outside CommandSend, binary out: in ASCII form it reads
    // 2 * length + 1 characters and converts them. length: 1-256. The wait is
    // bounded (kLinkTimeout: the reply time-out); after a time-out the next
    // request waits for the line to settle, as after CommandSend's. Result:
    // as the base Read; EINVAL for a length out of range; ENOTCONN while
    // lost.
    virtual int32_t ReadRaw(uint8_t* buffer, int32_t length, uint32_t* read = nullptr,
                            OVERLAPPED* overlapped = nullptr, uint32_t timeoutMs = kLinkTimeout);
    // A frame written without waiting for the reply, binary in (with CRC): in
    // ASCII form it sends the frame's ASCII form. The line is settled first,
    // as for CommandSend (a late reply to an earlier request is dropped).
    // length: 3-256. Result: as the base Write; ETIMEDOUT, with nothing
    // sent, for a line that did not settle; EINVAL for a length out of
    // range; ENOTCONN while lost.
    virtual int32_t WriteRaw(const uint8_t* frame, int32_t length, uint32_t* written = nullptr,
                             OVERLAPPED* overlapped = nullptr, uint32_t timeoutMs = kLinkTimeout);
    // The base text Write.
    virtual int32_t WriteText(const char* text, uint32_t* written = nullptr, OVERLAPPED* overlapped = nullptr,
                              uint32_t timeoutMs = kLinkTimeout);

    // True after the line broke under the open link, until it is opened again
    // or closed.
    bool IsLost() const;
    // ASCII form and frame limit as the settings say now.
    bool AsciiMode() const;
    int32_t AsciiLimit() const;

    // The serial port the connect dialog opened ("COM3", "/dev/ttyUSB0").
    const std::string& PortName() const { return m_portName; }
    void SetPortName(std::string name) { m_portName = std::move(name); }
    // 1 when the port name occurs in the description of a present serial
    // port (a plain substring test), 0 otherwise.
    int32_t ListComPorts() const;
    // The same over the serial-port tree under sysfsTtyRoot (tests give their
    // own; the system's is /sys/class/tty).
    int32_t ListComPorts(const std::string& sysfsTtyRoot) const;

    // The Modbus CRC-16.
    static uint16_t CalcCrc16(size_t length, const uint8_t* bytes);

private:
    ErrType SendAscii(const uint8_t* request, uint32_t requestLength, uint8_t* reply, uint32_t replyLength);
    ErrType SendAsciiWhole(const uint8_t* request, uint32_t requestLength, uint8_t* reply,
                           uint32_t replyLength);
    ErrType SendAsciiWrite(const uint8_t* request, uint32_t requestLength, uint8_t* reply,
                           uint32_t replyLength);
    ErrType SendAsciiRead(const uint8_t* request, uint32_t requestLength, uint8_t* reply,
                          uint32_t replyLength);
    // One ASCII exchange: the text of frame (binary, without CRC), and a reply
    // of at most replyChars characters into replyText.
    ErrType AsciiExchange(const uint8_t* frame, size_t length, std::string& replyText, uint32_t replyChars);
    // Marks the link lost when the line broke under it during an operation.
    void NoteBreak(bool wasOpen);

    const LinkSettings* m_settings;
    std::string m_portName;
    std::atomic<bool> m_lost{false};
    // The form of the exchange in hand (set under LinkMutex()), so that a
    // change of the settings meanwhile does not change how its reply is
    // judged; outside an exchange the settings decide.
    enum class Form { None, Binary, Ascii };
    std::atomic<Form> m_exchangeForm{Form::None};
    // The length of the binary reply CheckReply last accepted (set under
    // LinkMutex()): how much of the reply buffer the base filled.
    uint32_t m_acceptedLength = 0;
};

} // namespace qv

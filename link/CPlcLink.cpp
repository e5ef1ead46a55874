#include "link/CPlcLink.h"

#include "core/file/Crc16.h"
#include "link/LinkMutex.h"
#include "link/ModbusAscii.h"
#include "link/ReplyAcceptance.h"
#include "platform/SerialPorts.h"

#include <cerrno>
#include <cstring>
#include <mutex>
#include <vector>

namespace qv {

namespace {

using Lock = std::lock_guard<std::recursive_mutex>;

// The loop test goes out in binary even in ASCII form: it checks the line
// itself, before the form is known to work.
bool IsLoopTest(const uint8_t* request, uint32_t length) {
    return length >= 2 && request[0] == 0x01 && request[1] == 0x3A;
}

bool IsRead(uint8_t function) {
    return function == 0x01 || function == 0x03 || function == 0x66 || function == 0x6B;
}

bool IsWordWrite(uint8_t function) {
    return function == 0x10 || function == 0x65 || function == 0x6A;
}

// The longest binary reply one exchange takes here; its ASCII form is 513
// characters.
constexpr uint32_t kMaxReply = 256;
// The characters of a chunk's echo reply: station, function, address, count.
constexpr uint32_t kEchoChars = 17;

uint16_t Word(const uint8_t* bytes) {
    return uint16_t(bytes[0] << 8 | bytes[1]);
}

void PutWord(uint8_t* bytes, uint32_t value) {
    bytes[0] = uint8_t(value >> 8);
    bytes[1] = uint8_t(value & 0xFF);
}

// An ASCII reply whose function code has bit 7 set: its fourth character
// (the first digit of the function code) is "8" or above.
bool IsAsciiException(const std::string& text) {
    return text.size() > 3 && text[3] >= '8';
}

// The binary form of an ASCII reply into the caller's buffer; its length.
uint32_t ConvertReply(const std::string& text, uint8_t* reply, uint32_t replyLength) {
    return uint32_t(FromModbusAscii(text.data(), text.size(), reply, replyLength));
}

// A reply that does not answer its request reaches the caller cleared: its
// function byte 0 matches no request, so every caller refuses it as it
// refuses any wrong reply, and none of its bytes can pass for data.
void RefuseReply(uint8_t* reply, uint32_t replyLength) {
    std::memset(reply, 0, replyLength);
}

} // namespace

CPlcLink::CPlcLink(const LinkSettings* settings) : m_settings(settings) {}

CPlcLink::~CPlcLink() = default;

bool CPlcLink::IsOpen() const {
    return m_lost || CSerial::IsOpen();
}

// Opening a link, or closing one on purpose, is what ends the lost state.
int32_t CPlcLink::Open(const char* port, uint32_t inQueue, uint32_t outQueue, uint32_t timeoutMs,
                       uint32_t gapMs) {
    Lock lock(LinkMutex());
    m_lost = false;
    return CSerial::Open(port, inQueue, outQueue, timeoutMs, gapMs);
}

int32_t CPlcLink::Open(const char* port, uint32_t inQueue, uint32_t outQueue, uint32_t timeoutMs) {
    Lock lock(LinkMutex());
    m_lost = false;
    return CSerial::Open(port, inQueue, outQueue, timeoutMs);
}

int32_t CPlcLink::InitComm(const std::string& port, uint32_t baud, uint8_t dataBits, uint8_t parity,
                           float stopBits, uint32_t inQueue, uint32_t outQueue) {
    Lock lock(LinkMutex());
    m_lost = false;
    return CSerial::InitComm(port, baud, dataBits, parity, stopBits, inQueue, outQueue);
}

int32_t CPlcLink::InitComm(const std::string& port, uint32_t baud, uint8_t dataBits, uint8_t parity,
                           float stopBits, uint32_t timeoutMs, uint32_t inQueue, uint32_t outQueue) {
    Lock lock(LinkMutex());
    m_lost = false;
    return CSerial::InitComm(port, baud, dataBits, parity, stopBits, timeoutMs, inQueue, outQueue);
}

int32_t CPlcLink::InitTcpIp(uint32_t baud, uint8_t dataBits, uint8_t parity, float stopBits, uint32_t inQueue,
                            uint32_t outQueue) {
    Lock lock(LinkMutex());
    m_lost = false;
    return CSerial::InitTcpIp(baud, dataBits, parity, stopBits, inQueue, outQueue);
}

int32_t CPlcLink::InitTcpIp(uint32_t baud, uint8_t dataBits, uint8_t parity, float stopBits,
                            uint32_t timeoutMs, uint32_t inQueue, uint32_t outQueue) {
    Lock lock(LinkMutex());
    m_lost = false;
    return CSerial::InitTcpIp(baud, dataBits, parity, stopBits, timeoutMs, inQueue, outQueue);
}

int32_t CPlcLink::InitENBD(const std::string& address, uint32_t baud, uint8_t dataBits, uint8_t parity,
                           float stopBits, uint32_t timeoutMs, uint32_t inQueue, uint32_t outQueue) {
    Lock lock(LinkMutex());
    m_lost = false;
    return CSerial::InitENBD(address, baud, dataBits, parity, stopBits, timeoutMs, inQueue, outQueue);
}

int32_t CPlcLink::InitWIFI(const std::string& address, uint32_t baud, uint8_t dataBits, uint8_t parity,
                           float stopBits, uint32_t timeoutMs, uint32_t inQueue, uint32_t outQueue) {
    Lock lock(LinkMutex());
    m_lost = false;
    return CSerial::InitWIFI(address, baud, dataBits, parity, stopBits, timeoutMs, inQueue, outQueue);
}

int32_t CPlcLink::Close() {
    Lock lock(LinkMutex());
    m_lost = false;
    return CSerial::Close();
}

int32_t CPlcLink::CloseTCPIP() {
    Lock lock(LinkMutex());
    // Only a TCP link is closed here; a lost serial link stays lost.
    if (CSerial::IsTcpIp() || !CSerial::IsOpen()) m_lost = false;
    return CSerial::CloseTCPIP();
}

bool CPlcLink::IsLost() const {
    return m_lost;
}

void CPlcLink::NoteBreak(bool wasOpen) {
    if (wasOpen && !CSerial::IsOpen()) m_lost = true;
}

bool CPlcLink::AsciiMode() const {
    return m_settings != nullptr && m_settings->asciiMode.load() != 0;
}

int32_t CPlcLink::AsciiLimit() const {
    const int32_t family = m_settings != nullptr ? m_settings->modelFamily.load() : 0;
    return family >= 2 && family <= 5 ? kAsciiLimitLarge : kAsciiLimit;
}

ErrType CPlcLink::CommandSend(const uint8_t* request, uint32_t requestLength, uint8_t* reply,
                              uint32_t replyLength) {
    Lock lock(LinkMutex());
    if (m_lost) return eErrComm;
    const bool wasOpen = CSerial::IsOpen();
    ErrType result;
    if (!AsciiMode() || request == nullptr || IsLoopTest(request, requestLength)) {
        m_exchangeForm = Form::Binary;
        m_acceptedLength = 0;
        result = CSerial::CommandSend(request, requestLength, reply, replyLength);
        // The base takes a shorter reply once the line goes quiet, for the
        // exception replies; a read's data must all be there.
        if (result == eErrNone && !ReplyAnswersRequest(request, requestLength, reply, m_acceptedLength))
            RefuseReply(reply, replyLength);
    } else {
        m_exchangeForm = Form::Ascii;
        result = SendAscii(request, requestLength, reply, replyLength);
    }
    m_exchangeForm = Form::None;
    NoteBreak(wasOpen);
    return result;
}

ErrType CPlcLink::SendAscii(const uint8_t* request, uint32_t requestLength, uint8_t* reply,
                            uint32_t replyLength) {
    // A frame needs its station, function and CRC; a reply of more than
    // kMaxReply bytes is more than any request of the protocol asks for.
    if (requestLength < 4 || reply == nullptr || replyLength == 0 || replyLength > kMaxReply)
        return eErrArgument;
    const uint8_t function = request[1];
    if (IsRead(function)) return SendAsciiRead(request, requestLength, reply, replyLength);
    if (2 * requestLength + 1 <= uint32_t(AsciiLimit()))
        return SendAsciiWhole(request, requestLength, reply, replyLength);
    if (function == 0x0F || IsWordWrite(function))
        return SendAsciiWrite(request, requestLength, reply, replyLength);
    // Too long for one exchange and of no form that can be cut: it cannot go
    // out, and the caller must not take the empty reply for an answer.
    return eErrComm;
}

ErrType CPlcLink::AsciiExchange(const uint8_t* frame, size_t length, std::string& replyText,
                                uint32_t replyChars) {
    const std::string text = ToModbusAscii(frame, length);
    replyText.assign(replyChars, '\0');
    const ErrType result =
        CSerial::CommandSend(reinterpret_cast<const uint8_t*>(text.data()), uint32_t(text.size()),
                             reinterpret_cast<uint8_t*>(replyText.data()), replyChars);
    // A shorter reply (an exception) leaves the rest of the buffer zero.
    const size_t end = replyText.find('\0');
    if (end != std::string::npos) replyText.resize(end);
    return result;
}

ErrType CPlcLink::SendAsciiWhole(const uint8_t* request, uint32_t requestLength, uint8_t* reply,
                                 uint32_t replyLength) {
    std::string replyText;
    const ErrType result = AsciiExchange(request, requestLength - 2, replyText, 2 * replyLength + 1);
    if (result != eErrNone) return result;
    const uint32_t length = ConvertReply(replyText, reply, replyLength);
    if (!ReplyAnswersRequest(request, requestLength, reply, length)) RefuseReply(reply, replyLength);
    return eErrNone;
}

ErrType CPlcLink::SendAsciiWrite(const uint8_t* request, uint32_t requestLength, uint8_t* reply,
                                 uint32_t replyLength) {
    const uint8_t function = request[1];
    const uint32_t count = Word(request + 4);
    const uint32_t dataBytes = requestLength - 9;
    // The frame must be what it says: a byte count matching its data and its
    // item count, and room for the echo.
    if (requestLength < 9 || request[6] != dataBytes || count == 0 || replyLength < 8) return eErrArgument;
    const bool coils = function == 0x0F;
    if (coils ? (count + 7) / 8 != dataBytes : 2 * count != dataBytes) return eErrArgument;

    const uint32_t limit = uint32_t(AsciiLimit());
    // Items per chunk: bytes of coils (8 coils each) or words.
    const uint32_t perChunk = coils ? 8 * ((limit - 19) / 2) : (limit - 19) / 4;
    uint32_t address = Word(request + 2);
    uint32_t remaining = count;
    const uint8_t* data = request + 7;
    std::vector<uint8_t> chunk;
    std::string replyText;
    while (remaining > 0) {
        const uint32_t items = remaining > perChunk ? perChunk : remaining;
        const uint32_t bytes = coils ? (items + 7) / 8 : 2 * items;
        // The chunk as a binary frame, its CRC included, so that its echo is
        // judged as any write's.
        chunk.assign(9 + bytes, 0);
        chunk[0] = request[0];
        chunk[1] = function;
        PutWord(&chunk[2], address);
        PutWord(&chunk[4], items);
        chunk[6] = uint8_t(bytes);
        std::memcpy(&chunk[7], data, bytes);
        AppendFrameCrc(chunk.data(), chunk.size() - 2);
        const ErrType result = AsciiExchange(chunk.data(), chunk.size() - 2, replyText, kEchoChars);
        if (result != eErrNone) return result;
        // A reply that does not answer this chunk, an exception, or a reply
        // of another function ends the write: the caller gets it (cleared
        // when it answers nothing) and sees its function byte.
        uint8_t echo[8] = {};
        const uint32_t echoLength = ConvertReply(replyText, echo, sizeof echo);
        if (!ReplyAnswersRequest(chunk.data(), uint32_t(chunk.size()), echo, echoLength)) {
            RefuseReply(reply, replyLength);
            return eErrNone;
        }
        if (IsAsciiException(replyText) || echo[1] != function) {
            ConvertReply(replyText, reply, replyLength);
            return eErrNone;
        }
        address += items;
        data += bytes;
        remaining -= items;
    }
    // All chunks went: the caller gets the echo of its own request.
    std::memcpy(reply, request, 6);
    AppendFrameCrc(reply, 6);
    return eErrNone;
}

ErrType CPlcLink::SendAsciiRead(const uint8_t* request, uint32_t requestLength, uint8_t* reply,
                                uint32_t replyLength) {
    const uint8_t function = request[1];
    const uint32_t count = Word(request + 4);
    const bool coils = function == 0x01;
    const uint32_t totalBytes = coils ? (count + 7) / 8 : 2 * count;
    // A read of nothing has no reply to wait for; a read whose data cannot
    // be counted in the reply's byte-count byte, or do not fit the caller's
    // buffer, cannot be merged.
    if (requestLength != 8 || count == 0 || totalBytes > 255 || totalBytes + 5 > replyLength)
        return eErrArgument;

    const uint32_t m = uint32_t(AsciiLimit()) - 13;
    uint32_t address = Word(request + 2);
    uint32_t remaining = count;
    std::string merged;
    std::string replyText;
    while (remaining > 0) {
        uint32_t items;
        if (coils)
            items = (remaining / 8) * 2 > m ? 8 * (m / 2) : remaining;
        else
            items = 2 * remaining > m ? m / 2 : remaining;
        const uint32_t bytes = coils ? (items + 7) / 8 : 2 * items;
        uint8_t chunk[6] = {request[0], function, 0, 0, 0, 0};
        PutWord(&chunk[2], address);
        PutWord(&chunk[4], items);
        const ErrType result = AsciiExchange(chunk, sizeof chunk, replyText, 2 * bytes + 11);
        if (result != eErrNone) return result;
        uint8_t head[3] = {};
        FromModbusAscii(replyText.data(), replyText.size(), head, sizeof head);
        if (head[0] != request[0]) {
            RefuseReply(reply, replyLength);
            return eErrNone;
        }
        if (IsAsciiException(replyText) || head[1] != function) {
            ConvertReply(replyText, reply, replyLength);
            return eErrNone;
        }
        // A reply accepted by its LRC but carrying other than the data asked
        // for (a short reply once the line went quiet) answers no chunk.
        if (head[2] != bytes || replyText.size() != 2 * bytes + 11) {
            RefuseReply(reply, replyLength);
            return eErrNone;
        }
        if (merged.empty()) {
            merged = replyText;
        } else if (!MergeAsciiReply(merged, replyText)) {
            RefuseReply(reply, replyLength);
            return eErrNone;
        }
        address += items;
        remaining -= items;
    }
    // The byte count of the merged reply is that of all chunks.
    static constexpr char kHex[] = "0123456789ABCDEF";
    merged[5] = kHex[totalBytes >> 4];
    merged[6] = kHex[totalBytes & 0x0F];
    ConvertReply(merged, reply, replyLength);
    return eErrNone;
}

int32_t CPlcLink::CheckReply(const uint8_t* reply, uint32_t length) {
    if (reply == nullptr || length < 2) return 0;
    const bool ascii = m_exchangeForm == Form::None ? AsciiMode() : m_exchangeForm == Form::Ascii;
    if (!ascii || reply[1] == 0x3A) {
        const bool sound = CheckReplyCrc(reply, length);
        m_acceptedLength = sound ? length : 0;
        return sound ? 1 : 0;
    }
    if (length < 5 || reply[0] != ':' || reply[length - 2] != '\r' || reply[length - 1] != '\n') return 0;
    const std::string lrc = ModbusLrc(reinterpret_cast<const char*>(reply) + 1, length - 5);
    return reply[length - 4] == uint8_t(lrc[0]) && reply[length - 3] == uint8_t(lrc[1]) ? 1 : 0;
}

int32_t CPlcLink::ReadRaw(uint8_t* buffer, int32_t length, uint32_t* read, OVERLAPPED* overlapped,
                          uint32_t timeoutMs) {
    Lock lock(LinkMutex());
    if (read) *read = 0;
    if (buffer == nullptr || length < 1 || uint32_t(length) > kMaxReply) return EINVAL;
    if (m_lost) return ENOTCONN;
    const bool wasOpen = CSerial::IsOpen();
    int32_t result;
    if (!AsciiMode()) {
        result = CSerial::Read(buffer, size_t(length), read, overlapped, timeoutMs);
    } else {
        std::string text(2 * size_t(length) + 1, '\0');
        uint32_t got = 0;
        result = CSerial::Read(text.data(), text.size(), &got, overlapped, timeoutMs);
        if (result == 0) {
            const size_t bytes = FromModbusAscii(text.data(), text.size(), buffer, size_t(length));
            if (read) *read = uint32_t(bytes);
        } else if (read) {
            *read = got / 2;
        }
    }
    // A reply that did not come in time may still come.
    if (result == ETIMEDOUT) NoteReplyOverdue();
    NoteBreak(wasOpen);
    return result;
}

int32_t CPlcLink::WriteRaw(const uint8_t* frame, int32_t length, uint32_t* written, OVERLAPPED* overlapped,
                           uint32_t timeoutMs) {
    Lock lock(LinkMutex());
    if (written) *written = 0;
    if (frame == nullptr || length < 3 || uint32_t(length) > kMaxReply) return EINVAL;
    if (m_lost) return ENOTCONN;
    const bool wasOpen = CSerial::IsOpen();
    // The raw frames are answered through ReadRaw, which takes whatever is
    // waiting: the line is settled as for an exchange, and a line that does
    // not settle gets nothing.
    int32_t result = SettleLine();
    if (result == 0) {
        if (!AsciiMode()) {
            result = CSerial::Write(frame, size_t(length), written, overlapped, timeoutMs);
        } else {
            const std::string text = ToModbusAscii(frame, size_t(length) - 2);
            result = CSerial::Write(text.data(), text.size(), written, overlapped, timeoutMs);
        }
    }
    NoteBreak(wasOpen);
    return result;
}

int32_t CPlcLink::WriteText(const char* text, uint32_t* written, OVERLAPPED* overlapped, uint32_t timeoutMs) {
    Lock lock(LinkMutex());
    if (written) *written = 0;
    if (m_lost) return ENOTCONN;
    const bool wasOpen = CSerial::IsOpen();
    const int32_t result = CSerial::Write(text, written, overlapped, timeoutMs);
    NoteBreak(wasOpen);
    return result;
}

int32_t CPlcLink::ListComPorts() const {
    return ListComPorts(kSysfsTtyRoot);
}

int32_t CPlcLink::ListComPorts(const std::string& sysfsTtyRoot) const {
    // The device prefix of the Windows names ("\\.\COM13") is no part of
    // the port's name; past it, a plain substring test, so COM1 is also found
    // in a port named COM10.
    std::string name = m_portName;
    if (name.rfind("\\\\.\\", 0) == 0) name.erase(0, 4);
    if (name.empty()) return 0;
    for (const SerialPortInfo& port : PresentSerialPorts(sysfsTtyRoot))
        if (port.friendlyName.find(name) != std::string::npos) return 1;
    return 0;
}

uint16_t CPlcLink::CalcCrc16(size_t length, const uint8_t* bytes) {
    return Crc16Modbus(length, bytes);
}

} // namespace qv

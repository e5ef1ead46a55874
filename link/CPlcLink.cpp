#include "link/CPlcLink.h"

#include "core/file/Crc16.h"
#include "link/LinkMutex.h"

#include <mutex>

namespace qv {

CPlcLink::CPlcLink(const LinkSettings* settings) : m_settings(settings) {}

CPlcLink::~CPlcLink() = default;

bool CPlcLink::IsOpen() const {
    return CSerial::IsOpen() || m_lost;
}

int32_t CPlcLink::Open(const char* port, uint32_t inQueue, uint32_t outQueue, uint32_t timeoutMs,
                       uint32_t gapMs) {
    m_lost = false;
    return CSerial::Open(port, inQueue, outQueue, timeoutMs, gapMs);
}
int32_t CPlcLink::Open(const char* port, uint32_t inQueue, uint32_t outQueue, uint32_t timeoutMs) {
    m_lost = false;
    return CSerial::Open(port, inQueue, outQueue, timeoutMs);
}
int32_t CPlcLink::InitComm(const std::string& port, uint32_t baud, uint8_t dataBits, uint8_t parity,
                           float stopBits, uint32_t inQueue, uint32_t outQueue) {
    m_lost = false;
    return CSerial::InitComm(port, baud, dataBits, parity, stopBits, inQueue, outQueue);
}
int32_t CPlcLink::InitComm(const std::string& port, uint32_t baud, uint8_t dataBits, uint8_t parity,
                           float stopBits, uint32_t timeoutMs, uint32_t inQueue, uint32_t outQueue) {
    m_lost = false;
    return CSerial::InitComm(port, baud, dataBits, parity, stopBits, timeoutMs, inQueue, outQueue);
}
int32_t CPlcLink::InitTcpIp(uint32_t baud, uint8_t dataBits, uint8_t parity, float stopBits, uint32_t inQueue,
                            uint32_t outQueue) {
    m_lost = false;
    return CSerial::InitTcpIp(baud, dataBits, parity, stopBits, inQueue, outQueue);
}
int32_t CPlcLink::InitTcpIp(uint32_t baud, uint8_t dataBits, uint8_t parity, float stopBits,
                            uint32_t timeoutMs, uint32_t inQueue, uint32_t outQueue) {
    m_lost = false;
    return CSerial::InitTcpIp(baud, dataBits, parity, stopBits, timeoutMs, inQueue, outQueue);
}
int32_t CPlcLink::InitENBD(const std::string& address, uint32_t baud, uint8_t dataBits, uint8_t parity,
                           float stopBits, uint32_t timeoutMs, uint32_t inQueue, uint32_t outQueue) {
    m_lost = false;
    return CSerial::InitENBD(address, baud, dataBits, parity, stopBits, timeoutMs, inQueue, outQueue);
}
int32_t CPlcLink::InitWIFI(const std::string& address, uint32_t baud, uint8_t dataBits, uint8_t parity,
                           float stopBits, uint32_t timeoutMs, uint32_t inQueue, uint32_t outQueue) {
    m_lost = false;
    return CSerial::InitWIFI(address, baud, dataBits, parity, stopBits, timeoutMs, inQueue, outQueue);
}
int32_t CPlcLink::Close() {
    m_lost = false;
    return CSerial::Close();
}
int32_t CPlcLink::CloseTCPIP() {
    m_lost = false;
    return CSerial::CloseTCPIP();
}

ErrType CPlcLink::CommandSend(const uint8_t* request, uint32_t requestLength, uint8_t* reply,
                              uint32_t replyLength) {
    std::lock_guard lock(LinkMutex());
    return CSerial::CommandSend(request, requestLength, reply, replyLength);
}

int32_t CPlcLink::CheckReply(const uint8_t* reply, uint32_t length) {
    return CheckReplyCrc(reply, length) ? 1 : 0;
}

int32_t CPlcLink::ReadRaw(uint8_t* buffer, int32_t length, uint32_t* read, OVERLAPPED* overlapped,
                          uint32_t timeoutMs) {
    return CSerial::Read(buffer, size_t(length), read, overlapped, timeoutMs);
}

int32_t CPlcLink::WriteRaw(const uint8_t* frame, int32_t length, uint32_t* written, OVERLAPPED* overlapped,
                           uint32_t timeoutMs) {
    return CSerial::Write(frame, size_t(length), written, overlapped, timeoutMs);
}

int32_t CPlcLink::WriteText(const char* text, uint32_t* written, OVERLAPPED* overlapped, uint32_t timeoutMs) {
    return CSerial::Write(text, written, overlapped, timeoutMs);
}

bool CPlcLink::IsLost() const {
    return m_lost;
}

bool CPlcLink::AsciiMode() const {
    return m_settings != nullptr && m_settings->asciiMode.load() != 0;
}

int32_t CPlcLink::AsciiLimit() const {
    const int32_t family = m_settings != nullptr ? m_settings->modelFamily.load() : 0;
    return family >= 2 && family <= 5 ? kAsciiLimitLarge : kAsciiLimit;
}

int32_t CPlcLink::ListComPorts() const {
    return 0;
}

uint16_t CPlcLink::CalcCrc16(size_t length, const uint8_t* bytes) {
    return Crc16Modbus(length, bytes);
}

} // namespace qv

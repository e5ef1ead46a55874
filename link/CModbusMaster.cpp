/*
 * Builds binary Modbus request frames, sends them over the shared link and unpacks the replies.
 * Each operation checks its arguments, fills a frame ending in its CRC, clears m_reply and hands
 * both to Exchange, which judges the answer and reports a failure. Reads then copy the data out of
 * m_reply, so one master serves one operation at a time.
 */
#include "link/CModbusMaster.h"

#include "document/MessageText.h"
#include "link/LinkResultMessages.h"
#include "link/MessageWindow.h"
#include "link/ReplyCrc.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace qv {

namespace {

constexpr int32_t kMsgReadCoils = 61460;      // "读线圈出错!"
constexpr int32_t kMsgReadRegisters = 61461;  // "读寄存器错误!"
constexpr int32_t kMsgWriteCoil = 61464;      // "写单线圈出错!"
constexpr int32_t kMsgWriteRegister = 61468;  // "写寄存器出错!"
constexpr int32_t kMsgWriteRegisters = 61470; // "写多个寄存器出错!"
// The full reply is 250 + 5 = 255 bytes, which fits the 256 of m_reply.
constexpr int32_t kMaxCoils = 2000;           // 250 data bytes

// [st][fn][aH][aL][b4][b5][CRC]
void ShortRequest(uint8_t* frame, uint8_t station, uint8_t function, uint16_t address, uint16_t value) {
    frame[0] = station;
    frame[1] = function;
    frame[2] = uint8_t(address >> 8);
    frame[3] = uint8_t(address & 0xFF);
    frame[4] = uint8_t(value >> 8);
    frame[5] = uint8_t(value & 0xFF);
    AppendFrameCrc(frame, 6);
}

} // namespace

// The link is held by shared pointer, but the settings are a plain pointer into state, so state
// must outlive the master.
CModbusMaster::CModbusMaster(OnlineState& state) : m_link(state.Link()), m_settings(&state.settings) {}

CModbusMaster::~CModbusMaster() = default;

int32_t CModbusMaster::BlockSize() const {
    // Loaded once, so that both comparisons see the same family even if it changes meanwhile.
    const int32_t family = m_settings->modelFamily.load();
    return family >= 2 && family <= 4 ? kBlockSmall : kBlockLarge;
}

bool CModbusMaster::Exchange(const uint8_t* request, uint32_t requestLength, uint8_t* reply,
                             uint32_t replyLength, int32_t wrongReplyMessage, bool toMessageWindow) {
    const ErrType result = m_link->CommandSend(request, requestLength, reply, replyLength);
    int32_t messageId = ModbusMessageOfLinkResult(result);
    // A link error takes precedence over the function check. A Modbus exception sets bit 7 of the
    // function byte, so a refused read 0x03 comes back as 0x83 and fails here.
    if (messageId == 0 && reply[1] != request[1]) messageId = wrongReplyMessage;
    if (messageId == 0) return true;
    if (toMessageWindow)
        PostToMessageWindow(messageId);
    else
        ShowMessage(messageId);
    return false;
}

int32_t CModbusMaster::ReadCoils(uint8_t station, uint16_t address, int32_t count, uint8_t* destination) {
    if (m_link == nullptr || count < 1 || count > kMaxCoils || destination == nullptr) return 0;
    // Rounds up to whole bytes: 10 coils need 2, and the reply is 7 long with station, function,
    // byte count and CRC.
    const uint32_t bytes = uint32_t(count + 7) / 8;
    uint8_t request[8];
    ShortRequest(request, station, 0x01, address, uint16_t(count));
    std::memset(m_reply, 0, sizeof m_reply);
    if (!Exchange(request, sizeof request, m_reply, bytes + 5, kMsgReadCoils, true)) return 0;
    std::memcpy(destination, m_reply + 3, std::min<uint32_t>(m_reply[2], bytes));
    return 1;
}

int32_t CModbusMaster::ReadRegisters(uint8_t station, uint16_t address, int32_t count, uint8_t* destination) {
    if (m_link == nullptr || count < 1 || destination == nullptr) return 0;
    const int32_t block = BlockSize();
    // Wider than the 16-bit address, so advancing past the last block does not wrap until the cast
    // into a frame.
    uint32_t at = address;
    while (count > 0) {
        // With blocks of 60, 130 registers go out as 60, 60 and 10. A failure part way returns 0
        // but leaves the earlier blocks in destination.
        const int32_t n = std::min(count, block);
        uint8_t request[8];
        ShortRequest(request, station, 0x03, uint16_t(at), uint16_t(n));
        // Clearing removes the previous block's function byte, which would otherwise match this
        // request too.
        std::memset(m_reply, 0, sizeof m_reply);
        if (!Exchange(request, sizeof request, m_reply, uint32_t(2 * n + 5), kMsgReadRegisters, true))
            return 0;
        // The reply's byte count says how much came, never more than asked.
        const uint32_t got = std::min<uint32_t>(m_reply[2], uint32_t(2 * n));
        std::memcpy(destination, m_reply + 3, got);
        destination += got;
        count -= n;
        at += uint32_t(n);
    }
    return 1;
}

int32_t CModbusMaster::WriteCoil(uint8_t station, uint16_t address, int32_t on) {
    if (m_link == nullptr) return 0;
    uint8_t request[8];
    // Modbus codes a single coil as 0xFF00 for on and 0x0000 for off, so any nonzero argument
    // becomes 0xFF00.
    ShortRequest(request, station, 0x05, address, on != 0 ? 0xFF00 : 0x0000);
    std::memset(m_reply, 0, sizeof m_reply);
    return Exchange(request, sizeof request, m_reply, 8, kMsgWriteCoil, false) ? 1 : 0;
}

int32_t CModbusMaster::WriteRegister(uint8_t station, uint16_t address, uint16_t value) {
    if (m_link == nullptr) return 0;
    uint8_t request[8];
    ShortRequest(request, station, 0x06, address, value);
    std::memset(m_reply, 0, sizeof m_reply);
    return Exchange(request, sizeof request, m_reply, 8, kMsgWriteRegister, false) ? 1 : 0;
}

int32_t CModbusMaster::WriteRegisters(uint8_t station, uint16_t address, int32_t count,
                                      const uint16_t* source) {
    if (m_link == nullptr || count < 1 || count > kMaxWriteRegisters || source == nullptr) return 0;
    // Seven header bytes, two per register and two for the CRC: 2 registers make 13 bytes.
    std::vector<uint8_t> request(size_t(2 * count + 9));
    request[0] = station;
    request[1] = 0x10;
    request[2] = uint8_t(address >> 8);
    request[3] = uint8_t(address & 0xFF);
    // The high byte of the count stays 0 because count is at most 127; the byte count below then
    // reaches 254 at most.
    request[4] = 0;
    request[5] = uint8_t(count);
    request[6] = uint8_t(2 * count);
    for (int32_t i = 0; i < count; ++i) {
        request[size_t(7 + 2 * i)] = uint8_t(source[i] >> 8);
        request[size_t(8 + 2 * i)] = uint8_t(source[i] & 0xFF);
    }
    AppendFrameCrc(request.data(), request.size() - 2);
    std::memset(m_reply, 0, sizeof m_reply);
    // The normal reply is 8 bytes however many registers were sent, since it returns the address
    // and count without the data.
    return Exchange(request.data(), uint32_t(request.size()), m_reply, 8, kMsgWriteRegisters, false) ? 1 : 0;
}

} // namespace qv

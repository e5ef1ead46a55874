/*
 * Builds Modbus requests for coils and registers, sends them over the connected link and unpacks
 * the replies. The public functions shape their own request and size the reply buffer to match,
 * then share one helper that adds the CRC, sends, and turns a failure into a message number. Zero
 * means success throughout.
 */
#include "monitor/MonitorModbusExchange.h"

#include "link/CModbusMaster.h"
#include "link/LinkResultMessages.h"
#include "link/OnlineState.h"
#include "link/ReplyCrc.h"

#include <algorithm>

namespace qv {

namespace {

// One request and its reply; 0, the link's message or wrongReply when the
// reply does not echo the function.
int32_t DeviceWindowExchange(OnlineState& online, std::vector<uint8_t>& request, std::vector<uint8_t>& reply,
                             int32_t wrongReply) {
    // The shared pointer keeps the link alive until the exchange has ended, even if the online
    // state lets go of it meanwhile.
    const std::shared_ptr<CPlcLink> link = online.ConnectedLink();
    if (!link) return kMonitorNotConnected;
    // The last two bytes of a request are reserved for the CRC, so it is computed over the rest; a
    // request built without that room would lose its final data bytes.
    AppendFrameCrc(request.data(), request.size() - 2);
    const int32_t result = int32_t(
        link->CommandSend(request.data(), uint32_t(request.size()), reply.data(), uint32_t(reply.size())));
    if (result != 0) {
        const int32_t message = ModbusMessageOfLinkResult(result);
        // A link result with no message of its own still has to be reported as nonzero, or the
        // caller would take the failure for success.
        return message != 0 ? message : kMsgReadComm;
    }
    return reply[1] == request[1] ? 0 : wrongReply;
}

std::vector<uint8_t> MonitorShortRequest(uint8_t station, uint8_t function, uint16_t address,
                                         uint16_t value) {
    return {station,
            function,
            uint8_t(address >> 8),
            uint8_t(address & 0xFF),
            uint8_t(value >> 8),
            uint8_t(value),
            0,
            0};
}

int32_t MonitorRegisterBlock(const OnlineState& online) {
    const int32_t family = online.ModelFamily();
    return family >= 2 && family <= 4 ? CModbusMaster::kBlockSmall : CModbusMaster::kBlockLarge;
}

} // namespace

int32_t MonitorReadCoils(OnlineState& online, uint16_t address, int32_t count, std::vector<uint8_t>& bits) {
    // Sized and zeroed before any check, so after a failure the caller holds zeros rather than old
    // bits. Ten coils need (10 + 7) / 8 = 2 bytes.
    bits.assign(size_t(std::max(count, 0) + 7) / 8, 0);
    if (count < 1 || count > 2000) return kMonitorReadCoilsText;
    std::vector<uint8_t> request = MonitorShortRequest(online.station, 0x01, address, uint16_t(count));
    // Five bytes surround the data: station, function, byte count and two of CRC.
    std::vector<uint8_t> reply(bits.size() + 5);
    if (const int32_t message = DeviceWindowExchange(online, request, reply, kMonitorReadCoilsText))
        return message;
    // The byte count comes from the reply, so the copy is also bounded by the buffer.
    std::copy_n(reply.begin() + 3, std::min<size_t>(reply[2], bits.size()), bits.begin());
    return 0;
}

int32_t MonitorReadRegisters(OnlineState& online, uint16_t address, int32_t count,
                             std::vector<uint16_t>& words) {
    words.assign(size_t(std::max(count, 0)), 0);
    const int32_t block = MonitorRegisterBlock(online);
    int32_t done = 0;
    // With a block of 125, 130 registers take two reads, 125 and then 5 at address + 125. A count
    // of zero or less sends nothing and returns 0. If a later block fails, the words of the
    // earlier ones stay filled and the rest are zero.
    while (done < count) {
        const int32_t n = std::min(count - done, block);
        std::vector<uint8_t> request =
            MonitorShortRequest(online.station, 0x03, uint16_t(address + done), uint16_t(n));
        std::vector<uint8_t> reply(size_t(2 * n + 5));
        if (const int32_t message = DeviceWindowExchange(online, request, reply, kMonitorReadRegistersText))
            return message;
        const int32_t got = std::min<int32_t>(reply[2], 2 * n) / 2;
        for (int32_t i = 0; i < got; ++i)
            words[size_t(done + i)] = uint16_t(reply[size_t(3 + 2 * i)] << 8 | reply[size_t(4 + 2 * i)]);
        done += n;
    }
    return 0;
}

int32_t MonitorWriteCoil(OnlineState& online, uint16_t address, bool on) {
    std::vector<uint8_t> request = MonitorShortRequest(online.station, 0x05, address, on ? 0xFF00 : 0x0000);
    std::vector<uint8_t> reply(8);
    return DeviceWindowExchange(online, request, reply, kMonitorWriteCoilText);
}

int32_t MonitorWriteRegister(OnlineState& online, uint16_t address, uint16_t value) {
    std::vector<uint8_t> request = MonitorShortRequest(online.station, 0x06, address, value);
    std::vector<uint8_t> reply(8);
    return DeviceWindowExchange(online, request, reply, kMonitorWriteRegisterText);
}

int32_t MonitorWriteRegisters(OnlineState& online, uint16_t address, const std::vector<uint16_t>& words) {
    // Checked before the size is narrowed to the single bytes of the register and byte counts.
    if (words.empty() || words.size() > size_t(CModbusMaster::kMaxWriteRegisters))
        return kMonitorWriteRegistersText;
    std::vector<uint8_t> request{online.station,           0x10, uint8_t(address >> 8),
                                 uint8_t(address & 0xFF),  0,    uint8_t(words.size()),
                                 uint8_t(2 * words.size())};
    for (const uint16_t w : words) {
        request.push_back(uint8_t(w >> 8));
        request.push_back(uint8_t(w & 0xFF));
    }
    // Room for the CRC: three words make 7 + 6 + 2 = 15 bytes.
    request.resize(request.size() + 2);
    std::vector<uint8_t> reply(8);
    return DeviceWindowExchange(online, request, reply, kMonitorWriteRegistersText);
}

} // namespace qv

#pragma once
// Reads and writes controller devices with the five standard Modbus
// functions: read coils (1), read holding registers (3), write single coil
// (5), write single register (6), write multiple registers (16). Built on the
// stack whenever a dialog or a monitor cycle needs it; it takes the online
// state's link when it is built and does not follow later changes of it (a
// master built without a link answers 0 to everything, silently).
//
// Every operation returns 1 on success and 0 on failure. The reads report
// failures in the message window (a polling monitor must not stack message
// boxes); the writes, which follow a user action, in a message box.
#include "link/OnlineState.h"

#include <cstdint>

namespace qv {

class CModbusMaster {
public:
    // Register-read block sizes: 60 registers for the model families 2, 3
    // and 4, 125 otherwise.
    static constexpr int32_t kBlockSmall = 60;
    static constexpr int32_t kBlockLarge = 125;
    // The most registers one WriteRegisters call takes (its byte count is one
    // byte).
    static constexpr int32_t kMaxWriteRegisters = 127;

    explicit CModbusMaster(OnlineState& state);
    virtual ~CModbusMaster();

    // count coils from address into destination, ceil(count / 8) bytes,
    // lowest coil in bit 0; count 1-2000.
    int32_t ReadCoils(uint8_t station, uint16_t address, int32_t count, uint8_t* destination);
    // count registers from address into destination, 2 * count bytes, high
    // byte first, in blocks of the block size; count from 1.
    int32_t ReadRegisters(uint8_t station, uint16_t address, int32_t count, uint8_t* destination);
    int32_t WriteCoil(uint8_t station, uint16_t address, int32_t on);
    int32_t WriteRegister(uint8_t station, uint16_t address, uint16_t value);
    // count (1-127) words, sent high byte first.
    int32_t WriteRegisters(uint8_t station, uint16_t address, int32_t count, const uint16_t* source);

    // The register-read block size for the model family in force now.
    int32_t BlockSize() const;

private:
    bool Exchange(const uint8_t* request, uint32_t requestLength, uint8_t* reply, uint32_t replyLength,
                  int32_t wrongReplyMessage, bool toMessageWindow);

    uint8_t m_reply[256] = {};
    std::shared_ptr<CPlcLink> m_link;
    const LinkSettings* m_settings;
};

} // namespace qv

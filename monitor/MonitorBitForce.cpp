/*
 * Inverts one controller coil with two Modbus exchanges: function 0x01 reads it and function 0x05
 * writes the opposite. The write goes out only after a read reply with the right function code.
 */
#include "monitor/MonitorBitForce.h"

#include "link/LinkResultMessages.h"
#include "link/ReplyCrc.h"

namespace qv {

namespace {

constexpr int32_t kForceReadFailedText = 61460; // "读线圈出错!"

} // namespace

bool ForcedCoilAddress(const std::string& device, const MonitorModel& model, int32_t& address) {
    DeviceRef ref;
    return ParseDeviceText(device, ref) && CoilAddress(AddressMapUse::SetValue, model, ref, address);
}

int32_t ForceControllerBit(const MonitorExchange& exchange, uint8_t station, int32_t coilAddress) {
    const uint8_t high = uint8_t(coilAddress >> 8), low = uint8_t(coilAddress & 0xFF);
    uint8_t read[8] = {station, 0x01, high, low, 0x00, 0x01};
    AppendFrameCrc(read, 6);
    // Station, function, byte count, one data byte and two CRC bytes.
    uint8_t readReply[6] = {};
    if (const int32_t err = exchange(read, sizeof read, readReply, sizeof readReply))
        return ModbusMessageOfLinkResult(err);
    if (readReply[1] != 0x01) return kForceReadFailedText;
    // The new state, not the one read: a coil read as 0 is switched on.
    const bool on = (readReply[3] & 1) == 0;
    // Modbus writes a single coil as 0xFF00 for on and 0x0000 for off.
    uint8_t write[8] = {station, 0x05, high, low, uint8_t(on ? 0xFF : 0x00), 0x00};
    AppendFrameCrc(write, 6);
    uint8_t writeReply[8] = {};
    if (const int32_t err = exchange(write, sizeof write, writeReply, sizeof writeReply))
        return ModbusMessageOfLinkResult(err);
    return writeReply[1] == 0x05 ? 0 : kForceWriteFailedText;
}

} // namespace qv

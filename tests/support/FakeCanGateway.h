#pragma once
// The CANopen gateway of a fake controller. It keeps the frames of the last
// complete configuration download (master frame to end frame) as its
// configuration and answers the upload requests from them; it answers the
// master query and the object queries of a scan from a table of the devices
// on the bus. Requests and replies are binary, without their CRC (the fake
// controller adds and checks it). Thread-safe: the fake's thread answers
// while a test reads or sets it.
//
// Replies: a download frame gets [st]['0'][code], code 0 (accepted) unless
// scripted; the master query [st]['1'][len]['M'][1][master id][heartbeat 2]
// [SYNC COB-ID 2][SYNC period ms 2][baud 2]; the node state [st]['2'][len]
// ['0'][state][0][Rx flags][Tx flags][SDO count]; the node, PDO and SDO
// records the downloaded frames with byte 1 '2'; an object query [st]['1']
// [len]['S'][state][0][value 4], state 1 value, 3 absent, 4 end of scan, 0
// busy.
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <vector>

namespace qv::test {

class FakeCanGateway {
public:
    using Bytes = std::vector<uint8_t>;

    // A device on the bus as the object queries read it.
    struct Device {
        uint32_t deviceType = 0;
        uint32_t vendorId = 0;
        uint32_t productCode = 0;
        uint32_t revision = 0;
    };

    // The reply to a gateway request (function 0x30-0x32); empty for a
    // request it does not serve.
    Bytes Answer(const Bytes& request);

    // The configuration: the frames of the last complete download, in the
    // order they came, without their CRC; empty before any.
    std::vector<Bytes> Configuration() const;
    // Takes frames as if a download had sent them (for an upload test).
    void SetConfiguration(const std::vector<Bytes>& frames);

    // The bus: a device answers under its node id; no device, state 3.
    void SetDevice(uint8_t nodeId, const Device& device);
    // The object queries of this node id answer "end of scan".
    void SetScanEnd(uint8_t nodeId);
    // The next `count` queries (object or node-state) of the node id
    // answer busy.
    void SetBusy(uint8_t nodeId, int32_t count);
    // The state the master query reports (1: ready).
    void SetMasterState(uint8_t state);
    // The value v (byte 6 of an object query, byte 5 of a node-state
    // request) of every query, in order.
    std::vector<uint8_t> QueryModes(uint8_t nodeId) const;

private:
    Bytes Download(const Bytes& r);
    Bytes Query(const Bytes& r);
    Bytes Upload(const Bytes& r);
    // The committed frame of a node of this letter whose byte 5 passes
    // match; none when no such frame.
    std::optional<Bytes> Record(char letter, uint8_t nodeId, uint8_t pdoByte, bool block) const;
    bool Busy(uint8_t nodeId);

    mutable std::mutex m_mutex;
    std::vector<Bytes> m_pending;
    bool m_downloading = false;
    std::vector<Bytes> m_configuration;
    std::map<uint8_t, Device> m_devices;
    std::map<uint8_t, int32_t> m_busy;
    std::map<uint8_t, std::vector<uint8_t>> m_modes;
    std::optional<uint8_t> m_scanEnd;
    uint8_t m_masterState = 1;
};

} // namespace qv::test

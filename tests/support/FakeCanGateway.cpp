#include "support/FakeCanGateway.h"

namespace qv::test {

namespace {

constexpr uint8_t kGatewayDownload = 0x30;
constexpr uint8_t kGatewayQuery = 0x31;
constexpr uint8_t kGatewayUpload = 0x32;

// Frame: station, group, length (counts itself, the letter and the data),
// letter, data.
FakeCanGateway::Bytes GatewayReply(uint8_t station, uint8_t group, char letter,
                                   const FakeCanGateway::Bytes& data) {
    // Six bytes of data give a length of 8 in a frame of 10 bytes, as station and group are not
    // counted.
    FakeCanGateway::Bytes reply = {station, group, uint8_t(data.size() + 2), uint8_t(letter)};
    reply.insert(reply.end(), data.begin(), data.end());
    return reply;
}

// Low byte first; bits above the lower 16 are dropped.
void GatewayPut16(FakeCanGateway::Bytes& bytes, uint32_t value) {
    bytes.push_back(uint8_t(value));
    bytes.push_back(uint8_t(value >> 8));
}

uint32_t GatewayGet32(const FakeCanGateway::Bytes& bytes, size_t at) {
    return uint32_t(bytes[at]) | uint32_t(bytes[at + 1]) << 8 | uint32_t(bytes[at + 2]) << 16 |
           uint32_t(bytes[at + 3]) << 24;
}

} // namespace

FakeCanGateway::Bytes FakeCanGateway::Answer(const Bytes& request) {
    // The handlers read the letter at index 3 without a check of their own.
    if (request.size() < 4) return {};
    std::lock_guard lock(m_mutex);
    switch (request[1]) {
    case kGatewayDownload:
        return Download(request);
    case kGatewayQuery:
        return Query(request);
    case kGatewayUpload:
        return Upload(request);
    default:
        return {};
    }
}

FakeCanGateway::Bytes FakeCanGateway::Download(const Bytes& r) {
    const char letter = char(r[3]);
    // Letter '0' starts a download afresh and discards frames left from one that never reached its
    // '4'.
    if (letter == '0') {
        m_pending.clear();
        m_downloading = true;
    }
    if (m_downloading) m_pending.push_back(r);
    // The configuration is replaced only here, so until the '4' arrives queries and uploads still
    // see the previous one. The closing frame is stored as well.
    if (letter == '4' && m_downloading) {
        m_configuration = std::move(m_pending);
        m_pending.clear();
        m_downloading = false;
    }
    return {r[0], '0', 0x00};
}

// Uses up one busy reply per call, so a node set to 2 is busy twice and then answers normally.
// Queries and uploads draw on the same count.
bool FakeCanGateway::Busy(uint8_t nodeId) {
    auto it = m_busy.find(nodeId);
    if (it == m_busy.end() || it->second <= 0) return false;
    --it->second;
    return true;
}

FakeCanGateway::Bytes FakeCanGateway::Query(const Bytes& r) {
    if (r[3] == 'M') {
        Bytes data = {m_masterState};
        // The master's settings as the last download gave them.
        if (!m_configuration.empty() && m_configuration.front().size() >= 18) {
            const Bytes& master = m_configuration.front();
            data.push_back(master[16]);
            GatewayPut16(data, uint32_t(master[4] | master[5] << 8));
            GatewayPut16(data, GatewayGet32(master, 6));
            // The 32-bit value at offset 10 is divided by 1000 to fit 16 bits: 125000 is sent as
            // 125, bytes 7D 00.
            GatewayPut16(data, GatewayGet32(master, 10) / 1000);
            GatewayPut16(data, master[17]);
        } else {
            // Nine zeros keep the data at 10 bytes, the same size as with a configuration.
            data.insert(data.end(), 9, 0);
        }
        return GatewayReply(r[0], kGatewayQuery, 'M', data);
    }
    if (r[3] != 'S' || r.size() < 11) return {};
    const uint8_t nodeId = r[4];
    const uint8_t type = r[5];
    // Recorded before the outcome is chosen, so busy and unknown nodes leave their mode here too.
    m_modes[nodeId].push_back(r[6]);
    Bytes data = {0, 0, 0, 0, 0, 0};
    // The scan end is tested before Busy, so it uses up no busy reply.
    if (m_scanEnd == nodeId) {
        data[0] = 4;
    } else if (Busy(nodeId)) {
        data[0] = 0;
    } else if (auto it = m_devices.find(nodeId); it == m_devices.end()) {
        data[0] = 3;
    } else {
        const Device& d = it->second;
        // A type other than 1, 2 or 3 yields the revision.
        const uint32_t value = type == 1   ? d.deviceType
                               : type == 2 ? d.vendorId
                               : type == 3 ? d.productCode
                                           : d.revision;
        data = {1, 0, uint8_t(value), uint8_t(value >> 8), uint8_t(value >> 16), uint8_t(value >> 24)};
    }
    return GatewayReply(r[0], kGatewayQuery, 'S', data);
}

// Finds the first stored frame for a letter and node. Letter '1' matches on the node alone; other
// letters compare byte 5 as a whole, or with block set only its high nibble, so 0x21 then finds a
// frame with 0x23.
std::optional<FakeCanGateway::Bytes> FakeCanGateway::Record(char letter, uint8_t nodeId, uint8_t pdoByte,
                                                            bool block) const {
    for (const Bytes& frame : m_configuration) {
        if (frame.size() < 6 || frame[3] != uint8_t(letter) || frame[4] != nodeId) continue;
        if (letter == '1' || (block ? (frame[5] >> 4) == (pdoByte >> 4) : frame[5] == pdoByte)) return frame;
    }
    return std::nullopt;
}

FakeCanGateway::Bytes FakeCanGateway::Upload(const Bytes& r) {
    if (r.size() < 5) return {};
    const char letter = char(r[3]);
    const uint8_t nodeId = r[4];
    if (letter == '0') {
        if (r.size() >= 6) m_modes[nodeId].push_back(r[5]);
        // State 2 stays when the node has no '1' record; a busy node reports 0 and a configured
        // one 1.
        Bytes data = {2, 0, 0, 0, 0};
        if (Busy(nodeId)) {
            data[0] = 0;
        } else if (Record('1', nodeId, 0, false)) {
            data[0] = 1;
            int32_t rx = 0;
            int32_t tx = 0;
            int32_t sdos = 0;
            for (const Bytes& frame : m_configuration) {
                if (frame.size() < 6 || frame[4] != nodeId) continue;
                if (frame[3] == '2') {
                    const uint8_t number = frame[5] & 0x7F;
                    // Bit 7 of byte 5 chooses tx or rx, and the low bits give the number from 1 to
                    // 8: 0x83 sets bit 2 of tx, 0x04.
                    if (number >= 1 && number <= 8) (frame[5] & 0x80 ? tx : rx) |= 1 << (number - 1);
                } else if (frame[3] == '3') {
                    // The low nibbles add up over the node's '3' frames: 0x13 and 0x22 give 5.
                    sdos += frame[5] & 0x0F;
                }
            }
            data[2] = uint8_t(rx);
            data[3] = uint8_t(tx);
            data[4] = uint8_t(sdos);
        }
        return GatewayReply(r[0], kGatewayUpload, '0', data);
    }
    const uint8_t selector = r.size() >= 6 ? r[5] : 0;
    const std::optional<Bytes> record = Record(letter, nodeId, selector, letter == '3');
    if (!record) {
        // Nothing of that kind was downloaded: an empty record of its size.
        const size_t size = letter == '1' ? 42 : letter == '2' ? 54 : 66;
        Bytes empty(size, 0);
        empty[0] = r[0];
        empty[1] = kGatewayUpload;
        // The length leaves out station and group, so a record of 42 bytes carries 40.
        empty[2] = uint8_t(size - 2);
        empty[3] = uint8_t(letter);
        empty[4] = nodeId;
        return empty;
    }
    // A copy is changed, so the stored frame keeps its download group; length and letter go back
    // as they were downloaded.
    Bytes reply = *record;
    reply[0] = r[0];
    reply[1] = kGatewayUpload;
    return reply;
}

std::vector<FakeCanGateway::Bytes> FakeCanGateway::Configuration() const {
    std::lock_guard lock(m_mutex);
    return m_configuration;
}

void FakeCanGateway::SetConfiguration(const std::vector<Bytes>& frames) {
    std::lock_guard lock(m_mutex);
    // Replaces the configuration at once, without a download; the frames of a download under way
    // stay pending and replace it at their '4'.
    m_configuration = frames;
}

void FakeCanGateway::SetDevice(uint8_t nodeId, const Device& device) {
    std::lock_guard lock(m_mutex);
    m_devices[nodeId] = device;
}

void FakeCanGateway::SetScanEnd(uint8_t nodeId) {
    std::lock_guard lock(m_mutex);
    m_scanEnd = nodeId;
}

void FakeCanGateway::SetBusy(uint8_t nodeId, int32_t count) {
    std::lock_guard lock(m_mutex);
    m_busy[nodeId] = count;
}

void FakeCanGateway::SetMasterState(uint8_t state) {
    std::lock_guard lock(m_mutex);
    m_masterState = state;
}

std::vector<uint8_t> FakeCanGateway::QueryModes(uint8_t nodeId) const {
    std::lock_guard lock(m_mutex);
    auto it = m_modes.find(nodeId);
    return it == m_modes.end() ? std::vector<uint8_t>{} : it->second;
}

} // namespace qv::test

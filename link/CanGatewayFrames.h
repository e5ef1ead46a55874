#pragma once
// The frames with which the controller, acting as CANopen master, takes its
// network configuration (function 0x30), answers commands and SDO requests
// (0x31) and gives its configuration back (0x32). The CANopen configuration
// decides when each is sent and what the replies mean; this file only lays
// the bytes out.
//
// Frame: station, function, length, sub-command letter, payload, CRC-16 low
// byte first. The length byte counts itself, the letter and the payload.
// Unlike the controller's other functions, 16- and 32-bit values in these
// frames go low byte first.
//
// Every builder returns the whole frame, or an empty one when a value does not
// fit its field (a digit above 15, a PDO number above 0x7F, more than eight
// mapping entries, a hexadecimal text that is not one, a data length outside
// 1-8, a hexadecimal text longer than its field...): nothing truncated is
// ever sent. An empty hexadecimal text counts as zero.
#include "document/EdsRecords.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace qv {

// The master's settings of the download's first frame.
struct CanMasterSettings {
    uint16_t heartbeatTime = 0;
    uint32_t syncCobId = 0;
    uint32_t syncPeriodMs = 0; // sent in microseconds
    uint8_t nodeId = 0;
    uint8_t baudRateIndex = 0;
};

// One PDO of a node as the node-list frame counts it: its mapped length in
// bytes.
struct CanPdoCount {
    bool transmit = false; // "Tx"; otherwise "Rx"
    int32_t mappedBytes = 0;
};

// A slave node's settings of the node-list frame. The values without a name
// of their own belong to the network configuration and pass through as they
// are.
struct CanNodeSettings {
    uint8_t nodeId = 0;
    std::array<std::string, 4> identity; // hexadecimal texts, in frame order
    uint16_t heartbeatTime = 0;
    uint16_t monitorTime = 0;
    uint16_t furtherTime = 0;
    uint8_t setting = 0;
    std::vector<int32_t> objectLeadingValues; // the first value of each object-list entry
    std::vector<CanPdoCount> pdos;
    uint16_t rxGroupValue = 0;
    uint16_t txGroupValue = 0;
};

// One mapped object of a PDO.
struct CanPdoMapping {
    uint16_t index = 0;
    uint8_t subIndex = 0;
    uint8_t lengthBits = 0; // 0-64
};

// A PDO of a node as the PDO frame carries it.
struct CanPdoSettings {
    bool transmit = false; // "Tx"; otherwise "Rx"
    uint32_t identifier = 0;
    uint16_t firstValue = 0;
    uint8_t setting = 0;
    uint16_t secondValue = 0;
    uint16_t thirdValue = 0;
    std::vector<CanPdoMapping> mapping; // at most 8
    uint32_t lastValue = 0;
};

using CanFrame = std::vector<uint8_t>;

// Mapping frames carry the configuration write list five entries a frame.
inline constexpr size_t kCanEntriesPerBlock = 5;

// 0x31 "M": status query of the master.
CanFrame BuildCanQueryFrame(uint8_t station);
// 0x31 "S": a command to a node; type 1 reads object 0x1000/0, types 2-4
// object 0x1018 sub-index 1-3. Other types are refused.
CanFrame BuildCanNodeCommandFrame(uint8_t station, uint8_t node, uint8_t type, uint8_t value);
// 0x30 "0": the master's settings.
CanFrame BuildCanMasterFrame(uint8_t station, const CanMasterSettings& master);
// 0x30 "1": one slave node. Refused when a per-direction sum of mapped
// bytes, which travels as one hexadecimal digit, is above 15, when the larger object count
// exceeds a byte, or when an identity text is not at most 8 hexadecimal
// digits.
CanFrame BuildCanNodeListFrame(uint8_t station, const CanNodeSettings& node);
// 0x30 "2": one PDO; the PDO byte is its number, plus 0x80 for a transmit PDO.
CanFrame BuildCanPdoFrame(uint8_t station, uint8_t nodeId, const CanPdoSettings& pdo, int32_t pdoNumber);
// 0x30 "3": block j (counted from 1) of the configuration write list, the
// entries 5(j-1) to 5j-1; j travels as one digit, so it must be 1-15.
CanFrame BuildCanMappingFrame(uint8_t station, uint8_t nodeId, const std::vector<AutoSdoEntry>& entries,
                              int32_t block);
// 0x30 "4": end of the configuration download.
CanFrame BuildCanDownloadEndFrame(uint8_t station);
// 0x31 "R": an SDO read.
CanFrame BuildSdoReadFrame(uint8_t station, uint8_t node, uint16_t index, uint8_t subIndex, uint8_t flag);
// 0x31 "W": an SDO write of 'length' bytes (1-8) of the value, least
// significant first, zero beyond its fourth byte.
CanFrame BuildSdoWriteFrame(uint8_t station, uint8_t node, uint8_t flag, uint16_t index, uint8_t subIndex,
                            int32_t length, uint32_t value);
// The same with the data from a hexadecimal text, two digits at a time from its
// right end, zero-filled up to 'length'; a text longer than 2 x length digits
// is refused.
CanFrame BuildSdoWriteFrameFromText(uint8_t station, uint8_t node, uint8_t flag, uint16_t index,
                                    uint8_t subIndex, int32_t length, const std::string& valueText);
// 0x32 "0": upload request of the master settings.
CanFrame MakeUploadFrame30(uint8_t station, uint8_t a, uint8_t b);
// 0x32 "1": upload request of a node's settings.
CanFrame MakeUploadFrame31(uint8_t station, uint8_t node);
// 0x32 "2": upload request of a PDO; mode 0 receive, 1 transmit.
CanFrame MakeUploadFrame32(uint8_t station, uint8_t node, int32_t mode, int32_t pdoNumber);
// 0x32 "3": upload request of a block of the configuration write list (0-15).
CanFrame MakeUploadFrame33(uint8_t station, uint8_t node, int32_t block);

} // namespace qv

/*
 * Builds controller request frames for CANopen configuration, commands, SDO access and uploads as
 * byte vectors. Each builder checks its arguments, starts a local CanFrameWriter with station,
 * function and letter, puts the payload fields in wire order and ends with Finish, which completes
 * the envelope. Values are converted by small helpers that report bad input through an empty
 * optional, and the builder turns that into an empty frame. Nothing is shared between calls, so a
 * builder that gives up halfway simply drops its writer, and callers must test for an empty result
 * before sending.
 */
#include "link/CanGatewayFrames.h"

#include "core/file/Crc16.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <utility>

namespace qv {

namespace {

constexpr uint8_t kDownloadFunction = 0x30;
constexpr uint8_t kCommandFunction = 0x31;
constexpr uint8_t kUploadFunction = 0x32;

constexpr size_t kMaxPdoMapping = 8;
constexpr uint8_t kMaxPdoMappingBits = 64;
// Index 2, sub-index 1, length 1 and data 8 bytes: the size of one entry as BuildCanMappingFrame
// writes it, and so also of the zeros that stand for a missing one.
constexpr size_t kMappingEntryBytes = 12;
constexpr int32_t kMaxDigit = 15;
// Leaves bit 7 of the PDO byte free for the direction.
constexpr int32_t kMaxPdoNumber = 0x7F;
constexpr int32_t kMaxDataLength = 8;

// Lays out one frame: the envelope around the payload put in between.
class CanFrameWriter {
public:
    CanFrameWriter(uint8_t station, uint8_t function, char letter) {
        // The 0 holds the place of the length byte until Finish knows the payload size.
        m_frame = {station, function, 0, uint8_t(letter)};
    }
    void Put8(uint8_t value) { m_frame.push_back(value); }
    void Put16(uint16_t value) {
        Put8(uint8_t(value));
        Put8(uint8_t(value >> 8));
    }
    // Low half first, so 0x12345678 goes out as 78 56 34 12.
    void Put32(uint32_t value) {
        Put16(uint16_t(value));
        Put16(uint16_t(value >> 16));
    }
    void PutZeros(size_t count) { m_frame.insert(m_frame.end(), count, 0); }
    // Fills in the length byte and appends the CRC.
    CanFrame Finish() {
        // Must come before the CRC, which covers the length byte too. The 2 takes off station and
        // function: a query without payload has 4 bytes here and gets length 2.
        m_frame[2] = uint8_t(m_frame.size() - 2);
        const uint16_t crc = Crc16Modbus(m_frame.size(), m_frame.data());
        Put8(uint8_t(crc));
        Put8(uint8_t(crc >> 8));
        // Moves the bytes out of the writer, so Finish is the last call on it and is made once.
        return std::move(m_frame);
    }

private:
    CanFrame m_frame;
};

// A text of hexadecimal digits (no prefix, empty for zero) holding at most
// maxDigits of them.
std::optional<uint64_t> ParseHex(std::string_view text, size_t maxDigits) {
    // Callers pass at most 16 digits, so the shifts below never push a digit out of the 64 bits,
    // and leading zeros count towards the limit.
    if (text.size() > maxDigits) return std::nullopt;
    uint64_t value = 0;
    for (char c : text) {
        int digit = 0;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else if (c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else
            return std::nullopt;
        value = value << 4 | uint64_t(digit);
    }
    return value;
}

bool IsDigit(int32_t value) {
    return value >= 0 && value <= kMaxDigit;
}

// Two values that travel as the two hexadecimal digits of one byte.
uint8_t DigitPair(int32_t high, int32_t low) {
    // Both values must already be 0-15, since a larger low one would spill into the high digit.
    // Block 2 with 5 entries gives 0x25.
    return uint8_t(high << 4 | low);
}

// The PDO byte: its number, with 0x80 added for a transmit PDO.
std::optional<uint8_t> PdoByte(bool transmit, int32_t number) {
    // The result is optional because 0 is itself a valid byte, receive PDO 0. Transmit PDO 3 gives
    // 0x83.
    if (number < 0 || number > kMaxPdoNumber) return std::nullopt;
    return uint8_t(transmit ? 0x80 + number : number);
}

} // namespace

CanFrame BuildCanQueryFrame(uint8_t station) {
    return CanFrameWriter(station, kCommandFunction, 'M').Finish();
}

CanFrame BuildCanNodeCommandFrame(uint8_t station, uint8_t node, uint8_t type, uint8_t value) {
    if (type < 1 || type > 4) return {};
    CanFrameWriter frame(station, kCommandFunction, 'S');
    frame.Put8(node);
    frame.Put8(type);
    frame.Put8(value);
    // Type 1 reads the device type, types 2-4 the identity object's entries.
    frame.Put16(type == 1 ? 0x1000 : 0x1018);
    // Type 1 gives sub-index 0 and types 2-4 give 1-3, so type 3 asks for 0x1018 sub-index 2.
    frame.Put8(uint8_t(type - 1));
    frame.Put8(0);
    return frame.Finish();
}

CanFrame BuildCanMasterFrame(uint8_t station, const CanMasterSettings& master) {
    CanFrameWriter frame(station, kDownloadFunction, '0');
    frame.Put16(master.heartbeatTime);
    frame.Put32(master.syncCobId);
    frame.Put32(master.syncPeriodMs * 1000u); // the controller counts microseconds
    frame.PutZeros(2);
    frame.Put8(master.nodeId);
    frame.Put8(master.baudRateIndex);
    return frame.Finish();
}

CanFrame BuildCanNodeListFrame(uint8_t station, const CanNodeSettings& node) {
    // Each direction's mapped bytes travel as one digit of byte 37.
    int32_t rxBytes = 0;
    int32_t txBytes = 0;
    // Kept apart from the byte sums, because a PDO with 0 mapped bytes still counts as present and
    // lets its group value through.
    bool hasRx = false;
    bool hasTx = false;
    for (const CanPdoCount& pdo : node.pdos) {
        // Checked for each PDO as well as for the sum: otherwise -1 and 16 would add up to an
        // acceptable 15.
        if (!IsDigit(pdo.mappedBytes)) return {};
        (pdo.transmit ? txBytes : rxBytes) += pdo.mappedBytes;
        (pdo.transmit ? hasTx : hasRx) = true;
    }
    if (!IsDigit(rxBytes) || !IsDigit(txBytes)) return {};
    const std::vector<int32_t>& leading = node.objectLeadingValues;
    const size_t zeroLed = size_t(std::count(leading.begin(), leading.end(), 0));
    // The entries fall into those with leading value 0 and all others, and the larger group's size
    // is sent. Leading values 0, 0, 5 give 2.
    const size_t objects = std::max(zeroLed, leading.size() - zeroLed);
    if (objects > 0xFF) return {};

    CanFrameWriter frame(station, kDownloadFunction, '1');
    frame.Put8(node.nodeId);
    frame.Put8(0);
    for (const std::string& text : node.identity) {
        // Eight digits fill exactly 32 bits, so the cast below loses nothing.
        const auto value = ParseHex(text, 8);
        if (!value) return {};
        frame.Put32(uint32_t(*value));
    }
    frame.PutZeros(2);
    frame.Put16(node.heartbeatTime);
    frame.Put16(node.monitorTime);
    frame.Put16(node.furtherTime);
    frame.Put8(node.setting);
    frame.PutZeros(2);
    frame.Put8(uint8_t(objects));
    frame.PutZeros(3);
    // Byte 37 counted from 0 at the station: receive bytes in the high digit, transmit bytes in
    // the low one. 8 and 4 give 0x84.
    frame.Put8(DigitPair(rxBytes, txBytes));
    frame.Put16(hasRx ? node.rxGroupValue : 0);
    frame.Put16(hasTx ? node.txGroupValue : 0);
    return frame.Finish();
}

CanFrame BuildCanPdoFrame(uint8_t station, uint8_t nodeId, const CanPdoSettings& pdo, int32_t pdoNumber) {
    const auto pdoByte = PdoByte(pdo.transmit, pdoNumber);
    // The limit on the mapping size also keeps the unsigned subtraction in the zero fill below
    // from wrapping.
    if (!pdoByte || pdo.mapping.size() > kMaxPdoMapping) return {};
    CanFrameWriter frame(station, kDownloadFunction, '2');
    frame.Put8(nodeId);
    frame.Put8(*pdoByte);
    frame.Put32(pdo.identifier);
    frame.Put16(pdo.firstValue);
    frame.Put8(pdo.setting);
    frame.Put8(uint8_t(pdo.mapping.size()));
    frame.Put16(pdo.secondValue);
    frame.Put16(pdo.thirdValue);
    for (const CanPdoMapping& entry : pdo.mapping) {
        // One object fills at most the PDO's 64 bits.
        if (entry.lengthBits > kMaxPdoMappingBits) return {};
        frame.Put16(entry.index);
        frame.Put8(entry.subIndex);
        frame.Put8(entry.lengthBits);
    }
    // Each unused slot takes 4 zero bytes, so lastValue always starts at byte 50 whatever the
    // number of mapped objects.
    frame.PutZeros(4 * (kMaxPdoMapping - pdo.mapping.size()));
    frame.Put32(pdo.lastValue);
    return frame.Finish();
}

CanFrame BuildCanMappingFrame(uint8_t station, uint8_t nodeId, const std::vector<AutoSdoEntry>& entries,
                              int32_t block) {
    if (block < 1 || block > kMaxDigit) return {};
    const size_t first = kCanEntriesPerBlock * size_t(block - 1);
    // The comparison comes first because the unsigned subtraction would wrap for a block past the
    // end. With 7 entries, block 2 starts at entry 5 and carries 2, while block 3 carries none and
    // still yields a full frame of zeros.
    const size_t count = first < entries.size() ? std::min(kCanEntriesPerBlock, entries.size() - first) : 0;
    CanFrameWriter frame(station, kDownloadFunction, '3');
    frame.Put8(nodeId);
    frame.Put8(DigitPair(block, int32_t(count)));
    for (size_t i = first; i < first + count; ++i) {
        const AutoSdoEntry& entry = entries[i];
        const auto index = ParseHex(entry.index, 4);
        const auto subIndex = ParseHex(entry.subIndex, 2);
        const auto value = ParseHex(entry.data, 16);
        // A length of 0 passes here, unlike in the SDO write builders.
        if (!index || !subIndex || !value || entry.length < 0 || entry.length > kMaxDataLength) return {};
        frame.Put16(uint16_t(*index));
        frame.Put8(uint8_t(*subIndex));
        frame.Put8(uint8_t(entry.length));
        // The value takes eight bytes whatever the entry's length says, low half first.
        frame.Put32(uint32_t(*value));
        frame.Put32(uint32_t(*value >> 32));
    }
    // Pads to five entries, so the frame has the same size for every block.
    frame.PutZeros(kMappingEntryBytes * (kCanEntriesPerBlock - count));
    return frame.Finish();
}

CanFrame BuildCanDownloadEndFrame(uint8_t station) {
    return CanFrameWriter(station, kDownloadFunction, '4').Finish();
}

CanFrame BuildSdoReadFrame(uint8_t station, uint8_t node, uint16_t index, uint8_t subIndex, uint8_t flag) {
    CanFrameWriter frame(station, kCommandFunction, 'R');
    frame.Put8(node);
    frame.Put8(flag);
    frame.Put16(index);
    frame.Put8(subIndex);
    return frame.Finish();
}

namespace {

// Expects a length already checked to be 1-8. The value is 64 bits wide so that the shift, at most
// 56, stays defined for every byte.
CanFrame SdoWriteFrame(uint8_t station, uint8_t node, uint8_t flag, uint16_t index, uint8_t subIndex,
                       int32_t length, uint64_t value) {
    CanFrameWriter frame(station, kCommandFunction, 'W');
    frame.Put8(node);
    frame.Put8(flag);
    frame.Put16(index);
    frame.Put8(subIndex);
    frame.Put8(uint8_t(length));
    for (int32_t i = 0; i < length; ++i)
        frame.Put8(uint8_t(value >> (8 * i)));
    return frame.Finish();
}

bool IsDataLength(int32_t length) {
    return length >= 1 && length <= kMaxDataLength;
}

} // namespace

CanFrame BuildSdoWriteFrame(uint8_t station, uint8_t node, uint8_t flag, uint16_t index, uint8_t subIndex,
                            int32_t length, uint32_t value) {
    if (!IsDataLength(length)) return {};
    return SdoWriteFrame(station, node, flag, index, subIndex, length, value);
}

CanFrame BuildSdoWriteFrameFromText(uint8_t station, uint8_t node, uint8_t flag, uint16_t index,
                                    uint8_t subIndex, int32_t length, const std::string& valueText) {
    if (!IsDataLength(length)) return {};
    // Read from the right end two digits a byte: the text's value, least
    // significant byte first.
    const auto value = ParseHex(valueText, 2 * size_t(length));
    if (!value) return {};
    return SdoWriteFrame(station, node, flag, index, subIndex, length, *value);
}

CanFrame MakeUploadFrame30(uint8_t station, uint8_t a, uint8_t b) {
    CanFrameWriter frame(station, kUploadFunction, '0');
    frame.Put8(a);
    frame.Put8(b);
    return frame.Finish();
}

CanFrame MakeUploadFrame31(uint8_t station, uint8_t node) {
    CanFrameWriter frame(station, kUploadFunction, '1');
    frame.Put8(node);
    return frame.Finish();
}

CanFrame MakeUploadFrame32(uint8_t station, uint8_t node, int32_t mode, int32_t pdoNumber) {
    if (mode != 0 && mode != 1) return {};
    // Uses the same byte as the PDO download frame, so mode 1 with PDO 3 asks for 0x83.
    const auto pdoByte = PdoByte(mode == 1, pdoNumber);
    if (!pdoByte) return {};
    CanFrameWriter frame(station, kUploadFunction, '2');
    frame.Put8(node);
    frame.Put8(*pdoByte);
    return frame.Finish();
}

CanFrame MakeUploadFrame33(uint8_t station, uint8_t node, int32_t block) {
    // Block 0 is accepted here, while BuildCanMappingFrame starts at 1.
    if (!IsDigit(block)) return {};
    CanFrameWriter frame(station, kUploadFunction, '3');
    frame.Put8(node);
    // The block sits in the high digit as in the download frame, with 0 where that one has its
    // entry count: block 3 gives 0x30.
    frame.Put8(DigitPair(block, 0));
    return frame.Finish();
}

} // namespace qv

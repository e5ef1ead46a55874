/*
 * Moves whole element-memory tables over the connected link, one frame at a time, with a cancel
 * check before each table's header and each piece of values. Writing passes the gate, reads the
 * version, refuses what the controller cannot take, then sends the headers, the values and last
 * the table count. Reading starts from that count and takes each table's header, checks its range
 * and fetches its values before the next table. Both directions rely on ElementTablePieces for the
 * addresses, so a value's index always counts from the table's first device.
 */
#include "link/ElementMemoryTransfer.h"
#include "link/StatusPaneTexts.h"

#include "core/controller/ControllerModel.h"
#include "core/controller/ModelFamilies.h"
#include "core/services/ResourceStrings.h"
#include "document/ProjectDocument.h"
#include "link/ControllerReadTexts.h"
#include "link/DataTransferSteps.h"
#include "link/ElementMemoryFrames.h"
#include "link/ElementMemoryMap.h"
#include "link/LinkResultMessages.h"
#include "link/OnlineState.h"
#include "link/PasswordGate.h"
#include "link/ReplyAcceptance.h"
#include "link/TransferExchange.h"
#include "link/TransferProgress.h"
#include "platform/ByteString.h"

namespace qv {

namespace {

constexpr uint16_t kVersionAddress = 0x627A;
constexpr int32_t kLastVersionWithoutW = 22;
constexpr uint8_t kFncReadCoils = 0x01;
constexpr uint8_t kFncWriteCoils = 0x0F;
constexpr uint32_t kElementMemoryTransferEchoReplyLength = 8;
// The longest coil frame: 1960 coils in 245 bytes.
constexpr size_t kCoilFrameBytes = 9 + CoilBytes(kMaxFrameCoils);

// The version is held in tenths: 22 is 2.2, so a general family needs 23 (2.3) or more.
bool AllowsWTables(int32_t family, int32_t version) {
    return family == ModelMode::MV300 || (IsGeneralFamily(family) && version > kLastVersionWithoutW);
}

// A table may hold fewer values than its range has devices; the missing ones are sent as 0.
int32_t ValueAt(const DeviceValueTable& table, int32_t index) {
    return size_t(index) < table.values.size() ? table.values[size_t(index)] : 0;
}

bool WritePiece(ProjectDocument& doc, CPlcLink& link, uint8_t station, const DeviceValueTable& table,
                const ElementPiece& piece) {
    if (piece.coils) {
        std::vector<uint8_t> coils(size_t(piece.devices));
        // Only the value 1 sets a coil.
        for (int32_t i = 0; i < piece.devices; ++i)
            coils[size_t(i)] = ValueAt(table, piece.firstValue + i) == 1 ? 1 : 0;
        uint8_t request[kCoilFrameBytes];
        // A length of 0 means the frame was not built; the test below then fails the piece without
        // sending anything.
        const uint16_t length =
            BuildWriteCoilsFrame(station, piece.address, coils.data(), piece.devices, request);
        uint8_t reply[kElementMemoryTransferEchoReplyLength] = {};
        return length != 0 &&
               TransferExchange(doc, link, request, length, reply, sizeof reply, kFncWriteCoils, 0);
    }
    std::vector<uint8_t> words;
    for (int32_t i = 0; i < piece.devices; ++i) {
        // Each word goes high byte first, and a double word sends its low word first: 0x12345678
        // goes as 56 78 12 34. For a single register only the low 16 bits are sent, so -1 goes as
        // FF FF.
        const uint32_t v = uint32_t(ValueAt(table, piece.firstValue + i));
        words.push_back(uint8_t(v >> 8));
        words.push_back(uint8_t(v));
        if (piece.doubleWord) {
            words.push_back(uint8_t(v >> 24));
            words.push_back(uint8_t(v >> 16));
        }
    }
    return WriteRegisters(doc, link, station, piece.address, words.data(), piece.Count(), 0);
}

// Appends the piece's values to 'values', so the pieces of a table must be read in their ascending
// order for each value to land at its device's index.
bool ReadPiece(ProjectDocument& doc, CPlcLink& link, uint8_t station, const ElementPiece& piece,
               std::vector<int32_t>& values) {
    if (piece.coils) {
        uint8_t request[8];
        const uint16_t length = BuildReadCoilsFrame(station, piece.address, piece.devices, request);
        // Sized by the longest write frame, 254 bytes, which also holds the longest read reply of
        // 5 + 245 = 250.
        uint8_t reply[kCoilFrameBytes] = {};
        const uint32_t replyLength = ReadReplyLength(uint32_t(CoilBytes(piece.devices)));
        if (length == 0 ||
            !TransferExchange(doc, link, request, length, reply, replyLength, kFncReadCoils, 0))
            return false;
        // The packed coils begin at reply[3], after station, function and byte count; coil 9 is
        // bit 1 of reply[4].
        for (int32_t i = 0; i < piece.devices; ++i)
            values.push_back((reply[3 + i / 8] >> (i % 8)) & 1);
        return true;
    }
    std::vector<uint8_t> words(size_t(2 * piece.Count()));
    if (!ReadRegisters(doc, link, station, piece.address, piece.Count(), words.data(), 0)) return false;
    for (int32_t i = 0; i < piece.devices; ++i) {
        const uint8_t* w = words.data() + (piece.doubleWord ? 4 : 2) * i;
        // Single registers come back unsigned: FF FF gives 65535, not -1. For a double word the
        // second word is the high half, so 56 78 12 34 gives 0x12345678 again.
        const uint32_t low = uint32_t(w[0] << 8 | w[1]);
        values.push_back(piece.doubleWord ? int32_t(low | uint32_t(w[2] << 8 | w[3]) << 16) : int32_t(low));
    }
    return true;
}

} // namespace

int32_t WriteElementTables(ProjectDocument& document, OnlineState& online,
                           const std::vector<DeviceValueTable>& tables, TransferPrompt& prompt,
                           TransferProgress& progress) {
    const std::shared_ptr<CPlcLink> link = ConnectedLinkOrError(document, online);
    if (!link) return 0;
    // Set ahead of the exchanges because the plain 'return 0' after a failed one sets no text
    // here; the specific refusals further down replace it.
    SetTransferError(document, kMsgTransferComm);
    if (TransferCancelled(document, progress, 0)) return 0;
    if (!PassDataTransferGate(document, online, prompt, kWriteCancelledText)) return 0;
    const uint8_t station = online.station;
    const int32_t family = online.ModelFamily();
    const int32_t count = int32_t(tables.size());
    // One step for all the headers and ten for each table. With two tables the end is 21: the
    // headers reach 1, the first table 11 and the second 21.
    progress.Start(10 * count + 1, kElementWriteCaption);

    int32_t version = 0;
    if (!ReadRegister(document, *link, station, kVersionAddress, version, 0)) return 0;
    progress.SetStatusPane(kVersionPane,
                           ResourceString(kMsgPlcVersion) + Format("%d.%d", version / 10, version % 10));
    // This check and the table limit stand before the first write, so a refused list leaves the
    // controller's present tables as they were.
    if (!AllowsWTables(family, version))
        for (const DeviceValueTable& table : tables)
            if (table.kind == ValueTableKind::W) {
                SetTransferError(document, kNoWRegistersText);
                return 0;
            }
    if (count > kMaxElementTables) {
        SetTransferError(document, kTooManyTablesText);
        return 0;
    }

    // The general families keep a count of 0 while headers and values are
    // in transit, so that a broken write leaves no half table behind.
    if (IsGeneralFamily(family) && !WriteDataWord(document, *link, station, kElementTableCountAddress, 0, 0))
        return 0;
    // The headers lie 8 words apart, at 0xF090, 0xF098, 0xF0A0 and 0xF0A8. On a general family, a
    // cancel or failure from here on leaves the count at 0.
    for (int32_t j = 0; j < count; ++j) {
        if (TransferCancelled(document, progress, 0)) return 0;
        const ElementTableHeader header = EncodeElementTableHeader(tables[size_t(j)], document.textCodePage);
        if (!WriteDataWords(document, *link, station, uint16_t(kElementTableHeaderAddress + 8 * j),
                            header.data(), kElementTableHeaderWords, 0))
            return 0;
    }
    progress.SetPosition(1);
    for (int32_t i = 0; i < count; ++i) {
        const DeviceValueTable& table = tables[size_t(i)];
        const std::vector<ElementPiece> pieces =
            ElementTablePieces(table.kind, table.firstDevice, table.lastDevice, family);
        for (size_t p = 0; p < pieces.size(); ++p) {
            if (TransferCancelled(document, progress, 0)) return 0;
            if (!WritePiece(document, *link, station, table, pieces[p])) return 0;
            // Spreads the table's ten steps over its pieces in whole numbers: three pieces of the
            // first table give positions 4, 7 and 11.
            progress.SetPosition(10 * i + 1 + int32_t(10 * (p + 1) / pieces.size()));
        }
        // Also moves the bar on for a table that has no pieces, where the loop above never ran.
        progress.SetPosition(10 * i + 11);
    }
    if (TransferCancelled(document, progress, 0)) return 0;
    // The count goes last, when the headers and values it announces are in place. For an empty
    // list this writes 0.
    return WriteDataWord(document, *link, station, kElementTableCountAddress, count, 0) ? 1 : 0;
}

namespace {

// Leaves 'tables' unset both on failure (0) and when an unknown kind ends the list (1); the caller
// needs the return value to tell these apart.
int32_t ReadElementTableBytes(ProjectDocument& document, OnlineState& online, TransferPrompt& prompt,
                              TransferProgress& progress,
                              std::optional<std::vector<DeviceValueTable>>& tables) {
    const std::shared_ptr<CPlcLink> link = ConnectedLinkOrError(document, online);
    if (!link) return 0;
    SetTransferError(document, kMsgTransferComm);
    if (TransferCancelled(document, progress, 0)) return 0;
    if (!PassDataTransferGate(document, online, prompt, kReadCancelledText)) return 0;
    const uint8_t station = online.station;
    const int32_t family = online.ModelFamily();
    CControllerModel model;
    model.SetDeviceRanges(family);

    uint8_t word[2];
    if (!ReadDataWords(document, *link, station, kElementTableCountAddress, 1, word, 0)) return 0;
    int32_t count = word[0] << 8 | word[1];
    // A count above four is taken as an empty list, not as an error: the read succeeds and
    // 'tables' holds an empty vector rather than staying unset.
    if (count > kMaxElementTables) count = 0;
    // Collected locally and handed over only at the end, so a cancel, a failure or an unknown kind
    // at the third table drops the first two as well.
    std::vector<DeviceValueTable> read;
    progress.Start(count, kElementReadCaption);
    for (int32_t j = 0; j < count; ++j) {
        if (TransferCancelled(document, progress, 0)) return 0;
        ElementTableHeader header{};
        if (!ReadDataWords(document, *link, station, uint16_t(kElementTableHeaderAddress + 8 * j),
                           kElementTableHeaderWords, header.data(), 0))
            return 0;
        DeviceValueTable table = DecodeElementTableHeader(header);
        // A header of no known kind ends the list: what the main frame has
        // stays.
        if (table.kind > ValueTableKind::W) return 1;
        // Checked before any value is requested, since the range just received decides how many
        // frames are read.
        if (!IsElementTableRangeValid(family, model.Ranges(), table.kind, table.firstDevice,
                                      table.lastDevice)) {
            SetTransferError(document, kBadControllerDataText);
            return 0;
        }
        for (const ElementPiece& piece :
             ElementTablePieces(table.kind, table.firstDevice, table.lastDevice, family)) {
            if (TransferCancelled(document, progress, 0)) return 0;
            if (!ReadPiece(document, *link, station, piece, table.values)) return 0;
        }
        read.push_back(std::move(table));
        progress.SetPosition(j + 1);
    }
    tables = std::move(read);
    return 1;
}

} // namespace

int32_t ReadElementTables(ProjectDocument& document, OnlineState& online, TransferPrompt& prompt,
                          TransferProgress& progress, std::optional<std::vector<DeviceValueTable>>& tables,
                          ControllerReadTexts* together) {
    tables.reset();
    const int32_t result = ReadElementTableBytes(document, online, prompt, progress, tables);
    // Nothing to decode: the read failed, or the list ended in an unknown kind.
    if (!tables) return result;
    ControllerReadTexts alone;
    ControllerReadTexts& texts = together ? *together : alone;
    // Points into the caller's optional, so the names are decoded in place. With 'together' they
    // are still the controller's bytes on return, and decoding is left to the holder of that set;
    // otherwise it happens just below.
    texts.elementTables = &*tables;
    if (!together) DecodeControllerTexts(document, alone);
    return result;
}

} // namespace qv

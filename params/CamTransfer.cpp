/*
 * Moves one cam table between the program and a connected controller. Both directions first pass
 * CamControllerReady, which checks model, version and run state and stops a running controller if
 * the user agrees. Then a header frame, the point blocks and an end frame go out one by one, each
 * waiting for its reply, while the link mutex is held. The first failed exchange ends the
 * transfer. A restart is offered only after a complete transfer, and only when the transfer itself
 * had stopped the controller.
 */
#include "params/CamTransfer.h"

#include "core/controller/ModelFamilies.h"
#include "core/file/Crc16.h"
#include "link/ControllerCommandFrames.h"
#include "link/FrameBuilders.h"
#include "link/LinkMutex.h"
#include "link/LinkResultMessages.h"
#include "link/ReplyAcceptance.h"
#include "link/RoadSteps.h"
#include "link/RunStopCommands.h"
#include "link/StopRestartSteps.h"
#include "params/CamTableEdit.h"

#include <algorithm>
#include <mutex>

namespace qv {

namespace {

// 0x15 is 21: one byte for the table number and five 32-bit values.
constexpr uint8_t kCamHeaderBytes = 0x15;
constexpr uint8_t kCamEndBytes = 0x01;
constexpr uint32_t kCamEndReply = 8;
constexpr uint32_t kCamHeaderReply = 28;

// Appends the most significant byte first, the order ReadBigEndian32 expects. The shifts work on
// the unsigned value, so negative numbers keep their bit pattern.
void CamPut32(std::vector<uint8_t>& frame, int32_t value) {
    const auto u = uint32_t(value);
    for (int shift = 24; shift >= 0; shift -= 8)
        frame.push_back(uint8_t(u >> shift));
}

// The checksum covers every byte before it, so this has to be the last step in building a frame.
// Its low byte goes first, unlike the 32-bit values.
std::vector<uint8_t> CamWithCrc(std::vector<uint8_t> frame) {
    const uint16_t crc = Crc16Modbus(frame.size(), frame.data());
    frame.push_back(uint8_t(crc & 0xFF));
    frame.push_back(uint8_t(crc >> 8));
    return frame;
}

// The number of points block k carries: 16, the last one the rest (maybe 0).
int32_t CamBlockSize(int32_t block, int32_t pointCount) {
    // With 40 points, blocks 0 and 1 carry 16 and block 2 carries 8; with 32 points, block 2
    // carries none.
    return block < pointCount / kCamBlockPoints ? kCamBlockPoints : pointCount % kCamBlockPoints;
}

// One table frame: true when the link delivered the reply its request
// expects (CamReplyLength) with the request's function.
bool CamExchange(CPlcLink& link, const std::vector<uint8_t>& request, std::vector<uint8_t>& reply) {
    // The buffer is resized and cleared for each request, so a caller must take its values out
    // before the next exchange. An expected length of 0 fails without sending anything.
    reply.assign(CamReplyLength(request.data(), uint32_t(request.size())), 0);
    if (reply.empty()) return false;
    return link.CommandSend(request.data(), uint32_t(request.size()), reply.data(), uint32_t(reply.size())) ==
               eErrNone &&
           ReplyFunctionIs(reply.data(), request[1]);
}

// An MV300 controller with cam tables, stopped (by the command when the
// user agrees to stopQuestion). stopped: the command stopped it. False after its message,
// or when the user keeps it running.
bool CamControllerReady(OnlineState& online, CamTransferHost& host, int32_t stopQuestion, bool& stopped) {
    // Cleared before the first check, so that each early return reports that nothing was stopped.
    stopped = false;
    // Model, version and run state are read before the stop question, so a controller that cannot
    // take part is refused while it keeps running.
    const RoadRegister model = ReadRoadRegister(online, kCamModelRegister, kMsgTransferComm);
    if (model.message != 0) {
        host.ShowMessage(model.message);
        return false;
    }
    if (!IsModelMV300(model.value)) {
        host.ShowMessage(kMsgCamNotMv300);
        return false;
    }
    const RoadRegister version = ReadRoadRegister(online, kCamVersionRegister, kMsgTransferComm);
    if (version.message != 0) {
        host.ShowMessage(version.message);
        return false;
    }
    if (version.value < kCamMinVersion) {
        host.ShowMessage(kMsgCamOldVersion);
        return false;
    }
    uint8_t reply[kCommandReplySize] = {};
    if (SendStatusRequest(online, reply) != 0) {
        host.ShowMessage(kMsgTransferComm);
        return false;
    }
    const std::optional<bool> running = RunStateFromReply(reply);
    // No value means that the reply did not tell the state; it must not be taken for a stopped
    // controller.
    if (!running) {
        host.ShowMessage(kMsgStateReadFailed);
        return false;
    }
    if (!*running) return true;
    // The question takes the program's name as its caption, and a failed stop
    // frame shows the transfer's own communication message.
    if (!StopAfterAsking(online, host, StopQuestion{0, kMsgTransferComm, stopQuestion})) return false;
    stopped = true;
    return true;
}

bool SendCamTable(CPlcLink& link, uint8_t station, const CamTableWrite& write) {
    std::vector<uint8_t> reply;
    if (!CamExchange(link, CamHeaderFrame(station, write.table, write.header, write.pointCount), reply))
        return false;
    // The <= sends a closing block even when the count is a multiple of 16: 32 points go out as
    // blocks of 16, 16 and 0.
    for (int32_t block = 0; block <= write.pointCount / kCamBlockPoints; ++block)
        if (!CamExchange(link,
                         CamPointFrame(station, write.master, write.slave, block * kCamBlockPoints,
                                       CamBlockSize(block, write.pointCount)),
                         reply))
            return false;
    // Reached only when every block was answered, so a broken transfer never gets its end frame.
    return CamExchange(link, CamEndFrame(station, kCamWriteFunction, write.table), reply);
}

// The header and the points into read; false after its message.
bool ReceiveCamTable(CPlcLink& link, uint8_t station, int32_t table, CamTableRead& read,
                     CamTransferHost& host) {
    std::vector<uint8_t> reply;
    if (!CamExchange(link, CamHeaderRequest(station, table), reply)) {
        host.ShowMessage(kMsgTransferComm);
        return false;
    }
    // The values start at byte 6, after station, function, two further bytes, length and table
    // number, and follow in the order in which CamHeaderFrame writes them.
    read.header = {ReadBigEndian32(&reply[6]), ReadBigEndian32(&reply[10]), ReadBigEndian32(&reply[14]),
                   ReadBigEndian32(&reply[18])};
    read.pointCount = ReadBigEndian32(&reply[22]);
    // The count comes from the controller and decides how far the loop below writes into the
    // arrays, so it has to be checked first.
    if (read.pointCount < 0 || read.pointCount > kCamPointCount) {
        host.ShowMessage(kMsgCamBadPointCount);
        return false;
    }
    for (int32_t block = 0; block <= read.pointCount / kCamBlockPoints; ++block) {
        const int32_t first = block * kCamBlockPoints;
        const int32_t count = CamBlockSize(block, read.pointCount);
        if (!CamExchange(link, CamPointRequest(station, first, count), reply)) {
            host.ShowMessage(kMsgTransferComm);
            return false;
        }
        // The pairs start at byte 7, behind the two bytes of the first point's index, and take 8
        // bytes each: for i = 2 the master value is at 23 and the slave value at 27.
        for (int32_t i = 0; i < count; ++i) {
            read.master[size_t(first + i)] = ReadBigEndian32(&reply[size_t(7 + 8 * i)]);
            read.slave[size_t(first + i)] = ReadBigEndian32(&reply[size_t(11 + 8 * i)]);
        }
    }
    // The points are already in read here, but the table counts as received only once the end
    // frame is answered.
    if (!CamExchange(link, CamEndFrame(station, kCamReadFunction, table), reply)) {
        host.ShowMessage(kMsgTransferComm);
        return false;
    }
    return true;
}

} // namespace

int32_t ReadBigEndian32(const uint8_t* bytes) {
    // Each high byte is widened to unsigned before its shift, since shifting a byte of 0x80 or
    // more by 24 would not fit an int. FF FF FF FE gives -2.
    return int32_t(uint32_t(bytes[0]) << 24 | uint32_t(bytes[1]) << 16 | uint32_t(bytes[2]) << 8 | bytes[3]);
}

std::vector<uint8_t> CamHeaderFrame(uint8_t station, int32_t table, const CamHeaderValues& header,
                                    int32_t pointCount) {
    std::vector<uint8_t> frame = {station, kCamWriteFunction, 0x00, 0x00, kCamHeaderBytes, uint8_t(table)};
    for (int32_t v : {header.modeIndex, header.cycleLength, header.value1093, header.value1022, pointCount})
        CamPut32(frame, v);
    return CamWithCrc(std::move(frame));
}

std::vector<uint8_t> CamPointFrame(uint8_t station, const CamPoints& master, const CamPoints& slave,
                                   int32_t first, int32_t count) {
    // Keeps the loop below inside the arrays. first may be at most kCamPointCount, which the empty
    // last block of a full table reaches: 128 points give first = 128 and count 0.
    count = std::clamp(count, 0, std::min(kCamBlockPoints, kCamPointCount - first));
    // The length byte counts two index bytes and 8 per point; a full block makes 8 * 16 + 2 = 130,
    // which still fits in one byte.
    std::vector<uint8_t> frame = {station,
                                  kCamWriteFunction,
                                  0x00,
                                  0x01,
                                  uint8_t(8 * count + 2),
                                  uint8_t(first >> 8),
                                  uint8_t(first & 0xFF)};
    for (int32_t i = first; i < first + count; ++i) {
        CamPut32(frame, master[size_t(i)]);
        CamPut32(frame, slave[size_t(i)]);
    }
    return CamWithCrc(std::move(frame));
}

std::vector<uint8_t> CamEndFrame(uint8_t station, uint8_t function, int32_t table) {
    return CamWithCrc({station, function, 0x00, 0x02, kCamEndBytes, uint8_t(table)});
}

std::vector<uint8_t> CamHeaderRequest(uint8_t station, int32_t table) {
    // The length byte is the same as in CamHeaderFrame, though only the table number follows here.
    return CamWithCrc({station, kCamReadFunction, 0x00, 0x00, kCamHeaderBytes, uint8_t(table)});
}

std::vector<uint8_t> CamPointRequest(uint8_t station, int32_t first, int32_t count) {
    // count is not clamped as in CamPointFrame; ReceiveCamTable passes one that CamBlockSize has
    // limited.
    return CamWithCrc({station, kCamReadFunction, 0x00, 0x01, uint8_t(8 * count + 2), uint8_t(first >> 8),
                       uint8_t(first & 0xFF)});
}

int32_t CamWriteRefusal(const CamPoints& master, int32_t pointCount, int32_t cycleValue) {
    if (pointCount == 0) return kMsgCamNoData;
    // Looks through the whole array, not just the counted points, and starts at 0, so negative
    // values never matter.
    int32_t largest = 0;
    for (int32_t v : master)
        largest = std::max(largest, v);
    if (largest > cycleValue) return kMsgCamMasterAboveCycle;
    // Only an exact match passes: for a cycle of 1024, a largest value of 1000 gives 68506, 1100
    // gives 68505 and 1024 gives 0.
    return largest < cycleValue ? kMsgCamLastPointShortOfCycle : 0;
}

bool WriteCamTableToPlc(OnlineState& online, CamTransferHost& host, const CamTableWrite& write) {
    if (!online.IsConnected()) return false;
    bool stopped = false;
    if (!CamControllerReady(online, host, kStopForWriteQuestion, stopped)) return false;
    bool sent = false;
    if (const std::shared_ptr<CPlcLink> link = online.ConnectedLink()) {
        // Held for the whole table, so that no other holder of the mutex can put a frame between
        // the blocks, and released before the message is shown.
        std::lock_guard<std::recursive_mutex> line(LinkMutex());
        sent = SendCamTable(*link, online.station, write);
    }
    host.ShowMessage(sent ? kMsgCamWrittenWithoutBc : kMsgTransferComm);
    // After a failed transfer no restart is offered, so a controller stopped for it stays stopped
    // with an incomplete table.
    if (sent && stopped) OfferRestart(online, host);
    return sent;
}

CamTableRead ReadCamTableFromPlc(OnlineState& online, CamTransferHost& host, int32_t table) {
    CamTableRead read;
    if (!online.IsConnected()) return read;
    bool stopped = false;
    if (!CamControllerReady(online, host, kMsgCamStopForRead, stopped)) return read;
    const std::shared_ptr<CPlcLink> link = online.ConnectedLink();
    if (!link) {
        host.ShowMessage(kMsgTransferComm);
        return read;
    }
    {
        std::lock_guard<std::recursive_mutex> line(LinkMutex());
        // Returns a fresh object, because read may already hold the header and some of the points.
        if (!ReceiveCamTable(*link, online.station, table, read, host)) return CamTableRead{};
    }
    read.taken = true;
    host.ShowMessage(kMsgCamReadWithoutBc);
    if (stopped) OfferRestart(online, host);
    return read;
}

} // namespace qv

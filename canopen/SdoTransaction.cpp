#include "canopen/SdoTransaction.h"

#include "core/controller/ModelFamilies.h"
#include "core/file/Crc16.h"
#include "core/services/ResourceStrings.h"
#include "link/CanGatewayFrames.h"
#include "link/ControllerCommandFrames.h"
#include "link/LinkMutex.h"
#include "link/LinkResultMessages.h"
#include "link/RoadSteps.h"
#include "link/RunStopCommands.h"
#include "platform/ByteString.h"

#include <cerrno>
#include <chrono>
#include <mutex>
#include <thread>

namespace qv {

namespace {

constexpr uint8_t kSdoFunction = 0x31;
constexpr uint8_t kSdoRefusedMark = 0x31;
constexpr uint8_t kSdoDone = 1;
constexpr uint8_t kSdoFailed = 3;
constexpr uint8_t kSdoAborted = 4;
constexpr uint8_t kSdoResultReady = 5;
// Envelope of a reply: station, function, own length, letter ... CRC.
constexpr uint32_t kSdoEnvelope = 4;

// The length the reply claims for itself, when it lies within what the
// buffer can hold and its CRC sits there: the reply is whole. 0 otherwise.
uint32_t SdoWholeLength(const std::vector<uint8_t>& reply) {
    const uint32_t own = uint32_t(reply[2]) + kSdoEnvelope;
    if (own < 6 || own > reply.size()) return 0;
    const uint16_t crc = Crc16Modbus(own - 2, reply.data());
    if (reply[own - 2] != uint8_t(crc & 0xFF) || reply[own - 1] != uint8_t(crc >> 8)) return 0;
    return own;
}

enum class SdoStep { Final, Busy };

// Judges a read reply in the order link result, byte 2, byte 1, status.
SdoStep JudgeRead(const std::vector<uint8_t>& reply, SdoResult& result) {
    if (reply[2] == kSdoRefusedMark) {
        result.outcome = SdoOutcome::Refused;
        return SdoStep::Final;
    }
    const uint32_t whole = SdoWholeLength(reply);
    if (reply[1] != kSdoFunction || whole < kSdoReadFirstReply - 1) {
        result.outcome = SdoOutcome::BadReply;
        return SdoStep::Final;
    }
    switch (reply[4]) {
    case kSdoDone: {
        const uint32_t n = reply[6];
        if (n > kSdoMaxDataBytes || n > whole - 9) {
            result.outcome = SdoOutcome::BadReply;
            return SdoStep::Final;
        }
        result.outcome = SdoOutcome::Done;
        result.data.assign(reply.begin() + 7, reply.begin() + 7 + n);
        return SdoStep::Final;
    }
    case kSdoFailed:
        result.outcome = SdoOutcome::Failed;
        return SdoStep::Final;
    case kSdoAborted:
        if (whole < 13) {
            result.outcome = SdoOutcome::BadReply;
            return SdoStep::Final;
        }
        result.outcome = SdoOutcome::Aborted;
        std::copy(reply.begin() + 7, reply.begin() + 11, result.abort.begin());
        return SdoStep::Final;
    case kSdoResultReady:
        if (whole < kSdoReadFirstReply || reply[7] > kSdoMaxDataBytes) {
            result.outcome = SdoOutcome::BadReply;
            return SdoStep::Final;
        }
        result.expectedReply = uint32_t(reply[7]) + 9;
        return SdoStep::Busy;
    default:
        return SdoStep::Busy;
    }
}

SdoStep JudgeWrite(const std::vector<uint8_t>& reply, SdoResult& result) {
    if (reply[2] == kSdoRefusedMark) {
        result.outcome = SdoOutcome::Refused;
        return SdoStep::Final;
    }
    if (reply[1] != kSdoFunction || SdoWholeLength(reply) != kSdoWriteReply) {
        result.outcome = SdoOutcome::BadReply;
        return SdoStep::Final;
    }
    switch (reply[4]) {
    case kSdoDone:
        result.outcome = SdoOutcome::Done;
        return SdoStep::Final;
    case kSdoFailed:
        result.outcome = SdoOutcome::Failed;
        return SdoStep::Final;
    case kSdoAborted:
        result.outcome = SdoOutcome::Aborted;
        std::copy(reply.begin() + 6, reply.begin() + 10, result.abort.begin());
        return SdoStep::Final;
    default:
        return SdoStep::Busy;
    }
}

// A reply longer than the length asked for (an abort's code, a read's data)
// came cut at that length and failed its check: its own length byte tells
// how much more belongs to it, which is read now, before anything else can
// use the line. The result as CommandSend would have given it for the
// whole reply.
int32_t ReadRestOfReply(CPlcLink& link, std::vector<uint8_t>& reply, uint32_t asked) {
    if (reply[2] == kSdoRefusedMark) return eErrCrc;
    const uint32_t own = uint32_t(reply[2]) + kSdoEnvelope;
    if (own <= asked || own > reply.size()) return eErrCrc;
    uint32_t got = 0;
    const int32_t read = link.ReadRaw(reply.data() + asked, int32_t(own - asked), &got);
    if (read == ETIMEDOUT) return eErrTimeout;
    if (read != 0) return eErrComm;
    return got == own - asked && SdoWholeLength(reply) == own ? eErrNone : eErrCrc;
}

// The attempts of one transaction under the line's lock. frameOf builds the
// request of an attempt mode (1 first, 2 after); replyRoom is the longest
// reply the request can get. Each reply is read to its own length: a
// shorter one is taken once the line falls silent after it, a longer one
// read on (ReadRestOfReply). In ASCII form, where the rest of a reply cannot
// be read on its own, the room is asked for and a shorter reply is taken
// once the line falls silent.
SdoResult RunSdoTransaction(OnlineState& online, const std::function<CanFrame(uint8_t mode)>& frameOf,
                            uint32_t firstExpected, uint32_t replyRoom,
                            const std::function<SdoStep(const std::vector<uint8_t>&, SdoResult&)>& judge,
                            const SdoPause& pause) {
    SdoResult result;
    const std::shared_ptr<CPlcLink> link = online.ConnectedLink();
    if (!link) return result;
    std::lock_guard<std::recursive_mutex> line(LinkMutex());
    result.expectedReply = firstExpected;
    std::vector<uint8_t> reply(replyRoom);
    for (int32_t attempt = 0; attempt < kSdoMaxAttempts; ++attempt) {
        const CanFrame request = frameOf(attempt == 0 ? 1 : 2);
        std::fill(reply.begin(), reply.end(), 0);
        ++result.attempts;
        const bool ascii = link->AsciiMode();
        const uint32_t asked = ascii ? replyRoom : result.expectedReply;
        int32_t sent = link->CommandSend(request.data(), uint32_t(request.size()), reply.data(), asked);
        if (sent == eErrCrc && !ascii) sent = ReadRestOfReply(*link, reply, asked);
        if (sent != eErrNone) {
            result.outcome = SdoOutcome::LinkError;
            result.linkResult = sent;
            return result;
        }
        if (judge(reply, result) == SdoStep::Final) return result;
        pause(kSdoRetryPauseMs);
    }
    result.outcome = SdoOutcome::NoAnswer;
    return result;
}

} // namespace

void SdoSleep(uint32_t ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

int32_t SdoRunningRefusal(OnlineState& online) {
    uint8_t reply[kCommandReplySize] = {};
    if (const int32_t message = SendStatusRequest(online, reply)) return message;
    const StatusReading status = ReadStatusReply(reply);
    if (!status.recognised) return kMsgStateReadFailed;
    return status.state == ControllerRunState::Stopped ? kMsgSdoStopped : 0;
}

int32_t SdoModelRefusal(OnlineState& online, int32_t refusal) {
    const RoadRegister model = ReadControllerModelCode(online);
    if (model.message != 0) return model.message;
    return IsModelMV300(model.value) ? 0 : refusal;
}

SdoResult SdoRead(OnlineState& online, uint8_t node, uint16_t index, uint8_t subIndex,
                  const SdoPause& pause) {
    const uint8_t station = online.station;
    return RunSdoTransaction(
        online, [&](uint8_t mode) { return BuildSdoReadFrame(station, node, index, subIndex, mode); },
        kSdoReadFirstReply, kSdoReadLongestReply, JudgeRead, pause);
}

namespace {

SdoResult SdoWriteFrames(OnlineState& online, int32_t length, const std::function<CanFrame(uint8_t)>& frameOf,
                         const SdoPause& pause) {
    if (length < 1 || length > kSdoMaxDataBytes || frameOf(1).empty()) {
        SdoResult refused;
        refused.outcome = SdoOutcome::BadLength;
        return refused;
    }
    return RunSdoTransaction(online, frameOf, kSdoWriteReply, kSdoWriteReply, JudgeWrite, pause);
}

} // namespace

SdoResult SdoWriteValue(OnlineState& online, uint8_t node, uint16_t index, uint8_t subIndex, int32_t length,
                        int32_t value, const SdoPause& pause) {
    const uint8_t station = online.station;
    return SdoWriteFrames(
        online, length,
        [&](uint8_t mode) {
            return BuildSdoWriteFrame(station, node, mode, index, subIndex, length, uint32_t(value));
        },
        pause);
}

SdoResult SdoWriteText(OnlineState& online, uint8_t node, uint16_t index, uint8_t subIndex, int32_t length,
                       const std::string& text, const SdoPause& pause) {
    const uint8_t station = online.station;
    return SdoWriteFrames(
        online, length,
        [&](uint8_t mode) {
            return BuildSdoWriteFrameFromText(station, node, mode, index, subIndex, length, text);
        },
        pause);
}

std::string FormatSdoAbortCode(const std::array<uint8_t, 4>& code) {
    return "(Error Code: " + Format("%.2X%.2X %.2X%.2X", code[3], code[2], code[1], code[0]) + ")";
}

int32_t SdoValueFromBytes(const std::vector<uint8_t>& data) {
    uint32_t value = 0;
    for (size_t k = 0; k < data.size() && k < 4; ++k)
        value |= uint32_t(data[k]) << (8 * k);
    return int32_t(value);
}

int32_t SdoOutcomeMessage(const SdoResult& result) {
    switch (result.outcome) {
    case SdoOutcome::Done:
        return 0;
    case SdoOutcome::Refused:
        return kMsgSdoRefused;
    case SdoOutcome::BadReply:
    case SdoOutcome::NoAnswer:
        return kMsgSdoBadReply;
    case SdoOutcome::Failed:
        return kMsgSdoFailed;
    case SdoOutcome::Aborted:
        return kMsgSdoAborted;
    case SdoOutcome::LinkError:
        return TransferMessageOfLinkResult(result.linkResult);
    case SdoOutcome::NotConnected:
        return kMsgNotConnected;
    case SdoOutcome::BadLength:
        return kMsgSdoBadLength;
    case SdoOutcome::CheckRefused:
        return result.checkMessage;
    }
    return kMsgSdoBadReply;
}

std::string SdoOutcomeText(const SdoResult& result, bool withAbortCode) {
    std::string text = ResourceString(SdoOutcomeMessage(result));
    if (result.outcome == SdoOutcome::Aborted && withAbortCode) text += FormatSdoAbortCode(result.abort);
    return text;
}

} // namespace qv

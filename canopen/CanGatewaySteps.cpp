/*
 * Holds the steps by which the network transfers talk to the gateway and turn its replies into
 * nodes. A transfer first checks the model and the run state, then queries the master, and later
 * sends its own requests through CanExchange under the link mutex. Replies are plain byte vectors
 * read at fixed offsets by CanReply16 and CanReply32, so each caller asks for a reply long enough
 * for the offsets it reads. Identity values become eight-digit texts to find a device in the
 * library, and IdentityMatches goes the other way, from texts to numbers.
 */
#include "canopen/CanGatewaySteps.h"

#include "canopen/EdsLibraryPaths.h"
#include "canopen/EdsNode.h"
#include "canopen/HexInput.h"
#include "core/controller/ModelFamilies.h"
#include "core/services/ResourceStrings.h"
#include "link/ControllerCommandFrames.h"
#include "link/LinkResultMessages.h"
#include "link/RoadSteps.h"
#include "link/RunStopCommands.h"
#include "platform/ByteString.h"
#include "platform/Paths.h"

#include <cstdio>
#include <optional>

namespace qv {

namespace {

constexpr uint32_t kCanMasterReplyBytes = 16;
constexpr uint8_t kCanQueryGroup = '1';
constexpr uint8_t kCanRefusedCode = '1';
constexpr uint8_t kCanMasterReadyState = 1;

} // namespace

int32_t CanExchange(CPlcLink& link, const CanFrame& request, std::vector<uint8_t>& reply,
                    uint32_t replyLength) {
    // Sizing the buffer before anything can fail means every index below replyLength exists, and
    // holds 0 until the link writes it.
    reply.assign(replyLength, 0);
    // A frame without bytes is not sent; the caller gets the transfer message instead.
    if (request.empty()) return kMsgTransferComm;
    return TransferMessageOfLinkResult(
        link.CommandSend(request.data(), uint32_t(request.size()), reply.data(), replyLength));
}

bool CheckCanModel(OnlineState& online, CanTransferHost& host, int32_t noCanopenMessage) {
    const RoadRegister model = ReadControllerModelCode(online);
    if (model.message != 0) {
        host.ShowMessage(model.message);
        return false;
    }
    if (!IsModelMV300(model.value)) {
        host.ShowMessage(noCanopenMessage);
        return false;
    }
    return true;
}

uint8_t ReadCanRunState(OnlineState& online, CanTransferHost& host) {
    uint8_t reply[kCommandReplySize] = {};
    if (const int32_t message = SendStatusRequest(online, reply)) {
        host.ShowMessage(message);
        return 0;
    }
    // Byte 4 is handed out only after this test, so callers can take a 0 as "message already
    // shown" and simply stop.
    if (!RunStateFromReply(reply)) {
        host.ShowMessage(kMsgStateReadFailed);
        return 0;
    }
    return reply[4];
}

int32_t QueryCanMaster(CPlcLink& link, uint8_t station, CNetworkNode& master) {
    std::vector<uint8_t> reply;
    if (const int32_t message = CanExchange(link, BuildCanQueryFrame(station), reply, kCanMasterReplyBytes))
        return message;
    // The refusal is tested before the group and state bytes, so a refused request gets its own
    // message instead of the general one. The master is written only after both tests, so a failed
    // query leaves it as it was.
    if (reply[2] == kCanRefusedCode) return kMsgCanRequestRefused;
    if (reply[1] != kCanQueryGroup || reply[4] != kCanMasterReadyState) return kMsgCanNotReady;
    master.nodeId = reply[5];
    master.heartbeatTime = CanReply16(reply, 6);
    master.syncCobId = CanReply16(reply, 8);
    master.syncPeriod = CanReply16(reply, 10);
    master.baudRateIndex = CanReply16(reply, 12);
    return 0;
}

uint16_t CanReply16(const std::vector<uint8_t>& reply, size_t at) {
    // There is no range check here: at + 1 must lie inside the reply. The bytes 34 12 give 0x1234.
    return uint16_t(reply[at] | reply[at + 1] << 8);
}

uint32_t CanReply32(const std::vector<uint8_t>& reply, size_t at) {
    // The upper half is widened before the shift, so a value with its top bit set stays unsigned.
    return uint32_t(CanReply16(reply, at)) | uint32_t(CanReply16(reply, at + 2)) << 16;
}

std::string CanIdentityText(uint32_t value) {
    char text[12];
    std::snprintf(text, sizeof text, "%.8X", unsigned(value));
    return text;
}

CNetworkNode MakeGatewayNode(const CanIdentity& identity, const std::vector<EdsCatalogueEntry>& catalogue,
                             const std::string& programDir) {
    EdsDevice device;
    device.vendorId = CanIdentityText(identity[0]);
    device.deviceType = CanIdentityText(identity[1]);
    device.productCode = CanIdentityText(identity[2]);
    device.revisionNumber = CanIdentityText(identity[3]);
    // The catalogue is searched by the upper-cased name, but the file is
    // opened by the entry's own path: the disk may spell it otherwise.
    if (const EdsCatalogueEntry* entry = FindCatalogueEntry(catalogue, programDir, device))
        return MakeEdsNode(entry->edsPath, entry->picturePath);
    return MakeEdsNode(JoinPath(EdsFolder(programDir), device.CanonicalFileName()), std::string());
}

namespace {

// An identity text's value: its hexadecimal digits after an optional "0x",
// in either case; none for a text that is not one.
std::optional<uint32_t> IdentityValue(const std::string& text) {
    std::string digits = text;
    // A bare "0x" is too short to be cut, keeps its x and fails the digit test below.
    if (digits.size() > 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) digits.erase(0, 2);
    // Leading zeros count as digits too: "0000001A" passes with eight, a ninth digit makes the
    // text no value.
    if (digits.empty() || digits.size() > 8) return std::nullopt;
    for (char c : digits)
        if (ParseHexDigit(c) < 0) return std::nullopt;
    return LeadingHexValue(digits);
}

} // namespace

bool IdentityMatches(const EdsDevice& device, const CanIdentity& identity) {
    // The order must be that of CanIdentity, since the loop pairs texts and values by index.
    const std::string* texts[] = {&device.vendorId, &device.deviceType, &device.productCode,
                                  &device.revisionNumber};
    // An empty optional equals no number, so a text that cannot be read never matches, not even an
    // identity value of 0.
    for (size_t i = 0; i < identity.size(); ++i)
        if (IdentityValue(*texts[i]) != identity[i]) return false;
    return true;
}

} // namespace qv

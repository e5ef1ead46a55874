#include "link/MaskedTransfer.h"

#include "core/controller/ModelFamilies.h"
#include "document/ProjectDocument.h"
#include "link/ControllerWordReads.h"
#include "link/FrameBuilders.h"
#include "link/LinkResultMessages.h"
#include "link/ReplyAcceptance.h"
#include "link/ReplyCrc.h"
#include "link/TransferExchange.h"

#include <random>
#include <vector>

namespace qv {

namespace {

constexpr uint8_t kOpenFunction = 0x67;
constexpr uint8_t kCloseFunction = 0x68;
constexpr uint16_t kMaskedTransferModelRegister = 0x6279;
constexpr uint32_t kOpenReplyLength = 4;
constexpr uint32_t kCloseReplyLength = 8;
constexpr int32_t kLongFrameVersion = 5;

} // namespace

uint16_t AssembleTransferOpenFrame(uint8_t station, uint8_t maskBits, uint8_t random, uint8_t valueByte,
                                   bool forRead, bool longFrame, uint8_t* buffer) {
    buffer[0] = station;
    buffer[1] = kOpenFunction;
    buffer[2] = maskBits;
    buffer[3] = random;
    buffer[4] = valueByte;
    buffer[5] = uint8_t((valueByte & ~maskBits) | (random & maskBits));
    size_t length = 6;
    if (longFrame) {
        buffer[6] = forRead ? 'R' : 'W';
        buffer[7] = 0;
        length = 8;
    }
    AppendFrameCrc(buffer, length);
    return uint16_t(length + 2);
}

bool DrawOpenRandom(uint8_t maskBits, RandomTopBit topBit, uint8_t& random) {
    // Every byte the rules allow; drawing among them never loops for ever.
    std::vector<uint8_t> allowed;
    for (unsigned e = 0; e < 256; ++e) {
        if (topBit == RandomTopBit::Set && !(e & 0x80)) continue;
        if (topBit == RandomTopBit::Clear && (e & 0x80)) continue;
        if (e & maskBits) allowed.push_back(uint8_t(e));
    }
    if (allowed.empty()) return false;
    thread_local std::mt19937 generator{std::random_device{}()};
    random = allowed[std::uniform_int_distribution<size_t>(0, allowed.size() - 1)(generator)];
    return true;
}

TransferOpenRequest BuildTransferOpenFrame(ProjectDocument& document, OnlineState& online, bool forRead) {
    TransferOpenRequest open;
    const std::shared_ptr<CPlcLink> link = ConnectedLinkOrError(document, online);
    if (!link) return open;
    const int32_t word = ReadTransferMaskWord(document, online);
    if (word < 0) return open;
    uint8_t maskBits = uint8_t(word >> 8);
    uint8_t valueByte = uint8_t(word & 0xFF);
    if (maskBits == 0) maskBits = kDefaultMaskBits;
    if (valueByte == 0) valueByte = kDefaultValueByte;

    const RegisterReading model = ReadControllerRegister(document, online, kMaskedTransferModelRegister);
    if (model.value < 0) {
        SetTransferError(document, kMsgTransferComm);
        return open;
    }
    bool longFrame = false;
    RandomTopBit topBit = RandomTopBit::Free;
    if (IsModelVB8(model.value) || IsModelMV200(model.value) || IsModelMV300(model.value)) {
        const RegisterReading version = ReadControllerRegister(document, online, kVersionRegister);
        if (version.value < 0) {
            SetTransferError(document, kMsgTransferComm);
            return open;
        }
        longFrame = version.value >= kLongFrameVersion;
        if (!longFrame) topBit = RandomTopBit::Set;
    } else if (IsModelQH(model.value)) {
        topBit = forRead ? RandomTopBit::Clear : RandomTopBit::Set;
    }
    uint8_t random = 0;
    if (!DrawOpenRandom(maskBits, topBit, random)) {
        SetTransferError(document, kMsgTransferComm);
        return open;
    }
    open.length = AssembleTransferOpenFrame(online.station, maskBits, random, valueByte, forRead, longFrame,
                                            open.bytes.data());
    open.mask = uint8_t(random & maskBits);
    return open;
}

int32_t OpenMaskedTransfer(ProjectDocument& document, OnlineState& online, bool forRead) {
    const TransferOpenRequest open = BuildTransferOpenFrame(document, online, forRead);
    if (open.length == 0) return 0;
    uint8_t reply[kOpenReplyLength] = {};
    const std::shared_ptr<CPlcLink> link = ConnectedLinkOrError(document, online);
    if (!link) return 0;
    if (!TransferExchange(document, *link, open.bytes.data(), open.length, reply, sizeof reply,
                          kOpenFunction))
        return 0;
    document.transferMask = open.mask;
    return 1;
}

uint16_t BuildTransferCloseFrame(uint8_t station, uint16_t value, uint8_t* buffer) {
    buffer[0] = station;
    buffer[1] = kCloseFunction;
    buffer[2] = 0xFF;
    buffer[3] = 0x00;
    buffer[4] = uint8_t(value >> 8);
    buffer[5] = uint8_t(value & 0xFF);
    AppendFrameCrc(buffer, 6);
    return kShortFrameLength;
}

int32_t CloseMaskedTransfer(ProjectDocument& document, OnlineState& online, uint16_t value) {
    const std::shared_ptr<CPlcLink> link = ConnectedLinkOrError(document, online);
    if (!link) return 0;
    uint8_t request[kShortFrameLength];
    const uint16_t length = BuildTransferCloseFrame(online.station, value, request);
    uint8_t reply[kCloseReplyLength] = {};
    return TransferExchange(document, *link, request, length, reply, sizeof reply, kCloseFunction) ? 1 : 0;
}

} // namespace qv

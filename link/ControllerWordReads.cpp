/*
 * Reads single 16-bit words from the connected controller, either from the data area or from a
 * holding register. Each call fetches the link itself, sends one request for one word and takes
 * the word out of the reply. The data-word path reports a refused read as a failure with an error
 * text, while the register path tells a refusal from a failed link.
 */
#include "link/ControllerWordReads.h"
#include "link/FunctionCodes.h"

#include "link/FrameBuilders.h"
#include "link/LinkResultMessages.h"
#include "link/ReplyAcceptance.h"
#include "link/TransferExchange.h"

namespace qv {

namespace {

constexpr uint8_t kRegisterRead = 0x03;
constexpr int32_t kLevelUnreadableText = 62722;

// One data word, or -1 with the error text set.
int32_t ReadDataWord(ProjectDocument& document, OnlineState& online, uint16_t address, int32_t refusedText) {
    const std::shared_ptr<CPlcLink> link = ConnectedLinkOrError(document, online);
    if (!link) return -1;
    uint8_t request[kShortFrameLength];
    const uint16_t length =
        BuildDataReadFrame(online.station, 1, request, uint8_t(address >> 8), uint8_t(address & 0xFF));
    // Station, function, byte count, two data bytes and two check bytes make 7 for a single word.
    uint8_t reply[7] = {};
    if (!TransferExchange(document, *link, request, length, reply, sizeof reply, kDataRead, refusedText))
        return -1;
    return ReplyWord(reply, 0);
}

} // namespace

RegisterReading ReadControllerRegister(ProjectDocument& document, OnlineState& online, uint16_t address) {
    const std::shared_ptr<CPlcLink> link = ConnectedLinkOrError(document, online);
    if (!link) return {true, -1};
    uint8_t request[kShortFrameLength];
    const uint16_t length =
        MakeReadRegsFrame(online.station, 1, request, uint8_t(address >> 8), uint8_t(address & 0xFF));
    uint8_t reply[7] = {};
    const ErrType err = link->CommandSend(request, length, reply, sizeof reply);
    if (err != eErrNone) {
        SetTransferError(document, TransferMessageOfLinkResult(err));
        return {true, -1};
    }
    // The exchange itself worked, so another function here is an answer and not a link failure.
    if (!ReplyFunctionIs(reply, kRegisterRead)) return {false, -1};
    return {false, ReplyWord(reply, 0)};
}

int32_t ReadPasswordLevel(ProjectDocument& document, OnlineState& online) {
    const int32_t word = ReadDataWord(document, online, kPasswordLevelAddress, kLevelUnreadableText);
    if (word < 0) return -1;
    // Word 5 becomes 1025, whose low byte is 1, and word 7 becomes 1027 with low byte 3; the
    // document level rules compare that low byte.
    return word <= 4 ? word : word + 1020;
}

int32_t ReadTransferMaskWord(ProjectDocument& document, OnlineState& online) {
    return ReadDataWord(document, online, kTransferMaskAddress, kMsgTransferComm);
}

} // namespace qv

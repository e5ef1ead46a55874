/*
 * Gives the Read and Write commands their small exchanges and messages. A register read builds its
 * request, passes through RoadExchange to the connected link, and comes back as a word or a
 * message number. The message helpers hand their boxes to the UI thread, one waiting for the user
 * and the others not.
 */
#include "link/RoadSteps.h"
#include "link/FunctionCodes.h"

#include "core/services/ModelNames.h"
#include "core/services/ResourceStrings.h"
#include "link/ControllerCommandFrames.h"
#include "link/FrameBuilders.h"
#include "link/LinkResultMessages.h"
#include "link/ReplyAcceptance.h"
#include "platform/ByteString.h"
#include "platform/UiServices.h"
#include "platform/UiThreadCall.h"

namespace qv {

namespace {

constexpr uint16_t kRoadStepsModelRegister = 0x6279;
constexpr int32_t kRoadStepsVersionLabel = 62770;

} // namespace

int32_t RoadExchange(OnlineState& online, const uint8_t* request, uint32_t requestLength, uint8_t* reply,
                     uint32_t replyLength) {
    // Holding the shared pointer keeps the link object alive until CommandSend has returned.
    const std::shared_ptr<CPlcLink> link = online.ConnectedLink();
    if (!link) return kMsgNotConnected;
    return TransferMessageOfLinkResult(link->CommandSend(request, requestLength, reply, replyLength));
}

RoadRegister ReadRoadRegister(OnlineState& online, uint16_t address, int32_t refusedText) {
    uint8_t request[kShortFrameLength];
    MakeReadRegsFrame(online.station, 1, request, uint8_t(address >> 8), uint8_t(address));
    uint8_t reply[kModelReplySize] = {};
    RoadRegister reading;
    reading.message = RoadExchange(online, request, sizeof request, reply, sizeof reply);
    if (reading.message != 0) return reading;
    // The link can succeed while the controller refuses: an exception reply has bit 7 set in this
    // byte, so it fails the test and value stays 0.
    if (!ReplyFunctionIs(reply, kReadRegisters)) {
        reading.message = refusedText;
        return reading;
    }
    reading.value = ReplyWord(reply, 0);
    return reading;
}

RoadRegister ReadControllerModelCode(OnlineState& online) {
    return ReadRoadRegister(online, kRoadStepsModelRegister, kModelReadFailedText);
}

void PostRoadMessage(int32_t messageId) {
    PostRoadMessageText(ResourceString(messageId));
}

void ShowRoadMessageAndWait(int32_t messageId) {
    const std::string text = ResourceString(messageId);
    // Capturing text by reference works because this call returns after the box is closed; the
    // posted variant below must own its text.
    CallOnUiThread([&text] { Ui().MessageBox(text, {}, MsgBox::Ok); });
}

void PostRoadMessageText(std::string text) {
    Ui().PostToUiThread([text = std::move(text)] { Ui().MessageBox(text, {}, MsgBox::Ok); });
}

std::string ModelNameText(int32_t modelCode) {
    return ModelNameOfCode(modelCode);
}

std::string VersionPaneText(int32_t version) {
    // The last decimal digit is the minor part, so 105 gives 10.5.
    return ResourceString(kRoadStepsVersionLabel) + Format("%d.%d", version / 10, version % 10);
}

} // namespace qv

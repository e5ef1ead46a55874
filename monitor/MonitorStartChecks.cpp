/*
 * Asks the controller for its model code and password level, compares model codes by family and
 * sends the unlock request. Each exchange goes through StartCheckExchange, which turns the link's
 * result into a message number, 0 meaning success. The first nonzero message ends a step, so
 * fields of MonitorStartState not yet read keep their -1.
 */
#include "monitor/MonitorStartChecks.h"

#include "core/controller/ModelFamilies.h"
#include "link/FrameBuilders.h"
#include "link/LinkResultMessages.h"
#include "link/ReplyCrc.h"
#include "platform/ByteString.h"

namespace qv {

namespace {

constexpr int32_t kStoredPasswordLevel = 0x401;

// One short exchange; the link's message, or 0.
int32_t StartCheckExchange(const MonitorExchange& exchange, const uint8_t* request, uint32_t length,
                           uint8_t* reply, uint32_t replyLength) {
    return TransferMessageOfLinkResult(exchange(request, length, reply, replyLength));
}

} // namespace

MonitorStartState ReadMonitorStartState(const MonitorExchange& exchange, uint8_t station) {
    MonitorStartState state;
    uint8_t model[8] = {station, 0x03, 0x62, 0x79, 0x00, 0x01};
    AppendFrameCrc(model, 6);
    uint8_t reply[7] = {};
    if ((state.message = StartCheckExchange(exchange, model, sizeof model, reply, sizeof reply)) != 0)
        return state;
    // The reply must carry the request's function code in its second byte before bytes 3 and 4 are
    // taken as the value, high byte first: 0x12, 0x34 give 0x1234.
    if (reply[1] != 0x03) {
        state.message = kMonitorModelUnreadableText;
        return state;
    }
    state.modelCode = reply[3] * 256 + reply[4];
    uint8_t level[8] = {station, 0x6B, 0xF0, 0xEA, 0x00, 0x01};
    AppendFrameCrc(level, 6);
    uint8_t levelReply[7] = {};
    if ((state.message = StartCheckExchange(exchange, level, sizeof level, levelReply, sizeof levelReply)) !=
        0)
        return state;
    if (levelReply[1] != 0x6B) {
        state.message = kMonitorLevelUnreadableText;
        return state;
    }
    const int32_t word = levelReply[3] * 256 + levelReply[4];
    // Words up to 4 stand as they are, while 5 becomes 1025, which is kStoredPasswordLevel.
    // MonitorPasswordNeeded expects this raised value, not the raw word.
    state.level = word <= 4 ? word : word + 1020;
    return state;
}

bool ModelFamiliesAgree(int32_t controllerCode, int32_t projectCode) {
    using FamilyTest = int32_t (*)(int32_t);
    // Answers are compared as zero or nonzero. Two codes outside all four families therefore
    // agree, while one differing family is enough to refuse.
    for (FamilyTest inFamily :
         {FamilyTest(IsModelQH), FamilyTest(IsModelVB8), FamilyTest(IsModelMV200), FamilyTest(IsModelMV300)})
        if ((inFamily(controllerCode) != 0) != (inFamily(projectCode) != 0)) return false;
    return true;
}

bool MonitorPasswordNeeded(int32_t level, bool passwordGiven) {
    return level == 1 || (level == kStoredPasswordLevel && !passwordGiven);
}

bool IsControllerPasswordText(const std::string& password) {
    if (password.size() != 8) return false;
    for (char c : password)
        if (!IsHexDigit(c)) return false;
    return true;
}

int32_t UnlockController(const MonitorExchange& exchange, uint8_t station, const std::string& password) {
    if (!IsControllerPasswordText(password)) return kMonitorWrongPasswordText;
    uint8_t request[kPasswordFrameLength] = {};
    const uint16_t length = MakePasswordFrame(station, password, 4, request);
    if (length == 0) return kMonitorWrongPasswordText;
    uint8_t reply[8] = {};
    if (const int32_t message = StartCheckExchange(exchange, request, length, reply, sizeof reply))
        return message;
    // A refusal by the controller gives the same message as text that was never sent; only a
    // failed exchange keeps its own.
    return reply[1] == 0x6C ? 0 : kMonitorWrongPasswordText;
}

} // namespace qv

/*
 * Reads single words and status bits of the controller over the online state's link.
 * ReadOneRegister does the exchange and hands back the link result and the reply check separately,
 * so its callers can treat failures differently: some stay silent and give -1, others post the
 * link error and give 0. The diagnostics read runs two exchanges, since the status bits decide
 * which code register is worth reading.
 */
#include "link/PlcReadFunctions.h"
#include "link/ControllerWordReads.h"

#include "document/MessageText.h"
#include "link/FrameBuilders.h"
#include "link/LinkResultMessages.h"
#include "link/ReplyCrc.h"
#include "platform/UiServices.h"

namespace qv {

namespace {

constexpr uint16_t kScanWordRegister = 0x6282;
constexpr uint16_t kErrorStepRegister = 0x62BC;
constexpr uint16_t kErrorCodeRegister = 0x627C;
constexpr uint16_t kWarningCodeRegister = 0x627D;
constexpr uint16_t kStatusCoils = 0x0F00;

struct RegisterRead {
    // Starts as a failure, so a caller that finds no link sees a link error and not a success.
    int32_t result = eErrNotOpen; // of CommandSend
    bool isRead = false;          // the reply's function byte is 0x03
    int32_t value = 0;
};

RegisterRead ReadOneRegister(OnlineState& state, uint16_t address) {
    RegisterRead r;
    const std::shared_ptr<CPlcLink> link = state.ConnectedLink();
    // The shared pointer held here keeps the link object alive until the exchange is over, even if
    // the online state lets go of it meanwhile.
    if (link == nullptr) return r;
    uint8_t request[kShortFrameLength];
    uint8_t reply[7] = {};
    MakeReadRegsFrame(state.station, 1, request, uint8_t(address >> 8), uint8_t(address & 0xFF));
    r.result = link->CommandSend(request, sizeof request, reply, sizeof reply);
    r.isRead = r.result == eErrNone && reply[1] == 0x03;
    // The high byte comes first: bytes 0x00 0x17 give 23. A word is at most 65535, so it cannot be
    // mistaken for the callers' -1. The sum is made after a failed exchange too, so value counts
    // only when isRead is set.
    r.value = reply[3] * 256 + reply[4];
    return r;
}

// The firmware and scan-word reads: a link error is posted and gives 0.
int32_t ReadPostingErrors(OnlineState& state, uint16_t address) {
    // Not being connected gives 0 without a message; only an exchange that was tried, or a link
    // lost after this test, reaches the posting below.
    if (!state.IsConnected()) return 0;
    const RegisterRead r = ReadOneRegister(state, address);
    if (r.result != eErrNone) {
        PostReadFunctionLinkError(r.result);
        return 0;
    }
    return r.isRead ? r.value : -1;
}

} // namespace

int32_t ReadPlcVersion(OnlineState& state) {
    const RegisterRead r = ReadOneRegister(state, kVersionRegister);
    return r.isRead ? r.value : -1;
}

int32_t ReadPlcErrorStep(OnlineState& state) {
    const RegisterRead r = ReadOneRegister(state, kErrorStepRegister);
    return r.isRead ? r.value : -1;
}

int32_t ReadPlcFirmwareVersion(OnlineState& state) {
    return ReadPostingErrors(state, kFirmwareRegister);
}

int32_t ReadPlcScanWord(OnlineState& state) {
    return ReadPostingErrors(state, kScanWordRegister);
}

int32_t ReadPlcDiagnostics(OnlineState& state, int32_t* code) {
    *code = 0;
    const std::shared_ptr<CPlcLink> link = state.ConnectedLink();
    if (link == nullptr) return -1;
    uint8_t request[kShortFrameLength] = {
        state.station, 0x01, uint8_t(kStatusCoils >> 8), uint8_t(kStatusCoils & 0xFF), 0x00, 0x08};
    // The CRC covers the six bytes before it and fills the last two of the frame.
    AppendFrameCrc(request, 6);
    uint8_t reply[6] = {};
    if (link->CommandSend(request, sizeof request, reply, sizeof reply) != eErrNone || reply[1] != 0x01)
        return -1;
    const uint8_t status = reply[3];
    int32_t kind = 0;
    uint16_t address = 0;
    // The error bit wins over the warning bit: status 0x30 gives kind 1 and reads 0x627C.
    if (status & 0x10) {
        kind = 1;
        address = kErrorCodeRegister;
    } else if (status & 0x20) {
        kind = 2;
        address = kWarningCodeRegister;
    } else {
        return 0;
    }
    const RegisterRead r = ReadOneRegister(state, address);
    // When the second exchange fails the kind is dropped as well: the caller gets -1 and *code
    // stays 0.
    if (!r.isRead) return -1;
    *code = r.value;
    return kind;
}

void PostReadFunctionLinkError(int32_t err) {
    const int32_t messageId = ReadFunctionMessageOfLinkResult(err);
    if (messageId == 0) return;
    // The number is captured by value because the lambda may run after this function has returned.
    Ui().PostToUiThread([messageId] { ShowMessage(messageId); });
}

} // namespace qv

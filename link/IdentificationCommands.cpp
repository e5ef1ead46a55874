/*
 * Checks identification codes, sets, changes or deletes the project's program code, and writes a
 * controller code over the link. The check functions return a message number, or 0 for a good
 * code. The set, change and delete commands ask through the host, replace the stored code only
 * after the dialog is accepted and any old code matches, and then mark the project modified.
 */
#include "link/IdentificationCommands.h"

#include "document/MessageText.h"
#include "link/LinkResultMessages.h"
#include "link/OnlineState.h"
#include "link/RoadSteps.h"
#include "platform/TextCodec.h"

namespace qv {

namespace {

constexpr size_t kCodeLength = 8;

bool IsHexText(std::string_view text) {
    for (char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

// The length is that of the code as the project's code page writes it.
int32_t CodeMessage(std::string_view code) {
    // The length is tested first, so an empty code is reported as having the wrong length;
    // IsHexText alone would accept it.
    if (EncodedLength(code, SystemCodePage()) != kCodeLength) return kIdCodeLengthText;
    if (!IsHexText(code)) return kIdCodeNotHexText;
    return 0;
}

} // namespace

int32_t IdentificationSetMessage(std::string_view code, std::string_view confirmation) {
    if (code != confirmation) return kIdCodesDifferText;
    return CodeMessage(code);
}

int32_t IdentificationChangeMessage(std::string_view oldCode, std::string_view newCode,
                                    std::string_view confirmation) {
    // The old code is checked for its form only. Whether it is the stored one is decided in
    // SetOrChangeProgramId.
    if (const int32_t message = CodeMessage(oldCode)) return message;
    return IdentificationSetMessage(newCode, confirmation);
}

void SetOrChangeProgramId(IdentificationCode& id, ProgramIdHost& host) {
    if (id.state == LockState::None) {
        std::string code;
        if (!host.RunProgramIdSetDialog(code)) return;
        id.state = LockState::Unlocked;
        id.failedAttempts = 0;
        id.code = code;
        host.MarkProjectModified();
        return;
    }
    std::string oldCode, newCode;
    if (!host.RunProgramIdModifyDialog(oldCode, newCode)) return;
    if (oldCode != id.code) {
        ShowMessage(kIdCodeWrongText);
        ++id.failedAttempts;
        return;
    }
    id.state = LockState::Unlocked;
    id.failedAttempts = 0;
    id.code = newCode;
    host.MarkProjectModified();
}

void DeleteProgramId(IdentificationCode& id, ProgramIdHost& host) {
    if (id.state == LockState::None) return;
    std::string code;
    if (!host.RunProgramIdInputDialog(code)) return;
    if (code != id.code) {
        ShowMessage(kIdCodeWrongText);
        return;
    }
    id.state = LockState::None;
    id.failedAttempts = 0;
    id.code = kNoProgramPassword;
    host.MarkProjectModified();
    host.RebuildProjectTree();
}

int32_t WriteControllerId(OnlineState& online, std::string_view code, const IdentificationFiller& filler) {
    if (!online.IsConnected()) return kMsgNotConnected;
    uint32_t value = 0;
    // The parser accepts 1 to 8 digits, so the size test is what keeps a short code such as "12"
    // from being sent as 0x00000012.
    if (code.size() != kCodeLength || !ParseIdentificationCode(code, value)) return kPlcIdSetFailedText;
    const IdentificationFrame request = BuildControllerIdFrame(online.station, value, filler);
    IdentificationFrame reply{};
    // A non-zero result is already the message to show, so the reply is examined only after an
    // exchange that gave 0.
    if (const int32_t message = RoadExchange(online, request.data(), uint32_t(request.size()), reply.data(),
                                             uint32_t(reply.size())))
        return message;
    return IsControllerIdReplyValid(reply, value) ? kPlcIdSetText : kPlcIdSetFailedText;
}

} // namespace qv

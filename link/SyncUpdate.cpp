/*
 * Switches synchronous update on and off, saves the controller's program to flash when the mode
 * ends, and prepares the compare with the controller. The toggle and the compare share the
 * password gate, the controller read and the project compile, but in different orders.
 * document.syncUpdate carries the mode: the toggle sets it before its last checks and clears it
 * when one fails, while the flash save clears it before anything else. Gate and read failures are
 * shown from the document's error text; the flash steps choose their own messages.
 */
#include "link/SyncUpdate.h"
#include "link/FunctionCodes.h"

#include "core/services/ResourceStrings.h"
#include "document/ProjectDocument.h"
#include "link/ControllerCommandFrames.h"
#include "link/ControllerWordReads.h"
#include "link/FrameBuilders.h"
#include "link/LinkMutex.h"
#include "link/LinkResultMessages.h"
#include "link/OnlineState.h"
#include "link/PasswordGate.h"
#include "link/ProgramCompare.h"
#include "link/ReplyCrc.h"
#include "link/TransferExchange.h"
#include "link/TransferProgress.h"
#include "platform/UiServices.h"

#include <mutex>
#include <thread>

namespace qv {

namespace {

constexpr int32_t kSyncUpdateFlashSaveVersion = 12;
constexpr int32_t kFlashWaitSteps = 5;
constexpr uint32_t kFlashWriteTimeoutMs = 800;
constexpr uint8_t kSyncUpdateRegisterRead = 0x03;
constexpr uint32_t kFlashReplyLength = 8;

// The read of the controller's program with the progress window around it;
// false with the reason shown.
bool ReadController(ProjectDocument& document, OnlineState& online, SyncUpdateHost& host,
                    TransferProgress& progress, ControllerCodeRead& read) {
    host.ShowProgress(true);
    const int32_t ok = ReadProgramForCompare(document, online, progress, read);
    // Hidden before the result is tested, so the progress window is also gone when the failure
    // message appears.
    host.ShowProgress(false);
    if (!ok) {
        host.Show(TransferErrorText(document));
        return false;
    }
    document.plcEndPresent = EndsWithEndStatement(read.statements);
    return true;
}

// The controller's version word (register 0x627A): -1 with the message shown.
int32_t ReadVersionForFlash(OnlineState& online, SyncUpdateHost& host) {
    const std::shared_ptr<CPlcLink> link = online.ConnectedLink();
    if (!link) {
        host.Show(ResourceString(kMsgNotConnected));
        return -1;
    }
    uint8_t request[kShortFrameLength];
    // The register address is passed as two bytes, high byte first: 0x62 and 0x7A.
    const uint16_t length = MakeReadRegsFrame(online.station, 1, request, uint8_t(kVersionRegister >> 8),
                                              uint8_t(kVersionRegister));
    uint8_t reply[7] = {};
    const ErrType err = link->CommandSend(request, length, reply, sizeof reply);
    if (err != eErrNone) {
        host.Show(ResourceString(TransferMessageOfLinkResult(err)));
        return -1;
    }
    if (reply[1] != kSyncUpdateRegisterRead) {
        host.Show(ResourceString(kMsgTransferComm));
        return -1;
    }
    // The version word follows three leading bytes, high byte first: 0x00 0x0C gives 12. Two bytes
    // can give no negative number, which leaves -1 free to mean failure.
    return reply[3] << 8 | reply[4];
}

// Stops the controller; false with the message shown.
bool StopForFlash(OnlineState& online, SyncUpdateHost& host) {
    const std::shared_ptr<CPlcLink> link = online.ConnectedLink();
    if (!link) {
        host.Show(ResourceString(kMsgNotConnected));
        return false;
    }
    uint8_t request[kShortFrameLength];
    const uint16_t length = BuildSystemCommand(online.station, 'S', 'T', request);
    uint8_t reply[kCommandReplySize] = {};
    const ErrType err = link->CommandSend(request, length, reply, sizeof reply);
    if (err != eErrNone) {
        host.Show(ResourceString(TransferMessageOfLinkResult(err)));
        return false;
    }
    if (!IsStopReply(reply)) {
        host.Show(ResourceString(61520)); // "PLC无法停止!"
        return false;
    }
    return true;
}

// The flash command goes out raw: the controller answers only once its
// flash is written, so the line is held from the write to the reply and no
// other exchange comes between.
bool SendFlashCommand(OnlineState& online, const FlashSaveOptions& flash) {
    const std::shared_ptr<CPlcLink> link = online.ConnectedLink();
    if (!link) return false;
    uint8_t request[kShortFrameLength];
    const uint16_t length = BuildCartridgeCommand(online.station, 0xFF, 0x00, request);
    // Taken before the write and held through the waits and the read, so other users of this mutex
    // are kept waiting until the function returns.
    std::lock_guard<std::recursive_mutex> lock(LinkMutex());
    if (link->WriteRaw(request, length, nullptr, nullptr, kFlashWriteTimeoutMs) != 0) return false;
    // With the default options this waits 5 x 400 ms = 2 s, and the read below may then take up to
    // 3000 ms more.
    for (int32_t i = 0; i < kFlashWaitSteps; ++i)
        std::this_thread::sleep_for(flash.step);
    uint8_t reply[kFlashReplyLength] = {};
    if (link->ReadRaw(reply, sizeof reply, nullptr, nullptr, flash.replyTimeoutMs) != 0) return false;
    // The raw read bypasses CommandSend, so the function byte and the CRC are checked here.
    return reply[1] == kSystemCommand && CheckReplyCrc(reply, sizeof reply);
}

bool Confirmed(SyncUpdateHost& host, int32_t textId) {
    return host.Ask(textId, MsgBox::OkCancel | MsgBox::IconQuestion) == MsgBox::IdOk;
}

} // namespace

bool SyncUpdateAvailable(bool connected, int32_t modelFamily, int32_t currentProgramKind) {
    return connected && (modelFamily == 0 || modelFamily == 1 || modelFamily == 5) &&
           currentProgramKind == ProgramKind::Ladder;
}

void ToggleSyncUpdate(ProjectDocument& document, OnlineState& online, SyncUpdateHost& host,
                      TransferProgress& progress, const FlashSaveOptions& flash) {
    // The gate stands before both directions: a refusal while the mode is on also clears the flag,
    // and no flash save follows.
    if (!PassPasswordGate(document, online, host, kReadCancelledText)) {
        document.syncUpdate = 0;
        host.Show(TransferErrorText(document));
        return;
    }
    if (document.syncUpdate) {
        SaveProgramToFlash(document, online, host, progress, flash);
        return;
    }
    if (!host.ShowInstructionTable()) {
        document.syncUpdate = 0;
        return;
    }
    // From here on the flag is already set, so each exit that does not end in synchronous update
    // has to clear it again.
    document.syncUpdate = 1;
    if (!Confirmed(host, kCompareFirstText)) {
        document.syncUpdate = 0;
        return;
    }
    ControllerCodeRead read;
    // The short circuit matters: the project is compiled only after a successful read, and the
    // statements collected below come from that compile.
    if (!ReadController(document, online, host, progress, read) || !host.CompileAll()) {
        document.syncUpdate = 0;
        return;
    }
    const ProjectStatementLists project = CollectProjectStatements(document, false);
    // Equal lists leave the flag at 1. Otherwise the mode stays on only if the user confirms and
    // the project is then read from the controller; the lists are not compared a second time.
    if (SameStatementLists(read.statements, project.statements)) return;
    if (!Confirmed(host, kProjectDiffersText) || !host.ReadProjectFromPlc()) document.syncUpdate = 0;
}

int32_t SaveProgramToFlash(ProjectDocument& document, OnlineState& online, SyncUpdateHost& host,
                           TransferProgress& progress, const FlashSaveOptions& flash) {
    // Cleared first, so the mode is off however the save ends, even when the version read fails or
    // the user declines.
    document.syncUpdate = 0;
    const int32_t version = ReadVersionForFlash(online, host);
    if (version < 0) return 0;
    // Version 12 is shown as 1.2. The pane is updated before the family check, so controllers that
    // need no save show their version too.
    progress.SetStatusPane(kVersionPane, ResourceString(kVersionLabelText) + std::to_string(version / 10) +
                                             "." + std::to_string(version % 10));
    const int32_t family = online.ModelFamily();
    // Only families below 3 with version 12 or higher go on to the save. Version 11, or family 5
    // with any version, returns 1 here without a question or a stop.
    if (family >= 3 || version < kSyncUpdateFlashSaveVersion) return 1;
    if (host.Ask(kStopForFlashText, MsgBox::YesNo | MsgBox::IconQuestion) != MsgBox::IdYes) return 0;
    if (!StopForFlash(online, host)) return 0;
    progress.SetStatusPane(kRunStatePane, ResourceString(kStoppedText));
    // The controller has been stopped by now, and neither outcome sends it a run command.
    if (!SendFlashCommand(online, flash)) {
        host.Show(ResourceString(kFlashFailedText));
        return 0;
    }
    return 1;
}

CompareOutcome CompareWithPlc(ProjectDocument& document, OnlineState& online, SyncUpdateHost& host,
                              TransferProgress& progress) {
    CompareOutcome outcome;
    if (!Confirmed(host, kCompileAllFirstText)) return outcome;
    // A project that does not compile has nothing to compare: the compile
    // says why before the controller is asked.
    if (!host.CompileAll()) return outcome;
    if (!PassPasswordGate(document, online, host, kReadCancelledText)) {
        host.Show(TransferErrorText(document));
        return outcome;
    }
    ControllerCodeRead read;
    if (!ReadController(document, online, host, progress, read)) return outcome;
    // A read with the fbd flag set ends the compare here; show is still false, so the dialog does
    // not open.
    if (read.fbd) {
        host.Show(ResourceString(kReadCancelledText));
        return outcome;
    }
    ProjectStatementLists project = CollectProjectStatements(document, true);
    outcome.controllerStatements = std::move(read.statements);
    // The marking needs both lists filled, so it runs after the controller's list has moved into
    // outcome and before the project's list is moved out of project.
    outcome.same = MarkStatementDifferences(project.statements, outcome.controllerStatements);
    outcome.projectStatements = std::move(project.statements);
    outcome.projectSteps = std::move(project.steps);
    // Set last, so the early returns above hand back an outcome that opens no dialog.
    outcome.show = true;
    return outcome;
}

} // namespace qv

#pragma once
// Synchronous update and the compare with the controller, the two commands
// of the PLC menu that set the project beside the controller's program.
//
// Synchronous update: after the password gate, the instruction table and a
// question, the controller's program is read and compared with the freshly
// compiled project; when they are the same the mode goes on, and each
// compile of a ladder program then writes its changed rows into the running
// controller (UpdateFrameSender.h). Switching the mode off saves the
// controller's program to flash.
//
// Compare: the same read and compile, then the project's statements and the
// controller's with the differences marked, for the compare dialog.
//
// Both run on a worker thread: what needs the user or the main frame goes
// through SyncUpdateHost, whose GUI side answers on the UI thread.
#include "core/program/TextEntry.h"
#include "link/StatusPaneTexts.h"
#include "link/TransferPrompt.h"

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace qv {

class OnlineState;
class ProjectDocument;
class TransferProgress;

inline constexpr int32_t kCompareFirstText = 61582;    // "请先比较当前工程与PLC工程是否相同!"
inline constexpr int32_t kProjectDiffersText = 61583;  // "工程不同!\n请从PLC读程序!"
inline constexpr int32_t kCompileAllFirstText = 61487; // "将编译所有程序! 是否继续?"
inline constexpr int32_t kStopForFlashText = 62803; // "您是否想停止 PLC 以便保存程序到 flash 中?"
inline constexpr int32_t kFlashFailedText = 62804;  // "写 flash 失败!"
inline constexpr int32_t kVersionLabelText = 62770; // "PLC版本:"

class SyncUpdateHost : public TransferPrompt {
public:
    // A message box of a string-table text with the buttons and icon of
    // flags (MsgBox values); the button pressed (MsgBox::Result).
    virtual int Ask(int32_t textId, unsigned flags) = 0;
    // A message box of the text.
    virtual void Show(const std::string& text) = 0;
    // The instruction table dialog; false on Cancel.
    virtual bool ShowInstructionTable() = 0;
    // The progress window placed in the lower part of the frame and shown,
    // or hidden.
    virtual void ShowProgress(bool show) = 0;
    // Compiles every program of the project; false when one failed (its
    // errors shown).
    virtual bool CompileAll() = 0;
    // Reads the project from the controller; false when the read failed.
    virtual bool ReadProjectFromPlc() = 0;
};

// The controller settings of the flash save.
struct FlashSaveOptions {
    // The controller answers the flash command only after writing its flash:
    // five such waits before the reply is read, then at most replyTimeout.
    std::chrono::milliseconds step{400};
    uint32_t replyTimeoutMs = 3000;
};

// Whether the synchronous update command can be chosen: a connected
// controller of family 0, 1 or 5 and a ladder program current. When it
// cannot, the mode is off (the caller clears it without a flash save).
bool SyncUpdateAvailable(bool connected, int32_t modelFamily, int32_t currentProgramKind);

// The command: switches the mode off (with the flash save) when it is on,
// otherwise tries to switch it on. The document's flag tells the outcome.
void ToggleSyncUpdate(ProjectDocument& document, OnlineState& online, SyncUpdateHost& host,
                      TransferProgress& progress, const FlashSaveOptions& flash = {});

// Leaves synchronous update and saves the controller's program to flash
// where the controller needs it; every outcome is shown through the host.
// 1 when the program was saved or the controller needs no save; 0 when the
// save failed or was declined.
int32_t SaveProgramToFlash(ProjectDocument& document, OnlineState& online, SyncUpdateHost& host,
                           TransferProgress& progress, const FlashSaveOptions& flash = {});

// What the compare gives the dialog.
struct CompareOutcome {
    bool show = false; // the dialog is to open
    bool same = false;
    std::vector<TextEntry> projectStatements;
    std::vector<TextEntry> projectSteps;
    std::vector<TextEntry> controllerStatements;
};
CompareOutcome CompareWithPlc(ProjectDocument& document, OnlineState& online, SyncUpdateHost& host,
                              TransferProgress& progress);

} // namespace qv

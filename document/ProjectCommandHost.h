#pragma once
// What the document's project-wide commands need of the main frame and its
// views. The Qt main frame implements it; the defaults are what a frame
// without open views would do, so tests override only what they watch.
#include "compile/CBooleanChecker.h"

#include <cstdint>
#include <string>
#include <vector>

namespace qv {

// The dialogs the document's commands open.
enum class DocumentDialog {
    MemoryProgram,
    ProjectInfo,
    Find,
    DeviceReplace,
    FindAll,
    PLabelAlias,
    FirmwareUpdate,
    PasswordWizard,
};

class ProjectCommandHost {
public:
    virtual ~ProjectCommandHost() = default;

    // ---- State the enable rules read -----------------------------------
    // -1 none, 0 IL, 1 ladder, 2 SFC, 3 FBD, 4 network.
    virtual int32_t CurrentViewKind() const { return -1; }
    virtual bool IsMonitoring() const { return false; }
    virtual bool IsSimulating() const { return false; }
    // 1 when the shown program may be displayed and edited.
    virtual int32_t ProgramAccess() const { return 1; }
    virtual std::string ProjectPath() const { return {}; }
    virtual int32_t ModelCode() const { return 0; }

    // ---- Compile all ---------------------------------------------------
    virtual void FocusMainFrame() {}
    // 1 while compile-all runs (the SFC compile reads it).
    virtual void SetCompileAllFlag(int32_t) {}
    // The ladder view returns to its selection tool at its next update.
    virtual void RequestToolReset() {}
    virtual void DeselectLadderView() {}
    virtual void UpdateFbdScrollSizes() {}
    // Makes the failed program current and shows its errors: for an IL
    // program the row (errorRow), for the others the compile command's
    // report.
    virtual void ShowFailedProgram(int32_t /*index*/, int32_t /*kind*/, int32_t /*errorRow*/) {}
    // Repaints the active view of that kind after a finished compile-all.
    virtual void RepaintAfterCompileAll(int32_t /*viewKind*/) {}

    // ---- Error check ---------------------------------------------------
    virtual void SetErrorList(const std::vector<CheckError>&) {}
    // Shows the error list dialog with these texts.
    virtual void ShowErrorList(const std::vector<std::string>&) {}

    // ---- Dialogs and the find-all dialog -------------------------------
    virtual void ShowDialog(DocumentDialog) {}
    // Clears the find-all dialog's results (and presets its text when
    // given) before it is shown.
    virtual void ResetFindAll(const std::string* /*text*/) {}
};

} // namespace qv

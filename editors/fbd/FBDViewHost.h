#pragma once
// What the FBD view's rules ask of the window around them and of the main
// frame: the frame's state (program access, simulation, monitoring, online
// edit, model family and device ranges), the project's modified mark, the
// status pane, message boxes, the find-all window and the other programs of
// the project for the find that goes on past the shown program. The Qt view
// implements it; tests hand the controller a fake.
#include "core/controller/ControllerModel.h"
#include "platform/CodePage.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace qv {

class CElement;
class CFBDProgram;
class ProgramUndoStep;

// The kinds of programs in the project's program list.
namespace FBDProgramKind {
enum : int32_t { IL = 0, Ladder = 1, SFC = 2, FBD = 3 };
}

class FBDViewHost {
public:
    virtual ~FBDViewHost() = default;

    // ---- Frame state ----------------------------------------------------------
    // The current program may be shown and edited (its password was given).
    virtual bool ProgramAccess() const { return true; }
    virtual bool IsSimulating() const { return false; }
    virtual bool IsMonitoring() const { return false; }
    // The document is in online synchronous update (undo and redo are off).
    virtual bool OnlineEditMode() const { return false; }
    // The model family (0 to 5) and, for families 4 and 5, the model's ranges.
    virtual int32_t ModelFamily() const { return 0; }
    virtual DeviceRanges ModelRanges() const { return {}; }

    // ---- Effects ---------------------------------------------------------------
    virtual void MarkProjectModified() {}
    // Status pane 5: string 62769 (insert) or 62768 (overwrite).
    virtual void SetStatusPaneText(int32_t pane, const std::string& text) {
        (void)pane;
        (void)text;
    }
    // A message box with an OK button showing a numbered text.
    virtual void ShowMessage(int32_t stringId) { (void)stringId; }
    // An error box (MB_ICONERROR) with a text.
    virtual void ShowErrorText(const std::string& text) { (void)text; }
    // Every program of the project shows its comments (1) or hides them (0).
    virtual void ShowAllComments(int32_t shown) { (void)shown; }
    // The project's find-all window with its search text preset.
    virtual void OpenFindAll(const std::string& preset) { (void)preset; }
    // The code page the project's texts are written in: a clipboard file of
    // an older build, which carries no table of its texts, is read in it.
    virtual CodePage ProjectTextCodePage() const { return SystemCodePage(); }

    // ---- Device comments and replace in other programs ---------------------------
    virtual std::string DeviceComment(const std::string& device) const {
        (void)device;
        return {};
    }
    virtual void SetDeviceComment(const std::string& device, const std::string& text) {
        (void)device;
        (void)text;
    }
    virtual void RemoveDeviceComment(const std::string& device) { (void)device; }
    // Replaces a device in an IL, ladder or SFC program of the project (a
    // valid statement only; an SFC program's ladder blocks, never its IL
    // blocks); moveComments moves a non-empty comment to the new
    // device. Returns the number of statements or elements rewritten.
    virtual int32_t ReplaceInOtherProgram(int32_t index, const std::string& oldDevice,
                                          const std::string& newDevice, bool moveComments) {
        (void)index;
        (void)oldDevice;
        (void)newDevice;
        (void)moveComments;
        return 0;
    }
    // A replace in all programs notes what it changes in the other programs
    // (ReplaceInOtherProgram, and NoteFbdReplace for the other FBD programs)
    // between BeginReplaceNotes and EndReplaceNotes, which leaves each other
    // program's part as an undo step of that program and reports the places
    // changed in each program (shownPlaces: those of the shown program).
    virtual void BeginReplaceNotes() {}
    virtual void NoteFbdReplace(int32_t index, CFBDProgram& program, int32_t network, CElement& element,
                                int32_t role, const std::string& before, const std::string& after) {
        (void)index;
        (void)program;
        (void)network;
        (void)element;
        (void)role;
        (void)before;
        (void)after;
    }
    virtual void EndReplaceNotes(int32_t shownPlaces) { (void)shownPlaces; }
    // The undo steps kept for the program while no view showed it (oldest
    // first), taken out of the project's list.
    virtual std::vector<std::shared_ptr<ProgramUndoStep>> TakePendingUndo(const CFBDProgram& program) {
        (void)program;
        return {};
    }

    // ---- The project's programs, for find ---------------------------------------
    virtual int32_t ProgramCount() const { return 0; }
    // FBDProgramKind of a program.
    virtual int32_t ProgramKind(int32_t index) const {
        (void)index;
        return FBDProgramKind::SFC;
    }
    // The program the view shows (the document's current program index).
    virtual int32_t CurrentProgramIndex() const { return -1; }
    // The FBD program at an index; null for any other kind.
    virtual CFBDProgram* FbdProgramAt(int32_t index) {
        (void)index;
        return nullptr;
    }
    // Searches an IL, ladder or SFC program from its start (downwards) or its
    // end (upwards) for a device (instruction false) or an instruction text,
    // and on a hit moves that program's cursor there (an SFC program: the
    // cursor of the ladder block that holds it); a miss leaves it as it was.
    virtual bool SearchOtherProgram(int32_t index, const std::string& text, bool instruction,
                                    bool downwards) {
        (void)index;
        (void)text;
        (void)instruction;
        (void)downwards;
        return false;
    }
    // Makes a program current (its hit already set) and shows the hit in its
    // editor; for an FBD program the view then shows it and scrolls to its
    // current position.
    virtual void ShowHitInProgram(int32_t index) { (void)index; }
};

} // namespace qv

#pragma once
// What the ladder view does with a find or replace request of the document's
// dialogs, and with its list-find command: runs the search or the replace,
// shows its message, makes the program of a hit current and asks the view to
// show it, and ends a replace with an undo snapshot. The view owns one and
// implements the host.
#include "document/DeviceCommentChanges.h"
#include "document/FindAllText.h"
#include "document/FindRequest.h"
#include "document/ProgramEntry.h"
#include "document/ReplaceSeries.h"
#include "editors/ladder/LadderFind.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace qv {

class ProgramReplaceUndo;
class ProgramUndoSteps;

class CDeviceCommentStore;
class CLadderProgram;

class LadderSearchHost {
public:
    virtual ~LadderSearchHost() = default;

    // The document's program list; null when there is no document.
    virtual std::vector<ProgramEntry>* Programs() = 0;
    // The index of the shown program in that list; -1 for a ladder block
    // that is not in it.
    virtual int32_t ShownProgramIndex() = 0;
    // The program the view shows; null when none.
    virtual CLadderProgram* ShownProgram() = 0;
    virtual CDeviceCommentStore& DeviceComments() = 0;
    // Where a replace in all programs leaves the undo steps of the other
    // programs; null when there is no document.
    virtual ProgramUndoSteps* PendingUndo() { return nullptr; }
    // The current entry of that list: the shown program's, or the SFC
    // program's whose block the view shows.
    virtual int32_t CurrentProgramIndex() { return ShownProgramIndex(); }

    // Invalidates the view and scrolls its cursor into view.
    virtual void RedrawShownProgram() = 0;
    // Makes program 'index' current: activates it, makes it the main
    // frame's current program and selects its item in the project tree.
    virtual void ActivateProgram(int32_t index) = 0;
    // Shows a hit in the editor of the now current program: the ladder
    // cursor, the IL row, the FBD network and element.
    virtual void ShowHit(const LadderFindResult& hit) = 0;
    // Records the program for undo, with the comment changes of the replace
    // and, for a replace in all programs from an SFC program's block, what it
    // changed in the program's other blocks (each other program keeps its
    // part as an undo step of its own).
    virtual void TakeUndoSnapshot(DeviceCommentChanges commentChanges,
                                  std::shared_ptr<ProgramReplaceUndo> otherPrograms) = 0;
    // Opens the find-in-all-programs window with a preset search text.
    virtual void OpenFindAllWindow(const std::string& preset) = 0;
};

class LadderSearchCommands {
public:
    explicit LadderSearchCommands(LadderSearchHost& host,
                                  StatementCheck isValidStatement = LibraryAcceptsStatement)
        : m_host(host), m_isValidStatement(std::move(isValidStatement)) {}

    // A find request (the find dialog, the replace dialog's Find next).
    void OnFind(const FindRequest& request);
    // A replace request; scope as ReplaceParam.
    void OnReplace(const ReplaceRequest& request, int32_t scope);
    // The list-find command at the cursor.
    void OnListFindAtCursor();

private:
    LadderSearchHost& m_host;
    StatementCheck m_isValidStatement;
};

} // namespace qv

#pragma once
// The ladder view's undo and redo history: the states of one program, kept
// in memory. The undo side ends with the state now shown; the redo side ends
// with the next state to redo. Each side holds at most 17 states, so at most
// 16 undo steps are possible.
//
// The history remembers the versions of the program's rows when the program
// last matched the shown state, so that taking, undoing and redoing look only
// at the rows changed since (see LadderSnapshot).
//
// A state may carry the device comment changes of the edit that led to it
// (a replace that keeps the comments): undoing that state puts the comments
// back, redoing it makes the changes again, each only where the comment still
// holds what the other step left (a comment typed in between stays).
#include "document/DeviceCommentChanges.h"
#include "editors/ladder/LadderSnapshot.h"
#include "editors/ladder/ProgramReplaceUndo.h"

#include <cstddef>
#include <deque>
#include <memory>
#include <vector>

namespace qv {

class LadderUndoHistory {
public:
    static constexpr size_t kMaxStates = 17;

    // Records the program's state after an edit (or as opened, for the
    // first entry) with the comment changes the edit made; every redo state
    // is discarded.
    // A replace in all programs passes what it changed in the other
    // programs: undoing the state takes that back too, redoing makes it again.
    void TakeSnapshot(const CLadderProgram& program, DeviceCommentChanges commentChanges = {},
                      std::shared_ptr<ProgramReplaceUndo> otherPrograms = {});
    // The first states of a program's history: the steps made in it while
    // no view showed it (oldest first, as ProgramUndoSteps keeps them) are
    // taken back, the program's state is taken, and each step is made again
    // with a state after it, so that each is one undo step.
    void StartWithSteps(CLadderProgram& program, const std::vector<std::shared_ptr<ProgramUndoStep>>& steps);
    // Puts the program back to the state before the shown one, and the
    // comments the shown state's edit changed in 'comments' (when given);
    // false, with nothing changed, when there is none. Callers clear the
    // selection first.
    bool Undo(CLadderProgram& program, CDeviceCommentStore* comments = nullptr);
    // Puts the program forward to the state undo stepped back from, and
    // makes its comment changes again in 'comments' (when given); false,
    // with nothing changed, when there is none.
    bool Redo(CLadderProgram& program, CDeviceCommentStore* comments = nullptr);
    // Empties one side (undoSide true: the undo side).
    void Clear(bool undoSide);
    void ClearAll() {
        Clear(true);
        Clear(false);
    }

    bool CanUndo() const { return undoStates.size() > 1; }
    bool CanRedo() const { return !redoStates.empty(); }
    size_t UndoStateCount() const { return undoStates.size(); }
    size_t RedoStateCount() const { return redoStates.size(); }
    // The state now shown; null when the history is empty.
    const LadderSnapshot* ShownState() const {
        return undoStates.empty() ? nullptr : undoStates.back().snapshot.get();
    }

private:
    struct State {
        std::shared_ptr<const LadderSnapshot> snapshot;
        // What the edit that led to this state changed in the comments.
        DeviceCommentChanges commentChanges;
        std::shared_ptr<ProgramReplaceUndo> otherPrograms;
    };
    // Appends to a side, dropping its oldest state when it is full.
    static void Push(std::deque<State>& side, State state);

    std::deque<State> undoStates;
    std::deque<State> redoStates;
    // The program as it was when it last matched the shown state.
    LadderLiveRecord live;
};

// Undo and redo are offered only while the program may be edited: not
// locked by its password, no online synchronous update, no simulation.
bool UndoRedoAllowed(bool editingAllowed, bool onlineSyncMode, bool simulating);

} // namespace qv

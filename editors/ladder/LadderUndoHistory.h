#pragma once
// The ladder view's undo and redo history: the states of one program, kept
// in memory. The undo side ends with the state now shown; the redo side ends
// with the next state to redo. Each side holds at most 17 states, so at most
// 16 undo steps are possible.
//
// The history remembers the versions of the program's rows when the program
// last matched the shown state, so that taking, undoing and redoing look only
// at the rows changed since (see LadderSnapshot).
#include "editors/ladder/LadderSnapshot.h"

#include <cstddef>
#include <deque>
#include <memory>

namespace qv {

class LadderUndoHistory {
public:
    static constexpr size_t kMaxStates = 17;

    // Records the program's state after an edit (or as opened, for the
    // first entry); every redo state is discarded.
    void TakeSnapshot(const CLadderProgram& program);
    // Puts the program back to the state before the shown one; false, with
    // nothing changed, when there is none. Callers clear the selection first.
    bool Undo(CLadderProgram& program);
    // Puts the program forward to the state undo stepped back from; false,
    // with nothing changed, when there is none.
    bool Redo(CLadderProgram& program);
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
        return undoStates.empty() ? nullptr : undoStates.back().get();
    }

private:
    using State = std::shared_ptr<const LadderSnapshot>;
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

#include "editors/ladder/LadderUndoHistory.h"

#include <cassert>

namespace qv {

void LadderUndoHistory::Push(std::deque<State>& side, State state) {
    if (side.size() >= kMaxStates) side.pop_front();
    side.push_back(std::move(state));
}

void LadderUndoHistory::TakeSnapshot(const CLadderProgram& program) {
    redoStates.clear();
    Push(undoStates, LadderSnapshot::Take(program, ShownState(), &live));
    // A state that missed a change means a row was written without a change
    // note (CLadderRow::version): undo would then lose that change.
    assert(undoStates.back()->MatchesContent(program));
}

bool LadderUndoHistory::Undo(CLadderProgram& program) {
    if (!CanUndo()) return false;
    Push(redoStates, std::move(undoStates.back()));
    undoStates.pop_back();
    undoStates.back()->RestoreInto(program, &live);
    return true;
}

bool LadderUndoHistory::Redo(CLadderProgram& program) {
    if (!CanRedo()) return false;
    State state = std::move(redoStates.back());
    redoStates.pop_back();
    state->RestoreInto(program, &live);
    Push(undoStates, std::move(state));
    return true;
}

void LadderUndoHistory::Clear(bool undoSide) {
    if (undoSide) live.Reset();
    (undoSide ? undoStates : redoStates).clear();
}

bool UndoRedoAllowed(bool editingAllowed, bool onlineSyncMode, bool simulating) {
    return editingAllowed && !onlineSyncMode && !simulating;
}

} // namespace qv

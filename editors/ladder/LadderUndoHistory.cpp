/*
 * Keeps two stacks of program states. An edit adds its state to the undo stack and empties the
 * redo stack; undo moves the top state across and restores the one beneath, and redo brings it
 * back. The live record goes through each take and restore, so the next one can tell which rows
 * changed.
 */
#include "editors/ladder/LadderUndoHistory.h"

#include <cassert>

namespace qv {

void LadderUndoHistory::Push(std::deque<State>& side, State state) {
    if (side.size() >= kMaxStates) side.pop_front();
    side.push_back(std::move(state));
}

void LadderUndoHistory::TakeSnapshot(const CLadderProgram& program, DeviceCommentChanges commentChanges,
                                     std::shared_ptr<ProgramReplaceUndo> otherPrograms) {
    redoStates.clear();
    // The snapshot is built before Push can drop a state, and shares unchanged rows with the one
    // shown until now.
    Push(undoStates, State{LadderSnapshot::Take(program, ShownState(), &live), std::move(commentChanges),
                           std::move(otherPrograms)});
    // A state that missed a change means a row was written without a change
    // note (CLadderRow::version): undo would then lose that change.
    assert(undoStates.back().snapshot->MatchesContent(program));
}

void LadderUndoHistory::StartWithSteps(CLadderProgram& program,
                                       const std::vector<std::shared_ptr<ProgramUndoStep>>& steps) {
    ReplayUndoSteps(steps, [&] { TakeSnapshot(program); });
    TakeSnapshot(program);
}

bool LadderUndoHistory::Undo(CLadderProgram& program, CDeviceCommentStore* comments) {
    if (!CanUndo()) return false;
    if (comments) undoStates.back().commentChanges.Undo(*comments);
    // The other programs after the comments: their rebuilt comment rows show
    // the comments as they were.
    if (undoStates.back().otherPrograms) undoStates.back().otherPrograms->Apply(true);
    Push(redoStates, std::move(undoStates.back()));
    undoStates.pop_back();
    // CanUndo asked for two states, so one is left here. The live record may still name the state
    // just undone, which the redo side keeps alive.
    undoStates.back().snapshot->RestoreInto(program, &live);
    return true;
}

bool LadderUndoHistory::Redo(CLadderProgram& program, CDeviceCommentStore* comments) {
    if (!CanRedo()) return false;
    State state = std::move(redoStates.back());
    redoStates.pop_back();
    state.snapshot->RestoreInto(program, &live);
    if (comments) state.commentChanges.Redo(*comments);
    // As in Undo, this follows the comments, so that rebuilt comment rows show the redone texts.
    if (state.otherPrograms) state.otherPrograms->Apply(false);
    Push(undoStates, std::move(state));
    return true;
}

void LadderUndoHistory::Clear(bool undoSide) {
    // The record names a snapshot that this side holds, so it must not outlast it.
    if (undoSide) live.Reset();
    (undoSide ? undoStates : redoStates).clear();
}

bool UndoRedoAllowed(bool editingAllowed, bool onlineSyncMode, bool simulating) {
    return editingAllowed && !onlineSyncMode && !simulating;
}

} // namespace qv

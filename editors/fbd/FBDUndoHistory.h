#pragma once
// The FBD view's undo and redo lists: whole states of one program, kept in
// memory, at most 17 in each list.
//
// A state holds the program block's content: the display flags, the
// device-use tables and one frozen record per network (its stored bytes,
// with each text beyond ASCII as a token and the tokens' table beside them,
// core/fbd/CFBDNetwork.h FBDStoredNetwork), each held by a shared pointer. A network that has not changed since the
// last state was taken or restored still carries the record it matched
// (CFBDNetwork::m_savedRecord, dropped by CFBDNetwork::MarkChanged and by
// every operation that changes the network), so taking a state copies only
// the changed networks and the rest is shared; restoring one rebuilds only
// the networks whose record differs from the live network's. Records are
// immutable, so no later edit can change a stored state.
#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace qv {

class CFBDProgram;
struct FBDStoredNetwork;
class ProgramUndoStep;

// One stored state of an FBD program.
struct FBDProgramState {
    int32_t commentsShown = 0;
    int32_t lineCommentsShown = 0;
    int32_t elementCommentsShown = 0;
    // The eight device-use tables, shared between states while equal.
    std::shared_ptr<const std::vector<int32_t>> deviceTables;
    std::vector<std::shared_ptr<const FBDStoredNetwork>> networks;
};

class FBDUndoHistory {
public:
    static constexpr size_t kMaxStates = 17;

    // The program's present state (sharing what it can with the records its
    // networks carry, and the tables with the last state taken when equal).
    std::shared_ptr<const FBDProgramState> Take(CFBDProgram& program);
    // Puts a state into the program: its networks become those of the state
    // (live networks that still match their record are kept, with their
    // layout), the flags and tables those of the state. The clipboard network
    // list is emptied. rebuilt, when given, receives per network whether it
    // was read back from its record (and so needs a layout). False, with the
    // program unchanged, when a record cannot be read.
    static bool Restore(CFBDProgram& program, const FBDProgramState& state,
                        std::vector<bool>* rebuilt = nullptr);
    // True when the state holds exactly the program's block content (a check
    // for tests: every network that claims to match its record does).
    static bool Matches(CFBDProgram& program, const FBDProgramState& state);

    // Before an edit: the present state joins the undo list; the redo list
    // is emptied unless keepRedo.
    void SaveUndo(CFBDProgram& program, bool keepRedo = false);
    // The same with a state taken (Take) before an edit that may change
    // nothing, once it is known to have changed something.
    void SaveUndo(std::shared_ptr<const FBDProgramState> state, bool keepRedo = false);
    // Undo: the present state joins the redo list and the newest undo state
    // is put back. False, with nothing changed, when the undo list is empty.
    bool Undo(CFBDProgram& program, std::vector<bool>* rebuilt = nullptr);
    // Redo: the present state joins the undo list (the redo list stays) and
    // the newest redo state is put back. False when the redo list is empty.
    bool Redo(CFBDProgram& program, std::vector<bool>* rebuilt = nullptr);

    // What the edit after the last saved state changed outside the program
    // (a replace in all programs): called with true when that edit is
    // undone, with false when it is redone.
    using Companion = std::function<void(bool undo)>;
    void AttachToLastState(Companion companion);

    // The first states of a program's history: the steps made in it while
    // no view showed it (oldest first) are taken back, then each is made
    // again after its state is saved, so that each is one undo step.
    void StartWithSteps(CFBDProgram& program, const std::vector<std::shared_ptr<ProgramUndoStep>>& steps);

    bool CanUndo() const { return !m_undo.empty(); }
    bool CanRedo() const { return !m_redo.empty(); }
    size_t UndoCount() const { return m_undo.size(); }
    size_t RedoCount() const { return m_redo.size(); }
    const FBDProgramState* NewestUndo() const { return m_undo.empty() ? nullptr : m_undo.back().state.get(); }
    void Clear(bool undoSide) { (undoSide ? m_undo : m_redo).clear(); }
    void ClearAll() {
        m_undo.clear();
        m_redo.clear();
    }

private:
    using State = std::shared_ptr<const FBDProgramState>;
    struct Entry {
        State state;
        // Of the edit between this state and the one the other list holds.
        Companion companion;
    };
    static void Push(std::deque<Entry>& list, Entry entry);

    std::deque<Entry> m_undo;
    std::deque<Entry> m_redo;
    std::shared_ptr<const std::vector<int32_t>> m_lastTables;
};

} // namespace qv

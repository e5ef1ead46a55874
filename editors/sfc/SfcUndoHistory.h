#pragma once
// Undo and redo of the SFC chart view, in memory: each state holds the
// master chart's elements and, for every attached block, its body bytes.
// Blocks that did not change since the last state share that state's bytes
// (a ladder block is recognised by the versions of its rows and its change
// counters), and a restore keeps the live block objects that still match, so
// taking, undoing and redoing cost what changed, not the program's size. The
// states are copies: an edit of a block in the block pane never changes a
// stored state. A step's name, which the project keeps as the step's device
// comment, is stored with the step; a state also holds the comments of all
// step relays, so that a restore gives the relay of every step the chart
// held before it the comment the relay had (the undo of a step placed on a
// relay with a comment puts that comment back). Each list holds at most 17
// states.
#include "platform/TextTokens.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace qv {

class CLadderProgram;
class CSFCChart;
class CSFCProgram;
class ProgramUndoStep;

// The body of an attached block as it was taken: its bytes hold each
// comment beyond ASCII as a token of 'texts', so that every character comes
// back whatever the code page lacks or its fields hold.
struct SfcStoredBlock {
    int32_t ladder = 1;       // 1 ladder block, 0 IL block
    int32_t ladderKind = 1;   // the ladder program's kind
    int32_t sfcBlockType = 0; // the ladder block's role
    std::shared_ptr<const std::string> bytes;
    std::shared_ptr<const TextTokenTable> texts;
    // The live block it was taken from and what identified its content then
    // (empty for IL blocks, which are always taken anew).
    const void* source = nullptr;
    std::vector<uint64_t> fingerprint;
};

struct SfcStoredElement {
    int32_t row = 0;
    int32_t column = 0;
    int32_t kind = 0;
    int32_t flowRole = 0;
    int32_t attachedKind = 0;
    int32_t questionMark = 0;
    std::string number;
    std::string comment;
    std::shared_ptr<const SfcStoredBlock> block;
};

struct SfcChartState {
    std::vector<SfcStoredElement> elements;
    // The comments of the step relays (S0 to the highest step number, at
    // least S1000) that had one, by number; null for a chart of no project.
    std::shared_ptr<const std::map<int32_t, std::string>> relayComments;
    int32_t cursorRow = 1;
    int32_t cursorColumn = 1;
};

// What identifies a ladder block's content without reading it, written into
// 'print' (cleared first, so that one buffer serves every block).
void SfcLadderFingerprint(const CLadderProgram& block, std::vector<uint64_t>& print);

class SfcUndoHistory {
public:
    static constexpr size_t kMaxStates = 17;

    // Before an edit: the program's state goes to the undo list; a new edit
    // ends the redo chain.
    void TakeSnapshot(CSFCProgram& program);
    // Takes back the last snapshot, for an edit that changed nothing: the
    // lists are as before it.
    void DiscardSnapshot();
    // What the edit after the last snapshot changed outside the program (a
    // replace in all programs): called with true when that edit is undone,
    // with false when it is redone.
    using Companion = std::function<void(bool undo)>;
    void AttachToLastSnapshot(Companion companion);
    // The first states of a program's history: the steps made in it while
    // no view showed it (oldest first) are taken back, then each is made
    // again after a snapshot, so that each is one undo step.
    void StartWithSteps(CSFCProgram& program, const std::vector<std::shared_ptr<ProgramUndoStep>>& steps);
    // A redo that makes the step again (from the program as it is now).
    void OfferRedo(CSFCProgram& program, std::shared_ptr<ProgramUndoStep> step);
    // The state before the undo goes to the redo list, the newest undo state
    // is restored. False (with the redo state kept) when there is none.
    bool Undo(CSFCProgram& program);
    // The state before the redo goes to the undo list (the redo list stays),
    // the newest redo state is restored.
    bool Redo(CSFCProgram& program);
    void Clear();

    bool CanUndo() const { return !m_undo.empty(); }
    bool CanRedo() const { return !m_redo.empty(); }
    size_t UndoCount() const { return m_undo.size(); }
    size_t RedoCount() const { return m_redo.size(); }

    // The program's state now (blocks shared with earlier states where
    // unchanged).
    std::shared_ptr<const SfcChartState> Capture(CSFCProgram& program);
    // Puts the program's master chart into the state and synchronises its
    // block list. Rows that already match keep their objects; blocks that
    // still match are moved, not read again.
    void Restore(CSFCProgram& program, const SfcChartState& state);

private:
    using State = std::shared_ptr<const SfcChartState>;
    struct Entry {
        State state;
        // Of the edit between this state and the one the other list holds.
        Companion companion;
    };
    static void Push(std::deque<Entry>& list, Entry entry);
    // The stored body of a live ladder block when the reference state holds
    // it unchanged (at the same element index, or anywhere).
    std::shared_ptr<const SfcStoredBlock> KnownBlock(const CLadderProgram& block, size_t index);
    bool Matches(const CLadderProgram& block, const SfcStoredBlock& stored);
    // The comments of the step relays into the state, sharing the reference
    // state's when they are the same.
    void CaptureRelayComments(const CSFCChart& chart, SfcChartState& state) const;
    std::deque<Entry> m_undo;
    std::deque<Entry> m_redo;
    // What the last snapshot took from the lists, for DiscardSnapshot.
    std::deque<Entry> m_redoBeforeSnapshot;
    std::optional<Entry> m_droppedBySnapshot;
    bool m_snapshotTaken = false;
    // The state the live chart last matched (taken or restored), whose
    // blocks name the live block objects they were taken from.
    State m_reference;
    // Its blocks by live object, built when the element order moved.
    std::unordered_map<const void*, std::shared_ptr<const SfcStoredBlock>> m_referenceBlocks;
    bool m_referenceIndexed = false;
    std::vector<uint64_t> m_print;
};

} // namespace qv

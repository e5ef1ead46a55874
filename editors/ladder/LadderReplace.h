#pragma once
// The ladder view's device replace: one device by another in the element at
// the cursor, in every element of the shown program, or in every program of
// the project. An element is rewritten token by token within its own cells,
// and only when the statement it then shows is a valid one; IL rows are
// rewritten with their step counts recounted and their comment rows rebuilt.
#include "document/DeviceCommentChanges.h"
#include "document/FindAllText.h"
#include "document/ProgramEntry.h"
#include "document/ReplaceSeries.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace qv {

class CDeviceCommentStore;
class CLadderProgram;
class CSFCProgram;
class ProgramReplaceUndo;

// Message numbers of a refused replace.
namespace LadderReplaceMessage {
enum : int32_t { None = 0, InvalidDevice = 61483, CannotReplace = 61485 };
}

struct LadderReplaceResult {
    int32_t message = LadderReplaceMessage::None;
    // The view takes an undo snapshot: a replace at the cursor that got past
    // its checks, a replace over programs that rewrote something.
    bool takeSnapshot = false;
    // Elements, rows or operands rewritten, counted over all programs, and
    // those of them in the shown program.
    int32_t replaced = 0;
    int32_t replacedInShown = 0;
    // A replace in all programs that got past its checks.
    bool allPrograms = false;
    // The comments copied or moved with the device, for the undo snapshot
    // of the shown program: those its undo gives back. A replace in all
    // programs leaves out what the other programs' new devices need.
    DeviceCommentChanges commentChanges;
    // What a replace in all programs changed in the other programs, for
    // their own undo steps; null when nothing.
    std::shared_ptr<ProgramReplaceUndo> otherPrograms;
};

// What replacing an element gave.
enum class ElementReplace { NotUsed, Refused, Replaced };

class LadderReplace {
public:
    // programs: the project's list; active: the shown program's index in it
    // (-1 for a block outside the list); shown: the program the view shows.
    LadderReplace(std::vector<ProgramEntry>& programs, int32_t active, CLadderProgram& shown,
                  CDeviceCommentStore& comments, StatementCheck isValidStatement = LibraryAcceptsStatement);
    // For the editors of other notations, which replace in the programs of
    // the list one at a time (ReplaceInProgram); Run does nothing then.
    explicit LadderReplace(CDeviceCommentStore& comments,
                           StatementCheck isValidStatement = LibraryAcceptsStatement);

    // One request of the replace dialog; scope as ReplaceParam (bit 0 keeps
    // the comments: copied to the new device at the cursor and in the shown
    // program, moved to it in all programs).
    LadderReplaceResult Run(const ReplaceRequest& request, int32_t scope);

    // Rewrites the element whose first cell is at (row, column): every
    // operand token oldDevice in its cells becomes newDevice, when the
    // element's statement after that is valid. The comment rule is applied
    // before the rewritten cells take the new device's comment.
    ElementReplace ReplaceInElement(CLadderProgram& program, int32_t row, int32_t column,
                                    const std::string& oldDevice, const std::string& newDevice,
                                    int32_t commentRule);

    // How the device comment goes with a replaced device.
    enum CommentRule : int32_t { LeaveComment = 0, CopyComment = 1, MoveComment = 2 };

    // Replaces in a program that no view shows: every element of a ladder
    // program and of every ladder block of an SFC program (its IL blocks
    // stay as they are), every statement row of an IL program, every operand
    // and every device block's own device of an FBD program. Each element is visited once, so the pass ends
    // also when the new device contains the old one. Returns what was rewritten.
    int32_t ReplaceInProgram(ProgramEntry& entry, const std::string& oldDevice, const std::string& newDevice,
                             int32_t commentRule);
    // What ReplaceInProgram rewrites from now on is noted there, so that an
    // undo can take it back (null: nothing is noted).
    void NoteChangesIn(ProgramReplaceUndo* record) { m_record = record; }

private:
    int32_t ReplaceInLadder(CLadderProgram& program, const std::string& oldDevice,
                            const std::string& newDevice, int32_t commentRule);
    int32_t ReplaceInIL(ProgramEntry& entry, const std::string& oldDevice, const std::string& newDevice,
                        int32_t commentRule);
    int32_t ReplaceInSfc(CSFCProgram& program, const std::string& oldDevice, const std::string& newDevice,
                         int32_t commentRule);
    int32_t ReplaceInFbd(ProgramEntry& entry, const std::string& oldDevice, const std::string& newDevice,
                         int32_t commentRule);
    void ApplyCommentRule(const std::string& oldDevice, const std::string& newDevice, int32_t commentRule);

    std::vector<ProgramEntry>* m_programs = nullptr;
    int32_t m_active = -1;
    CLadderProgram* m_shown = nullptr;
    CDeviceCommentStore& m_comments;
    StatementCheck m_isValidStatement;
    // What the comment rule changed in m_comments, since construction.
    DeviceCommentChanges m_commentChanges;
    ProgramReplaceUndo* m_record = nullptr;
    // Set while ReplaceInProgram runs: its changes go to m_record.
    bool m_noting = false;
};

} // namespace qv

#pragma once
// One undoable action of the IL editor. Rows are addressed by position: the
// index among the rows that are not device-comment rows, because those rows
// are regenerated from the device comments whenever a statement changes.
#include "core/il/ILEditRecord.h"
#include "core/program/TextEntry.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace qv {

class ProgramReplaceUndo;
class ProgramUndoStep;

enum class ILUndoKind : int32_t {
    Insert = 0,
    Delete = 1,
    Cut = 2,
    Paste = 3,
    Change = 4,
    Replace = 5,
    ReplaceAll = 6,
    // An edit whose undo and redo a step of its own makes (the View > IL
    // command that made this program of an SFC chart).
    Step = 7,
};

// A statement row that a replace rewrote: where it is and both of its states.
// Undo and redo touch only these rows, so rows that already used the new
// device before the replace are never changed back.
struct ILReplacedRow {
    int32_t position = 0;
    TextEntry before;
    TextEntry after;

    bool operator==(const ILReplacedRow&) const = default;
};

struct ILUndoRecord : ILEditRecord {
    ILUndoKind kind = ILUndoKind::Insert;
    int32_t position = 0; // -1 for a replace in the whole program
    // The rows inserted, deleted, cut or pasted, or the new row of a change.
    // Device-comment rows among them are never restored but rebuilt.
    std::vector<TextEntry> rows;
    std::optional<TextEntry> oldRow;               // the row before a change
    std::optional<TextEntry> removedOutputComment; // removed by a statement change
    std::string oldText;                           // replace: the searched device
    std::string newText;                           // replace: its replacement
    std::vector<ILReplacedRow> replacedRows;
    // Replace in all programs: what it changed in the other programs.
    std::shared_ptr<ProgramReplaceUndo> otherPrograms;
    std::shared_ptr<ProgramUndoStep> step; // kind Step
};

} // namespace qv

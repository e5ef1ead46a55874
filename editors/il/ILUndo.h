#pragma once
// The IL editor's undo and redo. Each action is kept as a record of the rows
// it touched, on two stacks that the program object holds so that they follow
// the program from view to view; undo and redo apply the reverse operation
// (or the action again) to the program's rows.
#include "editors/il/ILUndoRecord.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace qv {

class CBooleanProgram;
class ILUndoHost;
class ProgramUndoStep;
class ProgramUndoSteps;

class ILUndo {
public:
    // 'depth' is the number of records each stack keeps; the editor uses 1.
    ILUndo(CBooleanProgram& program, ILUndoHost& host, int32_t depth = 1);

    // Records an insert, delete, cut, paste or change (kinds 0 to 4); 'row' is
    // the program row of the first affected row. A change passes the row as it
    // was before the edit and, when the edit removed an output-comment row,
    // that row. Empties the redo stack.
    void RecordAction(ILUndoKind kind, int32_t row, const std::vector<TextEntry>& rows,
                      const TextEntry* oldRow = nullptr, const TextEntry* removedOutputComment = nullptr);
    // Records a replace in one program row, or in the whole program when
    // 'row' is -1, with the rows it rewrote (see CaptureReplacedRow).
    // A replace in all programs passes what it changed in the other
    // programs, which its undo and redo take back and make again.
    void RecordReplace(int32_t row, const std::string& oldText, const std::string& newText,
                       std::vector<ILReplacedRow> replacedRows,
                       std::shared_ptr<ProgramReplaceUndo> otherPrograms = {});
    // Right after a replace has rewritten 'row' (whose content was 'before'):
    // where that row is and what it holds now.
    static ILReplacedRow CaptureReplacedRow(const CBooleanProgram& program, int32_t row,
                                            const TextEntry& before);

    // Records an edit that the step takes back and makes again.
    static void RecordStep(CBooleanProgram& program, std::shared_ptr<ProgramUndoStep> step,
                           int32_t depth = 1);
    // Takes the program's steps kept in 'pending' as its undo actions, oldest
    // first: a replace in all programs becomes a replace in this program.
    static void AdoptPendingSteps(CBooleanProgram& program, ProgramUndoSteps& pending, int32_t depth = 1);

    bool CanUndo() const;
    bool CanRedo() const;
    // The kind of the action that undo or redo would apply; -1 when none.
    int32_t UndoKind() const;
    int32_t RedoKind() const;

    // Both do nothing with an empty stack; each ends with a refresh of the list
    // and a recomputed has-errors flag.
    void Undo();
    void Redo();

    // Direction 0: program row -> position; direction 1: position -> program
    // row (the row count for a position beyond the last row).
    static int32_t MapUndoPosition(const CBooleanProgram& program, int32_t direction, int32_t value);

private:
    void Push(std::vector<std::unique_ptr<ILEditRecord>>& stack, std::unique_ptr<ILEditRecord> record) const;
    void Apply(const ILUndoRecord& record, bool undo);
    void ReInsert(int32_t row, const std::vector<TextEntry>& rows);
    void EraseCount(int32_t row, const std::vector<TextEntry>& rows);
    void EraseWithDeviceComments(int32_t row);
    void SetRow(int32_t row, const TextEntry& entry);
    void UndoChange(int32_t row, const ILUndoRecord& record);
    void RedoChange(int32_t row, const ILUndoRecord& record);
    void ApplyReplaced(const ILUndoRecord& record, bool undo);

    CBooleanProgram& m_program;
    ILUndoHost& m_host;
    size_t m_depth;
};

} // namespace qv

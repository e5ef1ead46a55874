/*
 * Records edits of a program on its undo and redo stacks and plays them backwards or forwards on
 * its rows. Recording turns a program row into a position that skips device-comment rows, and
 * Apply turns the position back into a row of the program as it then stands. Undo and Redo move
 * the top record to the opposite stack before they apply it, while recording a new action empties
 * the redo stack. Device-comment rows are left out when rows are put back; the host rebuilds them
 * once their statement row is in place.
 */
#include "editors/il/ILUndo.h"

#include "core/il/CBooleanProgram.h"
#include "core/services/ProjectModified.h"
#include "document/ProgramUndoSteps.h"
#include "editors/il/ILUndoHost.h"
#include "editors/ladder/ProgramReplaceUndo.h"

#include <algorithm>

namespace qv {
namespace {

bool IsDeviceComment(const TextEntry& entry) {
    return entry.kind == BoolRowDeviceComment;
}

int32_t CountKeptRows(const std::vector<TextEntry>& rows) {
    return int32_t(std::count_if(rows.begin(), rows.end(),
                                 [](const TextEntry& entry) { return !IsDeviceComment(entry); }));
}

// Worked out afresh from the rows after each undo or redo, since a row that is put back brings its
// own 'extra' with it and one erased takes it away.
int32_t ErrorFlag(const CBooleanProgram& program) {
    for (const TextEntry& entry : program.Rows())
        if (entry.kind == BoolRowStatement && entry.extra == 1) return 1;
    return 0;
}

} // namespace

// A depth of zero or less counts as 1, so the record just pushed is kept.
ILUndo::ILUndo(CBooleanProgram& program, ILUndoHost& host, int32_t depth)
    : m_program(program), m_host(host), m_depth(size_t(std::max(depth, 1))) {}

// For the rows statement, device comment, statement, row 2 gives position 1 and position 1 gives
// row 2 again. The device-comment row 1 also gives position 1, so it maps back to the statement
// after it. Position -1 matches no row and gives the row count.
int32_t ILUndo::MapUndoPosition(const CBooleanProgram& program, int32_t direction, int32_t value) {
    const std::vector<TextEntry>& rows = program.Rows();
    const int32_t count = program.RowCount();
    if (direction == 0) {
        // The rows before it that are not device-comment rows. A row at or past
        // the end counts all of them, so an action at the end maps back there.
        int32_t position = 0;
        for (int32_t row = 0; row < std::min(value, count); ++row)
            if (!IsDeviceComment(rows[size_t(row)])) ++position;
        return position;
    }
    int32_t position = 0;
    for (int32_t row = 0; row < count; ++row) {
        if (IsDeviceComment(rows[size_t(row)])) continue;
        if (position == value) return row;
        ++position;
    }
    return count;
}

// Drops records from the front, the oldest end, until there is room. With depth 1 the new record
// takes the place of the one held.
void ILUndo::Push(std::vector<std::unique_ptr<ILEditRecord>>& stack,
                  std::unique_ptr<ILEditRecord> record) const {
    while (!stack.empty() && stack.size() >= m_depth)
        stack.erase(stack.begin());
    stack.push_back(std::move(record));
}

void ILUndo::RecordStep(CBooleanProgram& program, std::shared_ptr<ProgramUndoStep> step, int32_t depth) {
    auto record = std::make_unique<ILUndoRecord>();
    // A replace in all programs is this program's replace action.
    if (auto replace = std::dynamic_pointer_cast<ProgramReplaceUndo>(step)) {
        record->kind = ILUndoKind::ReplaceAll;
        record->position = -1;
        record->otherPrograms = std::move(replace);
    } else {
        record->kind = ILUndoKind::Step;
        // When the cast above fails it leaves 'step' untouched, so it can still be moved into the
        // record here.
        record->step = std::move(step);
    }
    auto& stack = program.undoRecords;
    while (!stack.empty() && stack.size() >= size_t(std::max(depth, 1)))
        stack.erase(stack.begin());
    stack.push_back(std::move(record));
    program.redoRecords.clear();
}

void ILUndo::AdoptPendingSteps(CBooleanProgram& program, ProgramUndoSteps& pending, int32_t depth) {
    for (std::shared_ptr<ProgramUndoStep>& step : pending.Take(&program))
        RecordStep(program, std::move(step), depth);
}

// Only rows before 'row' count towards the position, so it comes out the same before or after an
// edit that touches nothing above that row. The two optional rows are copied, so the pointers need
// to be valid just for the call.
void ILUndo::RecordAction(ILUndoKind kind, int32_t row, const std::vector<TextEntry>& rows,
                          const TextEntry* oldRow, const TextEntry* removedOutputComment) {
    auto record = std::make_unique<ILUndoRecord>();
    record->kind = kind;
    record->position = MapUndoPosition(m_program, 0, row);
    record->rows = rows;
    if (oldRow) record->oldRow = *oldRow;
    if (removedOutputComment) record->removedOutputComment = *removedOutputComment;
    Push(m_program.undoRecords, std::move(record));
    m_program.redoRecords.clear();
}

void ILUndo::RecordReplace(int32_t row, const std::string& oldText, const std::string& newText,
                           std::vector<ILReplacedRow> replacedRows,
                           std::shared_ptr<ProgramReplaceUndo> otherPrograms) {
    auto record = std::make_unique<ILUndoRecord>();
    record->kind = row == -1 ? ILUndoKind::ReplaceAll : ILUndoKind::Replace;
    record->position = row == -1 ? -1 : MapUndoPosition(m_program, 0, row);
    record->oldText = oldText;
    record->newText = newText;
    record->replacedRows = std::move(replacedRows);
    record->otherPrograms = std::move(otherPrograms);
    Push(m_program.undoRecords, std::move(record));
    m_program.redoRecords.clear();
}

ILReplacedRow ILUndo::CaptureReplacedRow(const CBooleanProgram& program, int32_t row,
                                         const TextEntry& before) {
    ILReplacedRow replaced;
    // The position leaves out device comments, so rebuilding those of other replaced rows does not
    // make it stale.
    replaced.position = MapUndoPosition(program, 0, row);
    replaced.before = before;
    if (row >= 0 && row < program.RowCount()) replaced.after = program.Rows()[size_t(row)];
    return replaced;
}

bool ILUndo::CanUndo() const {
    return !m_program.undoRecords.empty();
}
bool ILUndo::CanRedo() const {
    return !m_program.redoRecords.empty();
}

int32_t ILUndo::UndoKind() const {
    if (!CanUndo()) return -1;
    // A record of another type derived from ILEditRecord has no kind here and gives -1, although
    // CanUndo is true for it.
    const auto* record = dynamic_cast<const ILUndoRecord*>(m_program.undoRecords.back().get());
    return record ? int32_t(record->kind) : -1;
}

int32_t ILUndo::RedoKind() const {
    if (!CanRedo()) return -1;
    const auto* record = dynamic_cast<const ILUndoRecord*>(m_program.redoRecords.back().get());
    return record ? int32_t(record->kind) : -1;
}

void ILUndo::Undo() {
    if (!CanUndo()) return;
    std::unique_ptr<ILEditRecord> top = std::move(m_program.undoRecords.back());
    m_program.undoRecords.pop_back();
    const auto* record = dynamic_cast<const ILUndoRecord*>(top.get());
    if (!record) return; // not one of ours: nothing to apply
    // The move hands over ownership without moving the object, so 'record' still points at it, now
    // held by the redo stack.
    Push(m_program.redoRecords, std::move(top));
    Apply(*record, true);
}

void ILUndo::Redo() {
    if (!CanRedo()) return;
    std::unique_ptr<ILEditRecord> top = std::move(m_program.redoRecords.back());
    m_program.redoRecords.pop_back();
    const auto* record = dynamic_cast<const ILUndoRecord*>(top.get());
    if (!record) return;
    // Push leaves the redo stack alone, unlike the recording methods, so with a depth above 1 the
    // remaining redo records can still be applied.
    Push(m_program.undoRecords, std::move(top));
    Apply(*record, false);
}

void ILUndo::Apply(const ILUndoRecord& record, bool undo) {
    NotifyProjectModified();
    // Mapped before the rows are altered. Replaces and steps do not use it: a replace carries a
    // position for each row and a step does its own work.
    const int32_t row = MapUndoPosition(m_program, 1, record.position);
    switch (record.kind) {
    case ILUndoKind::Insert:
        if (undo)
            EraseWithDeviceComments(row);
        else if (!record.rows.empty())
            ReInsert(row, {record.rows.front()});
        break;
    case ILUndoKind::Delete:
        if (undo)
            ReInsert(row, record.rows);
        else
            EraseCount(row, record.rows);
        break;
    case ILUndoKind::Cut:
        if (undo) {
            ReInsert(row, record.rows);
            // Undoing a cut empties the clipboard; it does not bring back what the clipboard held
            // before the cut. Redo fills it with the cut rows again.
            m_program.rowClipboard.clear();
        } else {
            EraseCount(row, record.rows);
            m_program.rowClipboard = record.rows;
        }
        break;
    case ILUndoKind::Paste:
        if (undo)
            EraseCount(row, record.rows);
        else
            ReInsert(row, record.rows);
        break;
    case ILUndoKind::Change:
        if (undo)
            UndoChange(row, record);
        else
            RedoChange(row, record);
        break;
    case ILUndoKind::Replace:
    case ILUndoKind::ReplaceAll:
        ApplyReplaced(record, undo);
        break;
    case ILUndoKind::Step:
        if (record.step) record.step->ApplyStep(undo);
        break;
    }
    m_program.hasErrors = ErrorFlag(m_program);
    m_host.RefreshList();
}

void ILUndo::ReInsert(int32_t row, const std::vector<TextEntry>& rows) {
    std::vector<TextEntry>& list = m_program.Rows();
    int32_t at = std::clamp(row, 0, m_program.RowCount());
    for (const TextEntry& entry : rows) {
        if (IsDeviceComment(entry)) continue; // rebuilt from the current comments
        list.insert(list.begin() + at, entry);
        // Moves 'at' past the comments the host has just built, so that the next entry lands after
        // them: a statement at 4 with two comments puts the next entry at 7. Replace is 0 because
        // the new row has no comments of its own yet.
        if (entry.kind == BoolRowStatement) at += m_host.InsertDeviceCommentRows(at, 0);
        ++at;
    }
}

// Counts rows without device comments, because the number of those may have changed since the
// record was made. For two recorded rows and the list statement, comment, statement, comment,
// comment, the count reaches 2 at index 2, the trailing comments extend the range to 4, and rows 0
// to 4 go.
void ILUndo::EraseCount(int32_t row, const std::vector<TextEntry>& rows) {
    const int32_t count = m_program.RowCount();
    const int32_t wanted = CountKeptRows(rows);
    if (wanted == 0 || row < 0 || row >= count) return;
    const std::vector<TextEntry>& list = m_program.Rows();
    int32_t last = row;
    for (int32_t passed = 0; last < count; ++last) {
        if (!IsDeviceComment(list[size_t(last)]) && ++passed == wanted) break;
    }
    // With fewer rows left than recorded, the loop ends at 'count' and the range stops at the last
    // row.
    last = std::min(last, count - 1);
    while (last + 1 < count && IsDeviceComment(list[size_t(last + 1)]))
        ++last;
    m_program.DeleteRows(row, last);
}

void ILUndo::EraseWithDeviceComments(int32_t row) {
    const int32_t count = m_program.RowCount();
    if (row < 0 || row >= count) return;
    const std::vector<TextEntry>& list = m_program.Rows();
    int32_t last = row;
    // Just a statement row takes the device comments below it along; a row of another kind goes
    // alone.
    if (list[size_t(row)].kind == BoolRowStatement)
        while (last + 1 < count && IsDeviceComment(list[size_t(last + 1)]))
            ++last;
    m_program.DeleteRows(row, last);
}

void ILUndo::SetRow(int32_t row, const TextEntry& entry) {
    m_program.Rows()[size_t(row)] = entry;
}

void ILUndo::UndoChange(int32_t row, const ILUndoRecord& record) {
    if (!record.oldRow || row < 0 || row >= m_program.RowCount()) return;
    SetRow(row, *record.oldRow);
    if (record.oldRow->kind != BoolRowStatement) return;
    const int32_t inserted = m_host.InsertDeviceCommentRows(row, 1);
    if (record.removedOutputComment) {
        std::vector<TextEntry>& list = m_program.Rows();
        // The output comment belongs below the rebuilt device comments: for row 3 with two
        // comments inserted it goes in at index 6.
        const int32_t at = std::min(row + inserted + 1, m_program.RowCount());
        list.insert(list.begin() + at, *record.removedOutputComment);
    }
}

void ILUndo::RedoChange(int32_t row, const ILUndoRecord& record) {
    if (record.rows.empty() || row < 0 || row >= m_program.RowCount()) return;
    const TextEntry& entry = record.rows.front();
    if (entry.kind != BoolRowStatement) {
        SetRow(row, entry);
        return;
    }
    // Takes away again the output comment that UndoChange put back, if the new mnemonic is not an
    // output instruction. The mnemonic comes from the recorded text, as the row still holds the
    // old one at this point.
    m_host.DropOutputComment(CBooleanProgram::GetFirstWord(entry.text), row);
    SetRow(row, entry);
    m_host.InsertDeviceCommentRows(row, 1);
}

void ILUndo::ApplyReplaced(const ILUndoRecord& record, bool undo) {
    // Only a row that still holds what the replace left (or, for redo, what
    // it found) is rewritten; a row edited since then stays as it is. The
    // positions are mapped in one walk and the rows rewritten in one go, so a
    // replace over a long program is taken back in linear time.
    const std::vector<TextEntry>& rows = m_program.Rows();
    // Indexed by position: the rows statement, device comment, statement give 0 and 2. It stays
    // valid through the loop below because the rewrites are just collected there.
    std::vector<int32_t> rowOfPosition;
    for (int32_t row = 0; row < m_program.RowCount(); ++row)
        if (!IsDeviceComment(rows[size_t(row)])) rowOfPosition.push_back(row);
    std::vector<ILRowRewrite> rewrites;
    for (const ILReplacedRow& replaced : record.replacedRows) {
        if (replaced.position < 0 || size_t(replaced.position) >= rowOfPosition.size()) continue;
        const int32_t row = rowOfPosition[size_t(replaced.position)];
        const TextEntry& expected = undo ? replaced.after : replaced.before;
        const TextEntry& current = rows[size_t(row)];
        if (current.kind != BoolRowStatement || current.text != expected.text) continue;
        rewrites.push_back({row, undo ? replaced.before : replaced.after});
    }
    // RewriteStatementRows expects ascending rows and its default walks them backwards.
    std::sort(rewrites.begin(), rewrites.end(),
              [](const ILRowRewrite& a, const ILRowRewrite& b) { return a.row < b.row; });
    m_host.RewriteStatementRows(m_program, rewrites);
    if (record.otherPrograms) record.otherPrograms->Apply(undo);
}

void ILUndoHost::RewriteStatementRows(CBooleanProgram& program, const std::vector<ILRowRewrite>& rewrites) {
    // From the last row up, so that the rows still to be rewritten keep their index.
    for (auto it = rewrites.rbegin(); it != rewrites.rend(); ++it) {
        // Rewriting row 5 before row 2 means that comments added or removed below row 2 shift a
        // row that is already done.
        program.Rows()[size_t(it->row)] = it->entry;
        InsertDeviceCommentRows(it->row, 1);
    }
}

} // namespace qv

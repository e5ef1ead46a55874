#include "editors/il/ILReplace.h"

#include "core/il/CBooleanProgram.h"
#include "core/services/CVorbixLib.h"
#include "core/services/ResourceStrings.h"
#include "document/CDeviceCommentStore.h"
#include "document/ReplaceTarget.h"
#include "editors/il/ILEditor.h"
#include "editors/il/ILEditorHost.h"
#include "editors/il/ILReplaceHost.h"
#include "editors/il/ILRowRewrite.h"
#include "editors/ladder/DeviceTokenReplace.h"
#include "editors/ladder/LadderReplace.h"
#include "editors/ladder/ProgramReplaceUndo.h"
#include "editors/ladder/ReplaceAllReport.h"
#include "platform/UiServices.h"

#include <utility>
#include <vector>

namespace qv {
namespace {

// The words of a stored statement as the grid's columns show them: the
// mnemonic, then one operand each; the text operand of ASC, which may hold
// blanks, is one operand before the destination.
std::vector<std::string> StatementColumns(const std::string& statement) {
    std::vector<std::string> columns;
    size_t position = 0;
    auto nextWord = [&]() {
        position = statement.find_first_not_of(' ', position);
        if (position == std::string::npos) return false;
        size_t end = statement.find(' ', position);
        if (end == std::string::npos) end = statement.size();
        columns.push_back(statement.substr(position, end - position));
        position = end;
        return true;
    };
    if (!nextWord()) return columns;
    if (columns.front() == "ASC") {
        const size_t start = statement.find_first_not_of(' ', position);
        const size_t last = statement.find_last_not_of(' ');
        const size_t lastBlank = start == std::string::npos ? std::string::npos : statement.rfind(' ', last);
        if (lastBlank != std::string::npos && lastBlank > start) {
            columns.push_back(statement.substr(start, lastBlank - start));
            columns.push_back(statement.substr(lastBlank + 1, last - lastBlank));
            return columns;
        }
    }
    while (nextWord()) {
    }
    return columns;
}

bool IsStatementRow(const TextEntry& entry) {
    // A statement marked invalid is shown whole, without operand columns.
    return entry.kind == BoolRowStatement && entry.extra == 0;
}

} // namespace

ILReplace::ILReplace(ILEditor& editor, ILReplaceHost& host, StatementCheck isValidStatement)
    : m_editor(editor), m_host(host), m_isValidStatement(std::move(isValidStatement)) {}

bool ILReplace::StatementUsesDevice(const std::string& statement, const std::string& device) {
    const std::vector<std::string> columns = StatementColumns(statement);
    for (size_t column = 1; column < columns.size(); ++column)
        if (TextUsesDevice(columns[column], device)) return true;
    return false;
}

std::string ILReplace::ReplacedStatementText(const std::string& statement, const std::string& oldDevice,
                                             const std::string& newDevice) {
    std::string text;
    for (const std::string& column : StatementColumns(statement)) {
        if (!text.empty()) text += ' ';
        text += column == oldDevice ? newDevice : column;
    }
    return text;
}

bool ILReplace::OnReplaceDialog() {
    if (!m_editor.Program() || !m_editor.EditingAllowed()) return false;
    ILGridSelection& selection = m_editor.Selection();
    const int32_t first = m_editor.FirstSelected();
    selection.DeselectAll();
    selection.Select(first);
    selection.SetRangeOrigin(-1);
    m_editor.Host().SelectionChanged();
    return true;
}

void ILReplace::OnReplace(const ReplaceRequest& request, int32_t mode) {
    // The dialog is modal over an editable program, but a request may still
    // arrive after monitoring started: a locked or monitored program stays as it is.
    if (!m_editor.Program() || !m_editor.EditingAllowed()) return;
    ReplaceRequest canonical = request;
    canonical.oldDevice = CBooleanProgram::NormalizeStatementText(request.oldDevice, ILTextKind::Operands);
    canonical.newDevice = CBooleanProgram::NormalizeStatementText(request.newDevice, ILTextKind::Operands);
    if ((mode & ~ReplaceParam::KeepComments) == 0)
        ReplaceSelected(canonical.oldDevice, canonical.newDevice, (mode & ReplaceParam::KeepComments) != 0);
    else
        ReplaceMultiple(canonical, mode);
}

bool ILReplace::SelectedRowUsesDevice(const std::string& device) const {
    const int32_t item = m_editor.FirstSelected();
    const CBooleanProgram* program = m_editor.Program();
    if (item < 0 || !program || m_editor.GetItemRowKind(item) != BoolRowStatement) return false;
    const int32_t row = m_editor.ItemToRow(item);
    if (row < 0 || row >= program->RowCount()) return false;
    const TextEntry& entry = program->Rows()[size_t(row)];
    return IsStatementRow(entry) && StatementUsesDevice(entry.text, device);
}

std::string ILReplace::BuildReplacedStatement(int32_t item, const std::string& oldDevice,
                                              const std::string& newDevice) const {
    // Built from the stored row, not from the cells: the cells show P labels
    // by their aliases, which must never be written into the program.
    const CBooleanProgram* program = m_editor.Program();
    const int32_t row = m_editor.ItemToRow(item);
    if (!program || row < 0 || row >= program->RowCount()) return {};
    return ReplacedStatementText(program->Rows()[size_t(row)].text, oldDevice, newDevice);
}

void ILReplace::SetRowStatement(int32_t item, const std::string& statement, int32_t steps) {
    CBooleanProgram* program = m_editor.Program();
    const int32_t row = m_editor.ItemToRow(item);
    if (!program || row < 0 || row >= program->RowCount()) return;
    TextEntry& entry = program->Rows()[size_t(row)];
    entry.text = statement;
    entry.stepCount = steps;
    entry.extra = 0;
}

void ILReplace::MoveComment(const std::string& oldDevice, const std::string& newDevice) const {
    CDeviceCommentStore* comments = m_editor.Host().CommentStore();
    if (!comments) return;
    const std::string comment = comments->GetComment(oldDevice);
    if (comment.empty()) return;
    comments->SetComment(newDevice, comment);
    comments->RemoveComment(oldDevice);
}

void ILReplace::ReplaceSelected(const std::string& oldDevice, const std::string& newDevice,
                                bool keepComments) {
    const int32_t item = m_editor.FirstSelected();
    if (item < 0) return;
    const int32_t step = m_editor.StepOfItem(item);
    const int32_t row = m_editor.ItemToRow(item);
    if (!SelectedRowUsesDevice(oldDevice)) {
        m_editor.ShowILErrorText(ILReplaceError::DeviceNotUsed);
        return;
    }
    if (!CBooleanProgram::HasDeviceOperand(newDevice)) {
        m_editor.ShowILErrorText(ILReplaceError::NoDevice);
        return;
    }
    const std::string statement = BuildReplacedStatement(item, oldDevice, newDevice);
    if (!m_isValidStatement(statement)) {
        m_editor.ShowILErrorText(ILReplaceError::StatementRefused);
        return;
    }
    CBooleanProgram& program = *m_editor.Program();
    const TextEntry before = program.Rows()[size_t(row)];
    // The device used only inside a composite operand leaves the statement as
    // it was: nothing is written, no comment moves off a device still in use
    // and the last real action stays the one undo takes back.
    if (statement != before.text) {
        if (keepComments) MoveComment(oldDevice, newDevice);
        SetRowStatement(item, statement, GetVorbixLib().GetStepCount(statement));
        m_editor.RecordReplace(row, oldDevice, newDevice, {ILUndo::CaptureReplacedRow(program, row, before)});
        m_editor.InsertDeviceCommentRows(row, 1);
    }
    m_editor.RefreshList(item, step);
    ILGridSelection& selection = m_editor.Selection();
    selection.Deselect(m_editor.FirstSelected());
    selection.Select(item);
    m_editor.Host().FocusList();
    m_editor.Host().ScrollItemToTop(item);
    m_editor.Host().SelectionChanged();
}

int32_t ILReplace::ReplaceInShownProgram(const std::string& oldDevice, const std::string& newDevice,
                                         bool keepComments) {
    CBooleanProgram* program = m_editor.Program();
    if (!program) return 0;
    std::vector<ILReplacedRow> replaced;
    std::vector<ILRowRewrite> rewrites;
    // A new text without a device (a K constant) is refused in every row.
    if (!oldDevice.empty() && CBooleanProgram::HasDeviceOperand(newDevice)) {
        // The undo position of a row is the number of rows before it that
        // are not device-comment rows; the rows are rewritten after the scan.
        int32_t position = 0;
        for (int32_t row = 0; row < program->RowCount(); ++row) {
            const TextEntry& entry = program->Rows()[size_t(row)];
            if (entry.kind == BoolRowDeviceComment) continue;
            const int32_t at = position++;
            if (!IsStatementRow(entry) || entry.text.find(oldDevice) == std::string::npos ||
                !StatementUsesDevice(entry.text, oldDevice))
                continue;
            const std::string statement = ReplacedStatementText(entry.text, oldDevice, newDevice);
            if (statement == entry.text || !m_isValidStatement(statement)) continue;
            if (keepComments) MoveComment(oldDevice, newDevice);
            ILReplacedRow change{at, entry, entry};
            change.after.text = statement;
            change.after.stepCount = GetVorbixLib().GetStepCount(statement);
            change.after.extra = 0;
            rewrites.push_back({row, change.after});
            replaced.push_back(std::move(change));
        }
    }
    m_editor.RewriteStatementRows(*program, rewrites);
    const int32_t changed = int32_t(replaced.size());
    // An action that changed nothing would only push the last real one out
    // of the one-deep undo.
    if (changed > 0) m_editor.RecordReplace(-1, oldDevice, newDevice, std::move(replaced));
    m_editor.RefreshList(0, 0);
    return changed;
}

void ILReplace::ReplaceMultiple(const ReplaceRequest& request, int32_t mode) {
    const bool keepComments = (mode & ReplaceParam::KeepComments) != 0;
    // A replace in all programs ends with its own report.
    if ((mode & ~ReplaceParam::KeepComments) == ReplaceParam::All) {
        ReplaceInAllPrograms(request.oldDevice, request.newDevice, keepComments);
        return;
    }
    ReplaceInShownProgram(request.oldDevice, request.newDevice, keepComments);
    Ui().MessageBox(ResourceString(kILReplaceFinishedText));
}

void ILReplace::ReplaceInAllPrograms(const std::string& oldDevice, const std::string& newDevice,
                                     bool keepComments) {
    const CBooleanProgram* shown = m_editor.Program();
    std::vector<ProgramEntry>* programs = m_host.Programs();
    const int32_t current = m_host.CurrentProgramIndex();
    CDeviceCommentStore none;
    CDeviceCommentStore* comments = m_editor.Host().CommentStore();
    LadderReplace others(comments ? *comments : none, m_isValidStatement);
    const int32_t rule = keepComments ? LadderReplace::MoveComment : LadderReplace::LeaveComment;
    // What the other programs change becomes an undo step of each of them.
    std::shared_ptr<ProgramReplaceUndo> noted;
    if (programs) noted = std::make_shared<ProgramReplaceUndo>(*programs, comments);
    others.NoteChangesIn(noted.get());
    for (size_t index = 0; programs && index < programs->size(); ++index) {
        ProgramEntry& entry = (*programs)[index];
        // An IL block shown in the frame of the current SFC program: that
        // program's ladder blocks are replaced like any other program's.
        const bool currentHoldsShown = int32_t(index) == current && entry.kind != ProgramKind::SFC;
        if (currentHoldsShown || entry.program.get() == shown) continue;
        others.ReplaceInProgram(entry, oldDevice, newDevice, rule);
    }
    others.NoteChangesIn(nullptr);
    // The shown program once, with its undo action and list rebuild.
    const int32_t changed = ReplaceInShownProgram(oldDevice, newDevice, keepComments);
    if (!programs) return;
    // The current entry: the shown program's, or the SFC program's whose IL
    // block is shown; what the replace changed in that program's ladder
    // blocks goes with the shown block's undo action.
    const void* entry = current >= 0 && size_t(current) < programs->size()
                            ? (*programs)[size_t(current)].program.get()
                            : static_cast<const void*>(shown);
    std::shared_ptr<ProgramReplaceUndo> own =
        FinishReplaceAll(*programs, m_host.PendingUndo(), entry, changed, noted);
    CBooleanProgram* program = m_editor.Program();
    if (!own || !program) return;
    auto* record = changed > 0 && !program->undoRecords.empty()
                       ? dynamic_cast<ILUndoRecord*>(program->undoRecords.back().get())
                       : nullptr;
    if (record)
        record->otherPrograms = std::move(own);
    else
        m_editor.RecordReplace(-1, oldDevice, newDevice, {}, std::move(own));
}

} // namespace qv

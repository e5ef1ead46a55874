/*
 * Takes a statement from the dialog into the program, either as a new row or over an existing one.
 * EditStatement loops over dialog and check until CheckedStatement returns a non-empty text or the
 * user cancels, and only then touches the program. The old row and a dropped output comment are
 * kept in the editor's saved fields so that the undo record can restore them. Grid, selection and
 * error flag are brought up to date last, after the rows are final.
 */
#include "editors/il/ILStatementEntry.h"

#include "core/catalogue/InstrCatalogue.h"
#include "core/il/CBooleanProgram.h"
#include "core/services/CVorbixLib.h"
#include "core/statement/StatementText.h"
#include "editors/il/ILEditor.h"
#include "editors/il/ILEditorHost.h"
#include "editors/il/ILKeyCommands.h"
#include "editors/il/ILStatementKinds.h"
#include "editors/ladder/StatementAcceptance.h"
#include "platform/ByteString.h"

namespace qv {

namespace {

std::string UpperFirstWord(const std::string& text) {
    return ToUpper(CBooleanProgram::GetFirstWord(text));
}

bool IsValid(const std::string& statement) {
    return GetVorbixLib().IsValidStatement(statement) != 0;
}

} // namespace

// ASC is recognised in either case, since the first word is upper-cased for the comparison.
std::string StatementValidationForm(const std::string& text) {
    const std::string trimmed = Trim(text);
    if (UpperFirstWord(trimmed) == "ASC") return AscStatementText(trimmed);
    return ToUpper(trimmed);
}

ILStatementEntry::ILStatementEntry(ILEditor& editor, ILKeyCommands& commands)
    : m_editor(editor), m_commands(commands) {}

// Any mode other than 0 or 1 does nothing. Cancelling the dialog leaves the program rows as they
// were.
void ILStatementEntry::EditStatement(int32_t mode, int32_t item, int32_t step,
                                     const std::string& initialText) {
    CBooleanProgram* program = m_editor.Program();
    if (!program || (mode != 0 && mode != 1)) return;
    std::string opening = initialText;
    bool reopened = false;
    std::string statement;
    int32_t row = 0;
    // A refused statement opens the dialog again with what the user
    // confirmed, until a valid one is confirmed or the dialog is cancelled.
    for (;;) {
        // Looked up again on each pass, as the dialog has run in between. Mode 1 gives up unless
        // the item still leads to a statement row, which also makes the row index valid for
        // OpeningText.
        row = m_editor.ItemToRow(item);
        if (mode == 1 &&
            (row < 0 || row >= program->RowCount() || program->Rows()[size_t(row)].kind != BoolRowStatement))
            return;
        bool setText = true;
        std::string text = reopened ? opening : OpeningText(mode, row, opening, setText);
        // OpeningText normally saves the old row, but a reopened dialog skips that call.
        if (mode == 1 && reopened) m_editor.savedRow = program->Rows()[size_t(row)];
        const std::optional<std::string> typed = m_editor.Host().RunStatementDialog(text, setText);
        if (!typed) return;
        statement = CheckedStatement(*typed);
        // An empty result means refused, with the error already shown.
        if (!statement.empty()) break;
        opening = *typed;
        reopened = true;
    }

    if (mode == 0) {
        // A row outside the program (a stale item) inserts nothing.
        const int32_t before = program->RowCount();
        if (program->InsertRow(row, ILNewRow::Statement, statement) == 0 ||
            program->RowCount() != before + 1) {
            m_editor.ShowILErrorText(kILErrorInsertRefused);
            return;
        }
        m_editor.InsertDeviceCommentRows(row, 0);
        m_editor.RecordAction(ILUndoKind::Insert, row, {program->Rows()[size_t(row)]});
    } else if (!ChangeStatement(row, statement)) {
        return;
    }
    m_editor.RefreshList(item, step);
    m_editor.SelectItemAfterEdit(item, 1);
    m_editor.RecomputeErrorFlag();
}

// In mode 0, a typed "L" opens the dialog with "L", a blank opens it with an empty text, and no
// typed character leaves setText false. In mode 1, typed text replaces the stored statement, which
// is otherwise shown with its label alias.
std::string ILStatementEntry::OpeningText(int32_t mode, int32_t row, const std::string& initialText,
                                          bool& setText) {
    setText = true;
    if (mode == 0) {
        if (initialText.empty()) {
            setText = false;
            return {};
        }
        // A typed letter starts the statement; a blank opens it empty.
        return IsAsciiAlpha(initialText.front()) ? initialText : std::string();
    }
    const TextEntry& entry = m_editor.Program()->Rows()[size_t(row)];
    m_editor.savedRow = entry;
    if (!initialText.empty()) return initialText;
    std::string shown = entry.text;
    m_editor.ShowPLabelAlias(shown);
    return shown;
}

// Aliases are resolved first so that both validity checks see the real labels. The typed form is
// checked before normalising and the normalised one after it, each with its own error code.
std::string ILStatementEntry::CheckedStatement(const std::string& typed) {
    std::string resolved = Trim(typed);
    m_editor.ResolvePLabelAliases(resolved);
    resolved = Trim(resolved);
    const std::string firstWord = UpperFirstWord(resolved);
    const std::string form = StatementValidationForm(resolved);
    if (!IsValid(form)) {
        m_editor.ShowILErrorText(kILErrorInvalidForm);
        return {};
    }
    // ASC skips normalisation and keeps the form already built, which preserves the case and width
    // of its text operand.
    const std::string statement =
        firstWord == "ASC" ? form : CBooleanProgram::NormalizeStatementText(resolved, ILTextKind::Statement);
    // A statement may start with a label, which the mnemonic lookup alone would reject.
    if (!IsValidLabel(firstWord) && FindMnemonic(firstWord) < 0) {
        m_editor.ShowILErrorText(kILErrorInvalidForm);
        return {};
    }
    if (statement.empty() || !IsValid(statement)) {
        m_editor.ShowILErrorText(kILErrorInvalidStatement);
        return {};
    }
    return statement;
}

// In insert mode a NOP row is added first and then overwritten, so the old statement moves down
// instead of being lost.
bool ILStatementEntry::ChangeStatement(int32_t row, const std::string& text) {
    CBooleanProgram& program = *m_editor.Program();
    const bool inserting = m_editor.insertMode == 1;
    if (inserting) {
        const int32_t before = program.RowCount();
        m_commands.OnInsertRow();
        // Without the new row the edit would overwrite the statement that
        // insert mode is meant to keep.
        if (program.RowCount() <= before || row >= program.RowCount() ||
            program.Rows()[size_t(row)].kind != BoolRowStatement || program.Rows()[size_t(row)].text != "NOP")
            return false;
    }
    const std::string mnemonic = UpperFirstWord(text);
    int32_t outputComment = 0;
    const int32_t next = program.FindNextTextEntry(row, outputComment);
    m_editor.removedOutputComment = outputComment == 1 && !IsOutputInstruction(mnemonic) ? 1 : 0;
    // Must be copied before DropOutputComment, which may remove that row.
    if (m_editor.removedOutputComment == 1) m_editor.savedOutputComment = program.Rows()[size_t(next)];
    m_editor.DropOutputComment(mnemonic, row);
    // The row now holds the inserted NOP, so undoing the change goes back to that NOP and not to
    // the statement EditStatement saved.
    if (inserting) m_editor.savedRow = program.Rows()[size_t(row)];
    program.SetRowStatement(row, text);
    // Recorded after the write, so the row passed is the new statement and savedRow the old one.
    m_editor.RecordAction(ILUndoKind::Change, row, {program.Rows()[size_t(row)]}, &m_editor.savedRow,
                          m_editor.removedOutputComment == 1 ? &m_editor.savedOutputComment : nullptr);
    m_editor.InsertDeviceCommentRows(row, 1);
    return true;
}

} // namespace qv

// How the editing operations of a ladder program tell the editor what they
// did: refusals with their ladder error text, and after a change the rows to
// redraw and the cursor.
#include "core/ladder/CLadderProgram.h"
#include "core/ladder/edit/LadderEditListener.h"
#include "core/services/CResTextService.h"
#include "platform/UiServices.h"

#include <algorithm>

namespace qv {

void MessageBoxLadderEditListener::OnLadderEditRefused(int32_t, const std::string& text) {
    Ui().MessageBox(text, "", MsgBox::Ok | MsgBox::IconError);
}

LadderEditScope::LadderEditScope(CLadderProgram& program) : m_program(program) {
    m_program.BeginEditOperation();
}

LadderEditScope::~LadderEditScope() {
    m_program.EndEditOperation();
}

// The program keeps only the pointer, so the listener must stay alive while it is set; null brings
// back the message box default.
void CLadderProgram::SetEditListener(LadderEditListener* listener) {
    m_editListener = listener;
}

LadderEditListener& CLadderProgram::EditListener() const {
    static MessageBoxLadderEditListener defaultListener;
    return m_editListener ? *m_editListener : defaultListener;
}

// The listener hears of the refusal at once, while the edit scope is still open. With a row, the
// code and text stay on that row; with null, only the code is kept, on the program.
void CLadderProgram::RefuseEdit(CLadderRow* row, int32_t code) {
    CResTextService* texts = CResTextService::Instance();
    std::string text = texts ? texts->FindLadErrorStr(code) : std::string();
    if (row) {
        row->errorCode = code;
        row->errorText = text;
    } else {
        messageCode = code;
    }
    // One refusal, even in a nested operation, suppresses the change report of the whole outermost
    // scope.
    m_edit.refused = true;
    EditListener().OnLadderEditRefused(code, text);
}

// True means the refusal has already been reported, so the caller just returns.
bool CLadderProgram::RefusedOnUndrawnRow(CLadderRow& row) {
    if (!IsUndrawnNetworkRow(row.rowNumber)) return false;
    RefuseEdit(&row, 31);
    return true;
}

void CLadderProgram::BeginEditOperation() {
    // The outermost scope starts with fresh tracking, dropping rows noted outside a scope; nested
    // scopes add to the same record.
    if (m_edit.depth++ == 0) m_edit = {1};
}

void CLadderProgram::EndEditOperation() {
    if (m_edit.depth == 0 || --m_edit.depth > 0) return;
    const EditTracking done = m_edit;
    // Reset before the listener is called, so an edit it starts from its callback gets its own
    // tracking.
    m_edit = {};
    if (done.refused || (done.firstRow < 0 && !done.relayout)) return;
    LadderEditReport report;
    report.firstRow = done.firstRow;
    report.lastRow = done.lastRow;
    report.relayout = done.relayout;
    report.cursorRow = cursorRow;
    report.cursorColumn = cursorColumn;
    report.cursorRowKind = cursorRowKind;
    EditListener().OnLadderEdited(report);
}

// Keeps one span, not a list: noting 2 to 3 and then 7 reports rows 2 to 7.
void CLadderProgram::NoteRowsChanged(int32_t first, int32_t last) {
    if (first < 0 || last < first) return;
    for (int32_t r = first; r <= last && size_t(r) < rows.size(); ++r)
        rows[size_t(r)]->Touch();
    if (m_edit.firstRow < 0) {
        m_edit.firstRow = first;
        m_edit.lastRow = last;
        return;
    }
    m_edit.firstRow = std::min(m_edit.firstRow, first);
    m_edit.lastRow = std::max(m_edit.lastRow, last);
}

void CLadderProgram::NoteRowInserted(int32_t row) {
    // Rows noted earlier at or below the new row have moved down: a span of 4 to 6 becomes 4 to 7
    // when row 5 is inserted.
    if (m_edit.firstRow >= row) ++m_edit.firstRow;
    if (m_edit.lastRow >= row) ++m_edit.lastRow;
    NoteRowsChanged(row, row);
    m_edit.relayout = true;
}

void CLadderProgram::NoteRowRemoved(int32_t row) {
    if (m_edit.lastRow > row) --m_edit.lastRow;
    if (m_edit.firstRow > row) --m_edit.firstRow;
    if (m_edit.lastRow < m_edit.firstRow) m_edit.firstRow = m_edit.lastRow = -1;
    // The rows from the gap on move up.
    const int32_t from = std::min(row, rowCount - 1);
    NoteRowsChanged(from, from);
    m_edit.relayout = true;
}

void CLadderProgram::NoteRelayout() {
    m_edit.relayout = true;
}

// Asks for no new layout; a caller that changes a row's width also calls NoteRelayout.
void CLadderProgram::CommitRowEdit(int32_t row, int32_t added, int32_t removed, int32_t changed,
                                   int32_t connector, int32_t cleared) {
    SetEditFlags(added, removed, changed, connector, cleared);
    UpdateNetworkAfterEdit(row, RowEdit::CellsOrLinks);
    UpdateRowGroups(row);
    NoteRowsChanged(row, row);
}

} // namespace qv

namespace qv {

// continuedBefore must be read before the element is written, since writing it can overwrite the
// connector that ContinuesNetwork looks for.
void CLadderProgram::CommitElementEdit(int32_t row, bool continuedBefore) {
    const CLadderRow* target = GetRow(row);
    if (!continuedBefore || !target || target->ContinuesNetwork()) {
        CommitRowEdit(row, 0, 0, 1, 0, 0);
        return;
    }
    // The element took the place of the start connector: the row no longer
    // continues the network above it.
    SetEditFlags(0, 0, 0, 0, 1);
    UpdateNetworkAfterEdit(row, RowEdit::CellsOrLinks);
    UpdateRowGroupsForConnector(row);
    NoteRowsChanged(row, row);
}

} // namespace qv

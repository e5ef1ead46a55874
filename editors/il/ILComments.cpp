/*
 * Runs the comment commands on two parallel lists, the program's rows and the grid's items, and
 * keeps them in step. A command finds the row behind the selected item, asks for a text in a host
 * dialog, changes the row and then has a painter draw the item; the order matters because painters
 * read their text back from the row. Larger changes rebuild the list through the editor instead.
 * Hiding comments drops items but keeps the rows, so code that counts items has to consult
 * commentsShown. Output and line comment edits leave the old row in the editor's savedRow for the
 * undo record.
 */
#include "editors/il/ILComments.h"

#include "core/il/CBooleanProgram.h"
#include "document/CDeviceCommentStore.h"
#include "editors/il/ILCommentWrap.h"
#include "editors/il/ILCommentsHost.h"
#include "editors/il/ILEditor.h"
#include "editors/il/ILEditorHost.h"
#include "editors/il/ILStatementKinds.h"
#include "platform/ByteString.h"

#include <algorithm>
#include <optional>

namespace qv {
namespace {

// IL error texts of the comment commands.
constexpr int32_t kErrorItemDoesNotFit = 0;
constexpr int32_t kErrorNotAnOutput = 1;

// A value row of the monitor display (column 1 holds "(" + device).
bool IsValueItem(const ILGridItem& cells) {
    return TrimLeft(cells[1].text).starts_with('(');
}

// The range test lets callers pass the row just past the last one, as happens when a statement
// ends the program.
bool IsDeviceCommentRowOf(const CBooleanProgram& program, int32_t row, const std::string& device) {
    return row >= 0 && row < program.RowCount() && program.Rows()[size_t(row)].kind == BoolRowDeviceComment &&
           DeviceOfCommentRow(program.Rows()[size_t(row)].text) == device;
}

// Gives the number of grid items a row takes while comments are shown. Hidden comment rows take
// none, which the callers account for themselves.
int32_t DisplayLines(const TextEntry& row) {
    return row.kind == BoolRowBlockComment ? int32_t(WrapLineComment(row.text).size()) : 1;
}

} // namespace

// For " ;D10=speed" the trimmed text loses its first character and is cut at "=", giving "D10".
// The empty test comes first because substr(1) on an empty view would throw.
std::string DeviceOfCommentRow(std::string_view text) {
    const std::string trimmed = Trim(text);
    if (trimmed.empty()) return {};
    const std::string_view rest = std::string_view(trimmed).substr(1);
    return std::string(rest.substr(0, rest.find('=')));
}

std::string BreakLineComment(std::string_view text) {
    std::string broken;
    // Two bytes of "\r\n" for 70 bytes of text come to size / 35, so 140 bytes reserve 144. Breaks
    // already in the text are counted in its size.
    broken.reserve(text.size() + text.size() / 35);
    // Breaking a text that is already broken gives the same text again, since an existing "\r\n"
    // starts a new line and sets the column count back to zero.
    const std::vector<std::string> lines = WrapLineComment(text);
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) broken += "\r\n";
        broken += lines[i];
    }
    return broken;
}

ILComments::ILComments(ILEditor& editor, ILCommentsHost& host) : m_editor(editor), m_host(host) {}

// --- Showing and hiding ------------------------------------------------------

void ILComments::OnToggleComments() {
    CBooleanProgram* program = m_editor.Program();
    if (!program || m_editor.ProgramEditable() == 0) return;
    if (program->commentsShown != 0)
        HideComments();
    else
        ShowComments();
}

CommandState ILComments::OnUpdateToggleComments() const {
    const CBooleanProgram* program = m_editor.Program();
    return CommandState{m_editor.ProgramEditable() != 0, true, program && program->commentsShown != 0};
}

// When the program is not editable the toggle does nothing, and the host is then given the
// unchanged state.
void ILComments::OnShowAllComments() {
    OnToggleComments();
    if (const CBooleanProgram* program = m_editor.Program()) m_host.ShowAllComments(program->commentsShown);
}

CommandState ILComments::OnUpdateShowAllComments() const {
    return OnUpdateToggleComments();
}

// Commands call this before they read the selection, because showing comments moves items down and
// an item number taken earlier would point at another row.
void ILComments::EnsureCommentsShown() {
    const CBooleanProgram* program = m_editor.Program();
    if (program && program->commentsShown == 0) OnToggleComments();
}

// Walks items and rows side by side, copies the items that stay and carries the selection over to
// their new positions. The program's rows are not changed, so ShowComments can bring the comments
// back.
void ILComments::HideComments() {
    CBooleanProgram& program = *m_editor.Program();
    ILEditorHost& host = m_editor.Host();
    host.SetRedraw(false);
    // The items are matched to the rows in one pass, so a comment line that
    // happens to begin with ";", "<" or "*" is still known by its row.
    const std::vector<TextEntry>& rows = program.Rows();
    const std::vector<ILGridItem>& items = m_editor.Grid().Items();
    std::vector<ILGridItem> kept;
    kept.reserve(items.size());
    // Maps an old item to its place among the kept ones; -1 marks an item that goes, and a
    // selection on it is dropped.
    std::vector<int32_t> newIndex(items.size(), -1);
    // Value items exist only while values are shown; otherwise a statement
    // shown whole (an invalid one) could pass for one.
    const bool valueRows = m_editor.ValueRowsShown();
    // r is the next row to be matched. It moves on its own because a value item may have no row,
    // while a line comment has several items for one row.
    size_t r = 0;
    for (size_t i = 0; i < items.size(); ++i) {
        const ILGridItem& cells = items[i];
        if (valueRows && IsValueItem(cells)) {
            // A value item carrying a device comment stands for that row.
            if (cells[3].text.starts_with(';')) ++r;
            newIndex[i] = int32_t(kept.size());
            kept.push_back(cells);
            // The value item stays, but its column 3 is cleared because that is where the device
            // comment was shown.
            kept.back()[3] = ILGridCell{};
            continue;
        }
        if (r >= rows.size()) { // the end item
            newIndex[i] = int32_t(kept.size());
            kept.push_back(cells);
            continue;
        }
        const TextEntry& row = rows[r++];
        if (row.kind == BoolRowBlockComment) {
            // Skips the comment's remaining items; the loop's own ++i takes the last step. A
            // comment of three lines adds 2 here and 1 there.
            i += size_t(DisplayLines(row) - 1);
            continue;
        }
        if (row.kind == BoolRowDeviceComment || row.kind == BoolRowOutputComment) continue;
        newIndex[i] = int32_t(kept.size());
        kept.push_back(cells);
    }
    std::vector<int32_t> selected;
    // The selection still holds old item numbers at this point, so it is translated through
    // newIndex before the items are replaced.
    for (int32_t item : m_editor.Selection().Selected())
        if (item < int32_t(newIndex.size()) && newIndex[size_t(item)] >= 0)
            selected.push_back(newIndex[size_t(item)]);
    m_editor.Grid().ReplaceItems(std::move(kept));
    // The flag has to change together with the items: StatementItems decides by it whether comment
    // rows take up lines.
    program.commentsShown = 0;
    host.GridChanged(0);
    host.SetRedraw(true);
    SelectItems(selected);
}

void ILComments::ShowComments() {
    CBooleanProgram& program = *m_editor.Program();
    // The selected statements stay selected: remember them by their place
    // among the statements, which showing comments does not change.
    const std::vector<int32_t> before = StatementItems();
    std::vector<int32_t> ordinals;
    for (int32_t item : m_editor.Selection().Selected()) {
        // StatementItems returns ascending items, which the binary search needs. A selected value
        // item is not in the list and is dropped. With statements at items 0, 1 and 2, item 1
        // becomes ordinal 1; if a comment then appears below the first statement, that ordinal
        // leads to item 2.
        const auto found = std::lower_bound(before.begin(), before.end(), item);
        if (found != before.end() && *found == item) ordinals.push_back(int32_t(found - before.begin()));
    }
    program.commentsShown = 1;
    program.RebuildRows();
    // A rebuild lays out the comment rows (and, while values are shown, lets
    // the value display share its rows with the device comments as it does
    // after every rebuild).
    m_editor.Selection().DeselectAll();
    m_editor.RefreshList(0, 0);
    const std::vector<int32_t> after = StatementItems();
    std::vector<int32_t> selected;
    for (int32_t ordinal : ordinals)
        if (ordinal < int32_t(after.size())) selected.push_back(after[size_t(ordinal)]);
    SelectItems(selected);
}

// Works in two steps: it counts the display line of each statement from the rows, then looks for
// those lines in the grid, passing over value items. The result is shorter when the grid has too
// few items, so callers check an ordinal against its size.
std::vector<int32_t> ILComments::StatementItems() const {
    const CBooleanProgram& program = *m_editor.Program();
    // The display line of each statement row, then of the end item.
    std::vector<int32_t> lines;
    int32_t line = 0;
    for (const TextEntry& row : program.Rows()) {
        if (row.kind == BoolRowStatement) {
            lines.push_back(line++);
        } else if (program.commentsShown != 0) {
            line += DisplayLines(row);
        }
    }
    lines.push_back(line);
    // Display line k is the k-th item that is not a value row.
    std::vector<int32_t> items;
    items.reserve(lines.size());
    const bool valueRows = m_editor.ValueRowsShown();
    const ILGridModel& grid = m_editor.Grid();
    int32_t shownLine = 0;
    for (int32_t i = 0; i < grid.ItemCount() && items.size() < lines.size(); ++i) {
        if (valueRows && grid.IsValueRow(i)) continue;
        // items.size() is also the index of the next line wanted. Both sequences ascend, so one
        // pass finds them all.
        if (lines[items.size()] == shownLine) items.push_back(i);
        ++shownLine;
    }
    return items;
}

// Replaces the whole selection. An empty list just clears it, and then nothing is scrolled because
// FirstSelected returns -1.
void ILComments::SelectItems(const std::vector<int32_t>& items) {
    ILGridSelection& selection = m_editor.Selection();
    selection.DeselectAll();
    for (int32_t item : items)
        selection.Select(item);
    m_editor.StoreSelectedRow();
    const int32_t first = m_editor.FirstSelected();
    if (first >= 0) m_editor.Host().ScrollItemToTop(first);
    m_editor.Host().SelectionChanged();
}

// --- Device comments -------------------------------------------------------------

void ILComments::OnDeviceComment() {
    if (!m_editor.Program() || !m_editor.EditingAllowed()) return;
    EnsureCommentsShown();
    const int32_t item = m_editor.FirstSelected();
    if (item < 0) return;
    const int32_t kind = m_editor.GetItemRowKind(item);
    if (kind == BoolRowStatement)
        EditDeviceCommentsOfStatement(m_editor.ItemToRow(item));
    else if (kind == BoolRowDeviceComment)
        EditDeviceCommentOfItem(m_editor.ItemToRow(item));
    else
        m_editor.ShowILErrorText(kErrorItemDoesNotFit);
}

// Opens one dialog after another, one for each device of the statement. Cancel or an empty text
// skips to the next device without ending the series, so a comment can't be removed here; that is
// done from the comment's own item.
void ILComments::EditDeviceCommentsOfStatement(int32_t row) {
    CDeviceCommentStore* store = m_editor.Host().CommentStore();
    if (!store) return;
    const std::vector<std::string> devices = m_editor.Program()->GetRowDevices(row);
    for (const std::string& device : devices) {
        if (device.starts_with('I')) continue; // interrupt labels have no comment
        const std::string current = store->GetComment(device);
        const std::optional<std::string> text =
            m_editor.Host().RunDeviceCommentDialog(CBooleanProgram::BuildCommentDisplay(device), current);
        if (!text || text->empty()) continue;
        store->SetComment(device, *text);
        m_editor.Host().MarkProjectModified();
        // A first comment needs new rows below the statements that use the device, while a changed
        // one already has rows that just take the new text.
        if (current.empty())
            AddDeviceCommentRows(device, *text);
        else
            UpdateDeviceCommentRows(device, *text);
    }
}

void ILComments::EditDeviceCommentOfItem(int32_t row) {
    CDeviceCommentStore* store = m_editor.Host().CommentStore();
    if (!store) return;
    // The device name is read from the row's text, so the row has to keep the form
    // DeviceOfCommentRow can take apart.
    const std::string device = DeviceOfCommentRow(m_editor.Program()->Rows()[size_t(row)].text);
    const std::optional<std::string> text = m_editor.Host().RunDeviceCommentDialog(
        CBooleanProgram::BuildCommentDisplay(device), store->GetComment(device));
    if (!text) return;
    // An empty text removes the comment, and with it the device's rows.
    store->SetComment(device, *text);
    m_editor.Host().MarkProjectModified();
    UpdateDeviceCommentRows(device, *text);
}

// Walks the rows with a matching item position and, below each statement, steps through its
// devices in order to find where the new row belongs. Existing rows of other devices are passed
// over, so the comment rows follow the order of the statement's devices.
void ILComments::AddDeviceCommentRows(const std::string& device, const std::string& comment) {
    CBooleanProgram* program = m_editor.Program();
    if (!program) return;
    ILEditorHost& host = m_editor.Host();
    host.SetRedraw(false);
    const std::string text = CBooleanProgram::MakeDeviceCommentText(device, comment);
    // With comments hidden only the rows change; the grid shows none of them.
    const bool shown = program->commentsShown != 0;
    int32_t lastInserted = -1;
    int32_t item = 0;
    for (int32_t row = 0; row < program->RowCount();) {
        const TextEntry& entry = program->Rows()[size_t(row)];
        if (entry.kind != BoolRowStatement) {
            item += shown ? DisplayLines(entry) : 0;
            ++row;
            continue;
        }
        const std::vector<std::string> devices = program->GetRowDevices(row);
        // p and q are the row and the item where the next device's comment would stand. Take a
        // statement at row 4 that uses X0 and X1, and a new comment for X1: if X0 has its comment
        // at row 5, the new row goes in at 6, otherwise at 5.
        int32_t p = row + 1;
        int32_t q = item + 1;
        for (const std::string& used : devices) {
            if (used == device) {
                if (IsDeviceCommentRowOf(*program, p, device)) {
                    // A row already there (a special device's note): it
                    // takes the comment instead of getting a twin.
                    program->Rows()[size_t(p)].text = text;
                    if (shown) ShowDeviceCommentItem(q, 1);
                } else {
                    // The row goes in before the item is painted, since ShowDeviceCommentItem
                    // looks up its text through the row list.
                    program->InsertRow(p, ILNewRow::DeviceComment, text);
                    if (shown) ShowDeviceCommentItem(q, 2);
                    lastInserted = q;
                }
                ++p;
                ++q;
            } else if (IsDeviceCommentRowOf(*program, p, used)) {
                ++p;
                ++q;
            }
        }
        // With comments hidden a statement takes one item however many comment rows follow it, so
        // the steps q made over them are undone.
        if (!shown) q = item + 1;
        // Continues behind the comment rows just handled, so a row inserted here is not visited
        // again.
        row = p;
        item = q;
    }
    host.GridChanged(0);
    host.SetRedraw(true);
    if (shown && lastInserted >= 0) m_editor.SelectItemAfterEdit(lastInserted, 1);
}

// Goes through all rows, since several statements can use the same device. The rebuild at the end
// covers deleted and changed rows alike, so no single item is painted here.
void ILComments::UpdateDeviceCommentRows(const std::string& device, const std::string& comment) {
    CBooleanProgram* program = m_editor.Program();
    if (!program) return;
    const std::string text = CBooleanProgram::MakeDeviceCommentText(device, comment);
    for (int32_t row = 0; row < program->RowCount();) {
        if (!IsDeviceCommentRowOf(*program, row, device)) {
            ++row;
        } else if (comment.empty()) {
            program->DeleteRows(row, row); // the next row moves up to 'row'
        } else {
            program->Rows()[size_t(row)].text = text;
            ++row;
        }
    }
    m_editor.RefreshList(0, 0);
}

// --- Output comments ---------------------------------------------------------------

void ILComments::OnOutputComment() {
    CBooleanProgram* program = m_editor.Program();
    if (!program || !m_editor.EditingAllowed()) return;
    EnsureCommentsShown();
    const int32_t item = m_editor.FirstSelected();
    if (item < 0) return;
    const int32_t kind = m_editor.GetItemRowKind(item);
    const int32_t row = m_editor.ItemToRow(item);
    if (kind == BoolRowOutputComment) {
        EditOutputCommentRecorded(row);
        return;
    }
    if (kind != BoolRowStatement) {
        m_editor.ShowILErrorText(kErrorItemDoesNotFit);
        return;
    }
    // The first word of the trimmed statement decides; an output comment is accepted only below an
    // output instruction.
    if (!IsOutputInstruction(CBooleanProgram::GetFirstWord(Trim(program->Rows()[size_t(row)].text)))) {
        m_editor.ShowILErrorText(kErrorNotAnOutput);
        return;
    }
    int32_t outputComment = 0;
    // next is the row of the existing output comment when outputComment is 1, and otherwise the
    // place where a new one goes in.
    const int32_t next = program->FindNextTextEntry(row, outputComment);
    if (outputComment == 1) {
        EditOutputCommentRecorded(next);
    } else if (NewOutputComment(next)) {
        // The record is made after the insertion so that it holds the row as stored, with its
        // normalized text.
        m_editor.RecordAction(ILUndoKind::Insert, next, {program->Rows()[size_t(next)]});
    }
}

// A cancelled dialog or a row of another kind makes EditOutputComment return false, and then no
// undo step is recorded.
void ILComments::EditOutputCommentRecorded(int32_t row) {
    if (!EditOutputComment(row)) return;
    const TextEntry before = m_editor.savedRow;
    m_editor.RecordAction(ILUndoKind::Change, row, {m_editor.Program()->Rows()[size_t(row)]}, &before);
}

bool ILComments::NewOutputComment(int32_t row) {
    CBooleanProgram* program = m_editor.Program();
    // A row equal to RowCount() is allowed here because it appends. EditOutputComment refuses it,
    // since it needs a row that exists.
    if (!program || row < 0 || row > program->RowCount()) return false;
    const std::optional<std::string> text = m_editor.Host().RunOutputCommentDialog({});
    if (!text) return false;
    program->InsertRow(row, ILNewRow::OutputComment,
                       CBooleanProgram::NormalizeStatementText(*text, ILTextKind::OutputComment));
    ShowOutputCommentItem(m_editor.RowToItem(row), 1);
    return true;
}

bool ILComments::EditOutputComment(int32_t row) {
    CBooleanProgram* program = m_editor.Program();
    if (!program || row < 0 || row >= program->RowCount()) return false;
    TextEntry& entry = program->Rows()[size_t(row)];
    if (entry.kind != BoolRowOutputComment) return false; // never a statement turned into a comment
    // Saved before the text is overwritten, as the undo record needs the old row. Cancel leaves
    // savedRow replaced too, so it is meaningful only after a true result.
    m_editor.savedRow = entry;
    const std::optional<std::string> text =
        m_editor.Host().RunOutputCommentDialog(entry.text.empty() ? std::string() : entry.text.substr(1));
    if (!text) return false;
    entry.text = CBooleanProgram::NormalizeStatementText(*text, ILTextKind::OutputComment);
    m_editor.Host().MarkProjectModified();
    ShowOutputCommentItem(m_editor.RowToItem(row), 0);
    return true;
}

// --- Line comments -------------------------------------------------------------------

void ILComments::OnLineComment() {
    CBooleanProgram* program = m_editor.Program();
    if (!program || !m_editor.EditingAllowed()) return;
    EnsureCommentsShown();
    int32_t item = m_editor.FirstSelected();
    if (item < 0) return;
    // Device and output comments belong to the statement above them.
    for (int32_t kind = m_editor.GetItemRowKind(item);
         item > 0 && (kind == BoolRowDeviceComment || kind == BoolRowOutputComment);
         kind = m_editor.GetItemRowKind(item))
        --item;
    // Both tests are needed: the walk upwards may stop at a line comment, and a statement in the
    // middle of a network can't take a line comment above it.
    if (m_editor.GetItemRowKind(item) != BoolRowStatement || !IsNetworkStart(item)) {
        m_editor.ShowILErrorText(kErrorItemDoesNotFit);
        return;
    }
    const std::optional<std::string> text = m_editor.Host().RunLineCommentDialog({});
    if (!text) return;
    const int32_t row = m_editor.ItemToRow(item);
    // The new row takes the statement's place and pushes it down by one, so the comment's first
    // item is the one the statement had. That is why the painter below gets the same item.
    program->InsertRow(
        row, ILNewRow::BlockComment,
        BreakLineComment(CBooleanProgram::NormalizeStatementText(*text, ILTextKind::BlockComment)));
    m_editor.RecordAction(ILUndoKind::Insert, row, {program->Rows()[size_t(row)]});
    ShowLineCommentItems(item, 1);
}

// Builds the network list anew before searching it, so the answer fits the rows as they are now.
bool ILComments::IsNetworkStart(int32_t item) {
    CBooleanProgram* program = m_editor.Program();
    if (!program) return false;
    const int32_t row = m_editor.ItemToRow(item);
    if (row < 0 || row >= program->RowCount()) return false; // the end item
    program->BuildNetworkList();
    return std::any_of(program->networkList.begin(), program->networkList.end(),
                       [row](const RowRange& network) { return network.firstRow == row; });
}

// --- Editing a comment item -------------------------------------------------------------

void ILComments::EditTextRow(int32_t kind, int32_t item) {
    if (!m_editor.Program()) return;
    switch (kind) {
    case BoolRowDeviceComment:
        OnDeviceComment();
        break;
    case BoolRowOutputComment:
        EditOutputComment(m_editor.ItemToRow(item));
        break;
    case BoolRowBlockComment:
        EditLineComment(item);
        break;
    default:
        break;
    }
}

void ILComments::EditLineComment(int32_t item) {
    CBooleanProgram& program = *m_editor.Program();
    const int32_t row = m_editor.ItemToRow(item);
    if (row < 0 || row >= program.RowCount() || program.Rows()[size_t(row)].kind != BoolRowBlockComment)
        return;
    // The painter later takes the number of old display lines from this copy, so it has to be made
    // before the row gets its new text.
    m_editor.savedRow = program.Rows()[size_t(row)];
    const std::string& old = m_editor.savedRow.text;
    const std::optional<std::string> text =
        m_editor.Host().RunLineCommentDialog(old.empty() ? old : old.substr(1));
    if (!text) return;
    if (text->empty()) {
        // An emptied comment goes as a deleted row, with that command's undo.
        m_editor.Selection().DeselectAll();
        m_editor.Selection().Select(item);
        m_editor.StoreSelectedRow();
        // The delete command works on the selection, which is why the comment's item was made the
        // sole selected one. The row still holds its old text here, so that is what gets deleted.
        m_host.DeleteSelectedRows();
        return;
    }
    program.Rows()[size_t(row)].text =
        CBooleanProgram::NormalizeStatementText(*text, ILTextKind::BlockComment);
    const TextEntry before = m_editor.savedRow;
    m_editor.RecordAction(ILUndoKind::Change, row, {program.Rows()[size_t(row)]}, &before);
    // 'item' may be any display line of the comment, but the painter has to begin at the first. If
    // the comment starts at item 5 and its third line was opened, 'item' is 7 and painting starts
    // at 5.
    ShowLineCommentItems(m_editor.RowToItem(row), 0);
}

// --- Item painters ---------------------------------------------------------------------------

std::string ILComments::RowText(int32_t item) const {
    const CBooleanProgram* program = m_editor.Program();
    const int32_t row = m_editor.ItemToRow(item);
    if (!program || row < 0 || row >= program->RowCount()) return {};
    return program->Rows()[size_t(row)].text;
}

// The row must already hold the new text. Unlike the other two painters it leaves the selection
// alone, because AddDeviceCommentRows calls it many times and selects once at the end.
void ILComments::ShowDeviceCommentItem(int32_t item, int32_t mode) {
    ILGridModel& grid = m_editor.Grid();
    if (mode == 2) grid.InsertItem(item);
    if (mode == 1 || mode == 2) grid.SetCell(item, 2, RowText(item), kILCommentColour);
    m_editor.Host().GridChanged(std::max(item, 0));
}

void ILComments::ShowOutputCommentItem(int32_t item, int32_t mode) {
    ILGridModel& grid = m_editor.Grid();
    if (mode == 1) grid.InsertItem(item);
    if (mode == 0 || mode == 1) grid.SetCell(item, 1, RowText(item), kILCommentColour);
    if (mode == 2) grid.DeleteItem(item);
    // The lower limit of 0 covers a negative item, which RowToItem returns when there is no
    // program.
    m_editor.Host().GridChanged(std::max(item, 0));
    m_editor.SelectItemAfterEdit(item, mode);
}

void ILComments::ShowLineCommentItems(int32_t item, int32_t mode) {
    ILGridModel& grid = m_editor.Grid();
    if (mode == 0) {
        // The old display lines go: as many as the comment had before the edit.
        const int32_t old =
            m_editor.savedRow.kind == BoolRowBlockComment ? DisplayLines(m_editor.savedRow) : 1;
        // The same index is deleted again and again because the items below move up. Three old
        // lines at item 5 mean three deletions at 5.
        for (int32_t i = 0; i < old; ++i)
            grid.DeleteItem(item);
    }
    if (mode == 0 || mode == 1) {
        // The new text may wrap into more or fewer lines than before, so the items are inserted
        // afresh instead of being overwritten.
        const std::vector<std::string> lines = WrapLineComment(RowText(item));
        for (size_t i = 0; i < lines.size(); ++i) {
            grid.InsertItem(item + int32_t(i));
            grid.SetCell(item + int32_t(i), 0, lines[i], kILCommentColour);
        }
    }
    if (mode == 2) grid.DeleteItem(item);
    m_editor.Host().GridChanged(std::max(item, 0));
    m_editor.SelectItemAfterEdit(item, mode);
}

} // namespace qv

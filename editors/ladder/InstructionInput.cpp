/*
 * Turns what the user types or edits at a ladder cell into a placed element. Run builds the
 * starting text and picture, shows the entry dialog and hands the confirmed statement to Place,
 * which switches on its class. The two share the program cursor: EditedElementText may move it to
 * the head of the element, and Place reads its column from there, so the text must be built before
 * the placement. Place can call itself once a folded network has been joined, and its return value
 * decides whether Run marks the project modified and takes an undo snapshot.
 */
#include "editors/ladder/InstructionInput.h"

#include "core/ladder/CLadderProgram.h"
#include "core/ladder/edit/LadderCellEditing.h"
#include "core/ladder/edit/LadderEditListener.h"
#include "document/PLabelAlias.h"
#include "editors/ladder/LadderEditorHost.h"
#include "editors/ladder/LadderRowRelayout.h"
#include "platform/ByteString.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace qv {

namespace {

constexpr std::array<std::string_view, 13> kNoInputStatements{
    "SRET", "IRET", "EI", "DI", "FEND", "FOR", "NEXT", "STL", "RET", "MCR", "SMCR", "JCR", "END"};

// Tools 5 to 8 place contacts in parallel.
bool IsParallelTool(int32_t tool) {
    return tool >= 5 && tool <= 8;
}

// A missing cell gives false, the same answer as an occupied one. Callers that want to pass over
// columns beyond the row's end must test for null first.
bool IsEmptyOrLine(const CLadderCell* cell) {
    return cell && (cell->kind == CellEmpty || cell->kind == CellHorizontalLine);
}

// Whether the statement, placed in insert mode at the column, opens a column
// for itself: a contact or inverter on a cell that is neither empty nor a
// line, a comparison contact over such a cell.
bool OpensColumnInInsertMode(const CLadderRow& row, int32_t column, int32_t statementClass,
                             const std::vector<std::string>& tokens) {
    switch (statementClass) {
    case int32_t(CellOpenContact):
    case int32_t(CellClosedContact):
    case int32_t(CellRisingContact):
    case int32_t(CellFallingContact):
    case int32_t(CellInverter):
        return !IsEmptyOrLine(row.GetCellAt(column));
    case int32_t(CellCompareHead): {
        // One cell for the head plus the widths of the two words after the mnemonic. With words of
        // one and two cells at column 4, the count is 4 and columns 4 to 7 are examined. Place
        // repeats this sum for comparison contacts, so both must change together.
        const int32_t cells = 1 + LadderWordCellWidth(tokens.size() > 1 ? tokens[1] : "") +
                              LadderWordCellWidth(tokens.size() > 2 ? tokens[2] : "");
        for (int32_t c = column; c < column + cells; ++c) {
            const CLadderCell* cell = row.GetCellAt(c);
            // Columns beyond the end of the row do not count as occupied here, unlike in the
            // single-cell case above.
            if (cell && !IsEmptyOrLine(cell)) return true;
        }
        return false;
    }
    default:
        return false;
    }
}

// A network of the row holds a connector in column 0: nothing may go in
// front of it.
bool NetworkStartsWithConnector(const CLadderProgram& p, int32_t rowNumber) {
    // Both bounds start at the row itself, so that row is still examined if the lookup leaves them
    // unchanged. The loop then clamps them to existing rows.
    int32_t first = rowNumber, last = rowNumber;
    p.FindNetworkStartRow(0, first, last);
    for (int32_t r = std::max(0, first); r <= last && r < p.rowCount; ++r) {
        const CLadderRow& row = *p.rows[size_t(r)];
        const CLadderCell* cell = row.IsNormal() ? row.GetCellAt(0) : nullptr;
        if (cell && cell->kind == CellConnector) return true;
    }
    return false;
}

// The tokens as one statement line.
std::string StatementText(const std::vector<std::string>& tokens) {
    std::string text;
    for (const std::string& token : tokens)
        text += (text.empty() ? "" : " ") + token;
    return text;
}

} // namespace

int32_t PictureIndexOfCellKind(LadderCellKind kind) {
    switch (kind) {
    case CellOpenContact:
        return EntryPicture::OpenContact;
    case CellClosedContact:
        return EntryPicture::ClosedContact;
    case CellRisingContact:
        return EntryPicture::RisingContact;
    case CellFallingContact:
        return EntryPicture::FallingContact;
    case CellCoil:
        return EntryPicture::Coil;
    case CellInvertedCoil:
        return EntryPicture::InvertedCoil;
    default:
        return EntryPicture::Instruction;
    }
}

// The whole text must match, so the alias of P1 does not touch "P10". The search stops at the
// first hit, and an alias that itself looks like a label is not replaced a second time.
void ApplyLabelAlias(std::string& text, const std::vector<PLabelAlias>& aliases) {
    for (const PLabelAlias& alias : aliases) {
        if (text == Format("P%d", alias.label)) {
            text = alias.alias;
            return;
        }
    }
}

bool IsNoInputStatement(const std::string& statement) {
    return std::find(kNoInputStatements.begin(), kNoInputStatements.end(), statement) !=
           kNoInputStatements.end();
}

std::string EditedElementText(CLadderProgram& p, const CLadderRow& row, const CLadderCell& cell, bool byMouse,
                              const std::vector<PLabelAlias>& aliases) {
    if (IsCompareCellKind(cell.kind)) {
        // The cursor is moved for good, not restored after a cancel: when the dialog is confirmed,
        // the new statement has to start at the head and not in the middle of the old one. The
        // walk stops at column 0 even if no head was met.
        while (p.cursorColumn > 0) {
            const CLadderCell* at = row.GetCellAt(p.cursorColumn);
            if (!at || at->kind == CellCompareHead) break;
            --p.cursorColumn;
        }
        std::string text = "LD";
        for (int32_t c = p.cursorColumn; const CLadderCell* at = row.GetCellAt(c); ++c) {
            // A head text of two or more characters starting with D marks the form whose D goes in
            // front of the mnemonic. "D=" with operands D0 and D2 becomes "DLD= D0 D2", while a
            // plain "=" becomes "LD= D0 D2".
            if (at->kind == CellCompareHead && at->text.size() >= 2 && at->text[0] == 'D')
                text = "D" + text + at->text.substr(1) + " ";
            else if (!at->text.empty())
                text += at->text + " ";
            // An operand can cover several end cells, so only the one flagged as last ends the
            // walk. A row that runs out of cells ends it too.
            if (at->kind == CellCompareEnd && at->isLast) break;
        }
        return Trim(text);
    }
    if (IsBoxCellKind(cell.kind)) {
        while (p.cursorColumn > 0) {
            const CLadderCell* at = row.GetCellAt(p.cursorColumn);
            if (!at || at->kind == CellBoxHead) break;
            --p.cursorColumn;
        }
        std::string text;
        bool math = false;
        for (int32_t c = p.cursorColumn; const CLadderCell* at = row.GetCellAt(c); ++c) {
            if (!at->text.empty()) {
                // The head shows its short text in every case. The cells after it show fullText
                // only when the head's mnemonic is of the math family and fullText is filled; this
                // is why math is set from the head before the operands are reached.
                std::string word =
                    at->kind == CellBoxHead || !math || at->fullText.empty() ? at->text : at->fullText;
                if (at->kind == CellBoxHead) math = IsMathFamilyMnemonic(at->text);
                // The alias is looked up word by word because the lookup compares complete texts;
                // the joined statement would not match. For a box this happens whatever byMouse
                // says.
                ApplyLabelAlias(word, aliases);
                text += word + " ";
            }
            if (at->kind == CellBoxEnd && at->isLast) break;
        }
        return Trim(text);
    }
    std::string text = Trim(cell.text);
    if (byMouse) ApplyLabelAlias(text, aliases);
    return text;
}

int32_t InstructionInput::Run(CLadderRow& row, CLadderCell* cell, int32_t pictureIndex,
                              const InputOpening& opening) {
    CLadderProgram* program = m_host.Program();
    if (!program) return 0;
    CLadderProgram& p = *program;
    // The row of a network the ladder cannot draw takes no element: its
    // statements are not in its cells. Refused before anything is typed.
    if (p.IsUndrawnNetworkRow(row.rowNumber)) {
        m_host.ShowLadderError(31);
        return 0;
    }

    EntryDialogRequest request;
    // A typed key replaces the old text and forces the instruction picture, whatever pictureIndex
    // was passed. "Enter" and the mouse go on to the branches below, which start from the existing
    // element.
    if (opening.typedEntry && opening.typedText != "Enter") {
        if (opening.typedText.empty() || opening.typedText[0] != ' ') request.text = opening.typedText;
        request.pictureIndex = EntryPicture::Instruction;
    } else if (cell) {
        request.text = EditedElementText(p, row, *cell, !opening.typedEntry, m_host.LabelAliases());
        request.pictureIndex = pictureIndex ? pictureIndex : PictureIndexOfCellKind(cell->kind);
    } else {
        request.pictureIndex = pictureIndex;
    }
    // In the label column only a label can be placed, so there is no picture to choose.
    request.pictureListEnabled = p.cursorColumn == -1 ? 0 : 1;

    // This value stands for a cancelled dialog: the view is still scrolled to the cursor and
    // redrawn, since building the text may have moved it, and 0 is returned.
    int32_t result = -1;
    if (std::optional<EntryDialogResult> entered = m_host.RunEntryDialog(request)) {
        result = Place(row, *entered, opening.insertMode);
        if (result == 0) return 0;
        // Only a placed statement changes the project; a cancelled or
        // refused entry leaves it as it was.
        m_host.MarkProjectModified();
        m_host.UpdateScrollSizes();
        m_host.TakeUndoSnapshot();
    }
    m_host.EnsureCursorVisible();
    m_host.Redraw();
    return result == 1 ? 1 : 0;
}

int32_t InstructionInput::Place(CLadderRow& row, const EntryDialogResult& entered, int32_t insertMode) {
    CLadderProgram& p = *row.ownerProgram;
    const int32_t statementClass = entered.statementClass;
    const LadderCellKind kind = static_cast<LadderCellKind>(statementClass);
    const DeviceCommentSource* comments = m_host.DeviceComments();

    // A statement wider than the program widens every normal row first.
    if (statementClass >= 0) {
        const int32_t required = p.GetElementCellCount(entered.tokens, entered.operandCount, kind);
        if (required > p.maxColumns) {
            // Both widths are set together, before any column is tested. With 10 columns and an
            // element of 12 cells they become 12, and the output column looked up further down is
            // then column 11 instead of 9.
            p.maxColumns = p.pendingColumns = required;
            p.PadRowsToColumns(required);
        }
    }

    int32_t column = p.cursorColumn;
    // Column -1 and the label class must occur together. A contact in column -1 and a label in
    // column 3 are both refused here, while class -1 in column 3 passes and is refused in the
    // switch.
    if ((column == -1) != (statementClass == int32_t(CellLabel))) {
        m_host.ShowLadderError(33);
        return 0;
    }
    if (row.cells.empty()) return 0;

    // In insert mode a column opened in a folded network goes in where every
    // row it must reach lines up: the network is joined, the statement
    // placed in the joined network and the network folded again (refused or
    // not, the fold follows).
    if (insertMode && OpensColumnInInsertMode(row, column, statementClass, entered.tokens) &&
        !(column == 0 && NetworkStartsWithConnector(p, row.rowNumber)) && p.CanWidenPiece(row.rowNumber)) {
        int32_t joinedRow = row.rowNumber;
        int32_t joinedColumn = column;
        if (JoinFoldedNetwork(p, joinedRow, joinedColumn)) {
            // The nested call reads its column from the program cursor, so the cursor has to
            // follow the element into the joined network first. The row is fetched by its new
            // number for the same reason.
            p.cursorRow = joinedRow;
            p.cursorColumn = joinedColumn;
            p.cursorRowKind = RowNormal;
            const int32_t result = Place(*p.GetRow(joinedRow), entered, insertMode);
            const CLadderRow* joined = p.GetRow(joinedRow);
            // After a successful placement the nested call has already done this width check at
            // its own end. Only a refused one leaves the joined network to be folded again here.
            if (result != 1 && joined && joined->IsNormal() && joined->CellCount() - 1 > p.maxColumns)
                m_host.RelayoutRow(joinedRow, 0);
            return result;
        }
    }

    // In insert mode an element in column 0 would push a connector out of
    // the first column.
    auto connectorBlocks = [&]() {
        // The same condition keeps such a network out of the joining step above, so it reaches
        // this refusal without having been joined.
        if (!insertMode || column != 0 || !NetworkStartsWithConnector(p, row.rowNumber)) return false;
        m_host.ShowLadderError(31);
        return true;
    };
    // In insert mode a contact on an element opens a column for itself.
    auto openColumn = [&]() {
        // The result tells the contact insertion whether a column was opened for it: 0 in
        // overwrite mode, on an empty cell or line, or when the network could not be widened.
        if (!insertMode || IsEmptyOrLine(row.GetCellAt(column))) return 0;
        m_host.ClearSelection();
        if (!p.WidenPiece(row.rowNumber, column)) return 0;
        // The new column can lie elsewhere than the one asked for. The captured column is updated,
        // so callers must run this before they pass column on; a negative answer keeps the old
        // one.
        const int32_t inserted = p.InsertedColumnOfRow(row.rowNumber);
        if (inserted >= 0) column = inserted;
        return 1;
    };

    // The output classes may redirect this to a newly inserted row. The width check at the end
    // works on the row that really received the element.
    CLadderRow* target = &row;
    int32_t outputFlag = 0;
    switch (statementClass) {
    case -1:
        m_host.ShowLadderError(37);
        return -1;
    case int32_t(CellLabel):
        row.InsertLabel(entered.resultOperand, column, comments);
        return 1;
    case int32_t(CellOpenContact):
    case int32_t(CellClosedContact):
    case int32_t(CellRisingContact):
    case int32_t(CellFallingContact): {
        const int32_t parallel = IsParallelTool(m_host.CurrentTool()) ? 1 : 0;
        if (connectorBlocks()) return 0;
        const int32_t inserted = openColumn();
        int32_t placed = 0;
        if (kind == CellOpenContact)
            placed = row.InsertOpenContact(entered.tokens, entered.resultOperand, column, parallel, comments,
                                           inserted);
        else if (kind == CellClosedContact)
            placed = row.InsertClosedContact(entered.tokens, entered.resultOperand, column, parallel,
                                             comments, inserted);
        else if (kind == CellRisingContact)
            placed = row.InsertRisingContact(entered.tokens, entered.resultOperand, column, parallel,
                                             comments, inserted);
        else
            placed = row.InsertFallingContact(entered.tokens, entered.resultOperand, column, parallel,
                                              comments, inserted);
        if (!placed) return 0;
        break;
    }
    case int32_t(CellInverter):
        if (connectorBlocks()) return 0;
        openColumn();
        row.InsertInverter(column);
        break;
    case int32_t(CellCompareHead): {
        if (connectorBlocks()) return 0;
        if (insertMode) {
            const int32_t cells = 1 +
                                  LadderWordCellWidth(entered.tokens.size() > 1 ? entered.tokens[1] : "") +
                                  LadderWordCellWidth(entered.tokens.size() > 2 ? entered.tokens[2] : "");
            // Each occupied cell in the range gets its own widening, so the contact finds room for
            // its full width. For three cells from column 4 with an element in column 5, a column
            // opened at 5 pushes it to 6, and the next pass pushes it to 7, out of the range.
            for (int32_t c = column; c < column + cells; ++c) {
                const CLadderCell* cell = row.GetCellAt(c);
                if (!cell || IsEmptyOrLine(cell)) continue;
                p.WidenPiece(row.rowNumber, c);
                m_host.UpdateScrollSizes();
            }
        }
        // Clamping before the cast keeps the link within the three values 0 to 2; a 5 is taken as
        // 2.
        row.InsertCompareContact(entered.tokens,
                                 static_cast<CompareForm>(std::clamp(entered.compareLink, 0, 2)), column,
                                 comments);
        break;
    }
    case int32_t(CellCoil):
    case int32_t(CellInvertedCoil):
    case int32_t(CellBoxHead):
    case int32_t(CellSingleInstruction): {
        if (kind == CellBoxHead && column == -1) {
            m_host.ShowLadderError(31);
            return 0;
        }
        outputFlag = 1;
        // Columns count from 0, so with 11 columns this is column 10. A missing cell and a plain
        // line both count as taken. The last row of the program is exempt, so no row is added
        // below it.
        const CLadderCell* lastUsed = row.GetCellAt(p.maxColumns - 1);
        if (insertMode && row.rowNumber != p.rowCount - 1 && (!lastUsed || lastUsed->kind != CellEmpty)) {
            // The row's output column is taken: the element goes into a new
            // row below, linked from the column left of the clicked one.
            const std::vector<int32_t> links = row.Links();
            p.InsertRow(row.rowNumber + 1);
            CLadderRow* added = p.GetRow(row.rowNumber + 1);
            if (!added) return 0;
            LadderEditScope scope(p);
            p.NoteRowInserted(added->rowNumber);
            // Column 0 has no column to its left to branch from.
            if (column != 0 && !IsNoInputStatement(StatementText(entered.tokens))) row.LinkDown(column - 1);
            // Repeating the links on the new row carries them through to the row that used to be
            // directly below; without this those branches would end at the new row.
            for (size_t i = 0; i < links.size() && i < added->cells.size(); ++i)
                if (links[i]) added->cells[i]->verticalLink = 1;
            p.CommitRowEdit(added->rowNumber, 1, 0, 0, 0, 0);
            target = added;
        }
        if (kind == CellCoil)
            target->InsertCoil(entered.tokens, column, comments);
        else if (kind == CellInvertedCoil)
            target->InsertInvertedCoil(entered.tokens, column, comments);
        else if (kind == CellBoxHead)
            target->InsertInstructionBox(entered.tokens, entered.operandCount, column, comments);
        else
            target->InsertSingleCellInstruction(entered.resultOperand, column);
        break;
    }
    case int32_t(CellEnd):
        // Like a label, this returns at once and skips the width check after the switch.
        row.InsertEndInstruction(entered.resultOperand, column);
        return 1;
    default:
        // NOP and the classes no mnemonic uses place nothing.
        return -1;
    }

    // The cell count includes the label column, hence the minus one. With 11 columns a row of 12
    // cells fits exactly, and one of 13 is laid out again.
    if (target->CellCount() - 1 > p.maxColumns) m_host.RelayoutRow(target->rowNumber, outputFlag);
    return 1;
}

} // namespace qv

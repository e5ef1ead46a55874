/*
 * Turns mouse presses, keys and tool choices into cursor moves, a drag selection and element
 * placements on the chart. A move by the user runs in a fixed order: commit the ladder block under
 * the cursor, clear the highlight while the old cell is still stored, change the cell, take the
 * element found there, then tell the host. The tool flags follow from the cursor cell and gate the
 * tools. The cursor and the selection point at elements the chart owns, so highlights and
 * selection marks are cleared only on elements the chart still holds.
 */
#include "editors/sfc/SfcChartEditor.h"

#include "compile/CBooleanToLadder.h"
#include "core/il/CBooleanProgram.h"
#include "core/ladder/CLadderProgram.h"
#include "core/sfc/CSFCChart.h"
#include "core/sfc/CSFCElement.h"
#include "core/sfc/CSFCProgram.h"
#include "core/sfc/CSFCRow.h"
#include "editors/sfc/SfcChartViewHost.h"

#include <algorithm>
#include <cstring>

namespace qv {

// The flags are grouped by what QueryPlacement allows together, so their order differs from the
// tool codes: Transition is code 2 but flag 4, Jump is code 3 but flag 2. Indexing toolFlags with
// a raw tool code would enable the wrong tool.
int32_t SfcToolFlagIndex(int32_t toolCode) {
    switch (toolCode) {
    case SfcTool::InitialStep:
        return 0;
    case SfcTool::Step:
        return 1;
    case SfcTool::Jump:
        return 2;
    case SfcTool::End:
        return 3;
    case SfcTool::Transition:
        return 4;
    case SfcTool::SelectionDivergence:
        return 5;
    case SfcTool::SelectionConvergence:
        return 6;
    case SfcTool::ParallelDivergence:
        return 7;
    case SfcTool::ParallelConvergence:
        return 8;
    default:
        return -1;
    }
}

SfcChartEditor::SfcChartEditor(SfcChartViewHost& host) : m_host(host) {}

// The clipboard holds copies this editor owns; the selection and the cursor element belong to the
// chart and are not deleted here.
SfcChartEditor::~SfcChartEditor() {
    ClearClipboard();
}

// Drops the old pointers without writing through them. The cursor row and column stay as they were
// until Reinitialise reads them from the new chart.
void SfcChartEditor::SetProgram(CSFCProgram* program) {
    m_program = program;
    selection.clear();
    cursorElement = nullptr;
    cursorHasElement = 0;
}

CSFCChart* SfcChartEditor::Chart() const {
    return m_program ? m_program->GetChart() : nullptr;
}

bool SfcChartEditor::Editable() const {
    return Chart() && m_host.ProgramVisible() && !m_host.IsMonitoring() && !m_host.IsSimulating();
}

// The selection is emptied directly instead of through ClearSelection, because its entries may
// point into a chart that has been replaced. The cell must be read before TakeCursorElement, which
// writes the editor's cell back into the chart.
void SfcChartEditor::Reinitialise() {
    CSFCChart* chart = Chart();
    selection.clear();
    dragging = 0;
    if (!chart) return;
    cursorRow = chart->cursorRow;
    cursorColumn = chart->cursorColumn;
    TakeCursorElement();
    UpdateToolFlags();
    NotifyFrame();
}

// Second half of a cursor change: looks up the element at the stored cell, highlights it and
// records the cell in the chart, where Reinitialise finds it again. An empty cell leaves
// cursorElement null and cursorHasElement 0.
void SfcChartEditor::TakeCursorElement() {
    CSFCChart* chart = Chart();
    cursorElement = chart ? chart->GetElement(cursorRow, cursorColumn) : nullptr;
    cursorHasElement = cursorElement ? 1 : 0;
    if (cursorElement) cursorElement->SetHighlight(1);
    if (chart) {
        chart->cursorRow = cursorRow;
        chart->cursorColumn = cursorColumn;
    }
}

// First half of a cursor change. It finds the element by the stored cell, so it must run before
// cursorRow or cursorColumn changes; otherwise the old element would stay highlighted.
void SfcChartEditor::ClearCursorHighlight() {
    // The element may have been deleted since it became the cursor element.
    if (CSFCChart* chart = Chart())
        if (CSFCElement* element = chart->GetElement(cursorRow, cursorColumn)) element->SetHighlight(0);
    cursorElement = nullptr;
    cursorHasElement = 0;
}

// Applies no commit and no range limit, and leaves the repaint to the caller. The editing commands
// use it after the chart has changed under the cursor.
void SfcChartEditor::SetCursorCell(int32_t row, int32_t column) {
    ClearCursorHighlight();
    cursorRow = row;
    cursorColumn = column;
    TakeCursorElement();
    scrollRequest = 1;
    NotifyFrame();
}

// The commit comes before the range check, so an arrow at the edge still compiles the block: Left
// in column 1 asks for column 0, commits, and then leaves the cursor where it is.
void SfcChartEditor::MoveCursor(int32_t row, int32_t column) {
    if (!CommitCursorBlock()) {
        m_host.ActivateBlockPane();
        m_host.ShowSfcError(SfcViewError::BlockDoesNotCompile);
        return;
    }
    if (row < 1 || row > kSfcCursorRowLimit || column < 1 || column > kSfcCursorColumnLimit) return;
    MoveCursorTo(row, column);
}

void SfcChartEditor::MoveCursorTo(int32_t row, int32_t column) {
    ClearCursorHighlight();
    cursorRow = row;
    cursorColumn = column;
    TakeCursorElement();
    UpdateToolFlags();
    NotifyFrame();
    m_host.Repaint();
}

// Returns 1 at once when there is nothing to commit: an empty cell, an element without a ladder
// block, or a kind outside the four listed. Otherwise the block is compiled and its statements are
// converted back to ladder by the chart's converter; a failure in either step, or no converter,
// returns 0 and sets the element's question mark.
int32_t SfcChartEditor::CommitCursorBlock() {
    const int32_t kind = cursorElement ? cursorElement->GetType() : -1;
    CLadderProgram* block = cursorElement ? cursorElement->GetLadderBlock() : nullptr;
    if (!block || (kind != SfcKind::InitialStep && kind != SfcKind::Step && kind != SfcKind::Transition &&
                   kind != SfcKind::LadderBlockNode)) {
        m_host.ResetLadderTool();
        return 1;
    }
    m_host.DeselectLadderPane();
    const std::array<int32_t, 4> flags = block->commentDisplayFlags;
    const int32_t columns = block->maxColumns;
    // Widens the block for the compile so that the used columns fit with one to spare: with
    // maxColumns 10 and 12 columns used it becomes 13, with 4 used it stays 10. Both branches
    // below put the old width back.
    block->maxColumns = std::max(columns, block->GetMaxUsedColumns() + 1);
    int32_t committed = 0;
    if (block->Compile()) {
        std::vector<TextEntry>& steps = block->m_steps;
        // The test on the last statement keeps a block that already ends in TRAN from getting a
        // second one. An empty statement list stays empty.
        if (kind == SfcKind::Transition && !steps.empty() && steps.back().text != "TRAN")
            steps.push_back({1, TextEntryKind::Statement, "TRAN", 0});
        CSFCChart* chart = Chart();
        if (CBooleanToLadder* builder = chart ? chart->GetConverter() : nullptr) {
            // The converter belongs to the chart and works directly on this block's statement
            // list. Its pointers are reset after Convert so that it keeps no reference to a block
            // that may later be deleted.
            builder->statements = &block->m_steps;
            builder->program = block;
            committed = builder->Convert();
            builder->statements = nullptr;
            builder->program = nullptr;
        }
        // The width is restored before the layout, so the networks are laid out for the block's
        // own width and not for the widened one.
        block->maxColumns = columns;
        block->LayoutNetworks();
        block->RebuildRowGroups();
    } else {
        block->maxColumns = columns;
    }
    cursorElement->questionMark = committed ? 0 : 1;
    block->commentDisplayFlags[0] = flags[0];
    block->commentDisplayFlags[1] = flags[1];
    block->commentDisplayFlags[2] = flags[2];
    if (committed) m_host.ResetLadderTool();
    return committed;
}

// Sends the host the pane that fits the cursor element: ladder for steps, transitions and ladder
// nodes, IL for IL nodes, none for an empty cell or another kind. The kind and number are filled
// in for the ladder pane.
void SfcChartEditor::NotifyFrame() {
    SFCBlockNotice notice;
    int32_t pane = SfcBlockPane::None;
    if (cursorElement) {
        const int32_t kind = cursorElement->GetType();
        if (kind == SfcKind::InitialStep || kind == SfcKind::Step || kind == SfcKind::Transition ||
            kind == SfcKind::LadderBlockNode) {
            pane = SfcBlockPane::Ladder;
            notice.kind = kind;
            const std::string& number = cursorElement->GetText();
            // Copies at most one byte less than the array holds, so a long number is cut short and
            // the last byte is left untouched for the terminator.
            std::memcpy(notice.number, number.data(), std::min(number.size(), sizeof notice.number - 1));
        } else if (kind == SfcKind::ILBlockNode) {
            pane = SfcBlockPane::IL;
        }
    }
    m_host.ShowBlock(pane, notice);
    if (m_host.IsMonitoring()) m_host.RefreshMonitor();
}

void SfcChartEditor::UpdateToolFlags() {
    toolFlags.fill(0);
    CSFCChart* chart = Chart();
    if (!chart) return;
    // The placement answer picks one group: 0 the initial step, 1 step, jump and end, 2 the
    // transition and the four branch tools. With any other answer the flags stay 0.
    switch (chart->QueryPlacement(cursorRow, cursorColumn)) {
    case 0:
        toolFlags[0] = 1;
        break;
    case 1:
        toolFlags[1] = toolFlags[2] = toolFlags[3] = 1;
        break;
    case 2:
        toolFlags[4] = toolFlags[5] = toolFlags[6] = toolFlags[7] = toolFlags[8] = 1;
        break;
    default:
        break;
    }
}

bool SfcChartEditor::ToolEnabled(int32_t toolCode) const {
    if (!Editable()) return false;
    // The vertical line has no flag of its own. It is enabled wherever the initial step is not the
    // one on offer, even where the other flags are all 0.
    if (toolCode == SfcTool::VerticalLine) return toolFlags[0] == 0;
    const int32_t index = SfcToolFlagIndex(toolCode);
    return index >= 0 && toolFlags[size_t(index)] == 1;
}

// ---- Mouse ------------------------------------------------------------------------

void SfcChartEditor::LeftPress(const SfcChartLayout& layout, Point point) {
    if (!Chart() || !m_host.ProgramVisible()) return;
    if (!CommitCursorBlock()) {
        m_host.ActivateBlockPane();
        m_host.ShowSfcError(SfcViewError::BlockDoesNotCompile);
        return;
    }
    m_host.ShowOverwriteMode();
    // Releasing the button leaves dragging set, so a finished selection survives until this next
    // press, which removes it.
    if (dragging) {
        dragging = 0;
        if (!selection.empty()) ClearSelection();
    }
    buttonDown = 1;
    int32_t row = -1, column = -1;
    if (layout.HitCell(point, row, column)) {
        mouseRow = row;
        mouseColumn = column;
        ClearCursorHighlight();
        cursorRow = row;
        cursorColumn = column;
        TakeCursorElement();
        // The pressed cell becomes both corners of a possible drag; MouseMove compares later cells
        // with this anchor.
        anchorRow = endRow = row;
        anchorColumn = endColumn = column;
    } else {
        mouseRow = mouseColumn = -1;
    }
    UpdateToolFlags();
    NotifyFrame();
    m_host.Repaint();
}

// The first move into another cell merely starts the drag; the selection is built from the next
// move on. After a press at row 2, column 1, entering column 2 sets dragging, and one more move
// there selects columns 1 and 2.
void SfcChartEditor::MouseMove(const SfcChartLayout& layout, Point point) {
    if (!buttonDown) return;
    int32_t row = 0, column = 0;
    if (!layout.HitCell(point, row, column)) return;
    if (dragging) {
        endRow = row;
        endColumn = column;
        BuildSelection();
        m_host.Repaint();
    } else if (row != anchorRow || column != anchorColumn) {
        dragging = 1;
    }
}

bool SfcChartEditor::RightPress(const SfcChartLayout& layout, Point point, Point windowPoint) {
    if (!Chart()) return false;
    if (!CommitCursorBlock()) {
        m_host.ActivateBlockPane();
        m_host.ShowSfcError(SfcViewError::BlockDoesNotCompile);
        return false;
    }
    // The margins are tested in window coordinates and the cell in chart pixels, which is why both
    // points are passed in. A point past the margins that hits no cell still returns true, with
    // the mouse cell at -1.
    if (windowPoint.x <= layout.leftMargin || windowPoint.y <= layout.topMargin) return false;
    int32_t row = -1, column = -1;
    if (!layout.HitCell(point, row, column)) row = column = -1;
    mouseRow = row;
    mouseColumn = column;
    // The menu's commands act on the cursor cell: the cursor comes to the
    // clicked cell first, so that its frame shows where they act.
    if (row >= 1 && (row != cursorRow || column != cursorColumn)) MoveCursorTo(row, column);
    return true;
}

void SfcChartEditor::DoubleClick() {
    if (!Editable()) return;
    // The dialog's OK takes the undo snapshot: a cancelled dialog is no step.
    m_host.OpenElementDialog(-1);
}

// Rebuilds the rectangle from its corners on every drag move, so elements that fall outside a
// shrinking drag lose their mark. Empty cells get an entry with a null element. Cells go in row by
// row from the upper left: corners (5,3) and (4,2) give (4,2), (4,3), (5,2), (5,3), and Paste
// relies on that first entry as its origin.
void SfcChartEditor::BuildSelection() {
    ClearSelection();
    CSFCChart* chart = Chart();
    if (!chart) return;
    for (int32_t row = std::min(anchorRow, endRow); row <= std::max(anchorRow, endRow); ++row)
        for (int32_t column = std::min(anchorColumn, endColumn); column <= std::max(anchorColumn, endColumn);
             ++column) {
            CSFCElement* element = chart->GetElement(row, column);
            if (element) element->selected = 1;
            selection.push_back({row, column, element});
        }
}

void SfcChartEditor::ClearSelection() {
    DropStaleSelection();
    for (const SFCSelectionEntry& entry : selection)
        if (entry.element) entry.element->selected = 0;
    selection.clear();
}

// Compares pointers without reading through them, so an element that has been deleted does no harm
// here. The entry itself stays, as an empty cell.
void SfcChartEditor::DropStaleSelection() {
    // An entry's element is still the chart's when the cell holds it.
    CSFCChart* chart = Chart();
    for (SFCSelectionEntry& entry : selection)
        if (entry.element && (!chart || chart->GetElement(entry.row, entry.column) != entry.element))
            entry.element = nullptr;
}

// ---- Tools and keys ----------------------------------------------------------------

void SfcChartEditor::RunTool(int32_t toolCode) {
    if (!Editable() || !ToolEnabled(toolCode)) return;
    // The four branch tools have consecutive codes, 5 to 8, and need no number or comment, so they
    // are placed at once. The snapshot must precede the change and is discarded when the chart
    // refuses.
    if (toolCode >= SfcTool::SelectionDivergence && toolCode <= SfcTool::ParallelConvergence) {
        m_host.TakeSnapshot();
        if (InsertElement(toolCode, "", ""))
            m_host.MarkModified();
        else
            m_host.DiscardSnapshot();
        m_host.EnsureCellVisible();
        return;
    }
    // The dialog's OK takes the undo snapshot: a cancelled dialog is no step.
    m_host.OpenElementDialog(toolCode);
}

// Result 4 means placed; results 0 to 3 are refusals shown as errors 2 to 5. The cursor element is
// taken again in either case, since its highlight was cleared and a placement may have put a new
// element in the cell.
int32_t SfcChartEditor::InsertElement(int32_t toolCode, const std::string& number,
                                      const std::string& comment) {
    CSFCChart* chart = Chart();
    if (!chart) return 0;
    ClearCursorHighlight();
    const int32_t result = chart->PlaceElement(toolCode, number, comment, cursorRow, cursorColumn);
    int32_t placed = 0;
    if (result >= 0 && result <= 3) {
        m_host.ShowSfcError(result + 2);
    } else if (result == 4) {
        placed = 1;
    }
    TakeCursorElement();
    if (placed) m_host.Repaint();
    NotifyFrame();
    return placed;
}

int32_t SfcChartEditor::ApplyElementDialog(int32_t kind, const std::string& number, const std::string& name) {
    m_host.TakeSnapshot();
    if (!InsertElement(kind, number, name)) {
        // A refused entry changed nothing: no undo step.
        m_host.DiscardSnapshot();
        return 0;
    }
    // InsertElement has just taken the cursor element again, so this is the element now in the
    // cell, and its block starts with the editor's comment setting.
    if (cursorElement) {
        if (CLadderProgram* ladder = cursorElement->GetLadderBlock())
            ladder->commentDisplayFlags.fill(showComments);
        else if (CBooleanProgram* il = cursorElement->GetILBlock())
            il->commentsShown = showComments;
    }
    m_host.MarkModified();
    return 1;
}

void SfcChartEditor::Key(SfcKey key) {
    if (!Chart() || !m_host.ProgramVisible()) return;
    // The arrows move the cursor while monitoring and simulating too.
    const bool refused = !Editable();
    switch (key) {
    case SfcKey::Left:
        MoveCursor(cursorRow, cursorColumn - 1);
        break;
    case SfcKey::Up:
        MoveCursor(cursorRow - 1, cursorColumn);
        break;
    case SfcKey::Right:
        MoveCursor(cursorRow, cursorColumn + 1);
        break;
    case SfcKey::Down:
        MoveCursor(cursorRow + 1, cursorColumn);
        break;
    case SfcKey::F5:
    case SfcKey::F6:
        // RunTool would refuse by itself, but the cursor step below would still happen, so a chart
        // that may not be edited leaves here.
        if (refused) break;
        if (key == SfcKey::F6) {
            RunTool(SfcTool::VerticalLine);
        } else {
            // The three tools lie in different placement groups, so at most one of them is enabled
            // at a cell.
            for (const int32_t tool : {SfcTool::InitialStep, SfcTool::Step, SfcTool::Transition})
                if (ToolEnabled(tool)) {
                    RunTool(tool);
                    break;
                }
        }
        if (cursorRow < kSfcMaxRows) MoveCursor(cursorRow + 1, cursorColumn);
        break;
    case SfcKey::F7:
        RunTool(SfcTool::SelectionDivergence);
        break;
    case SfcKey::F8:
        RunTool(SfcTool::SelectionConvergence);
        break;
    case SfcKey::F9:
        RunTool(SfcTool::ParallelDivergence);
        break;
    case SfcKey::F10:
        RunTool(SfcTool::ParallelConvergence);
        break;
    case SfcKey::Delete:
        // The two delete methods below do not test Editable themselves, so the test has to be made
        // here.
        if (refused) break;
        m_host.TakeSnapshot();
        DropStaleSelection();
        if (!selection.empty())
            DeleteSelection();
        else
            DeleteCursorElement();
        break;
    }
}

} // namespace qv

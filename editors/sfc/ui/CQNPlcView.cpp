/*
 * Shows the active SFC program's chart in a scrolling widget and passes mouse, keys and commands
 * to the chart editor m_editor, which calls back here for snapshots, messages, dialogs and the
 * block pane. Program and chart are looked up through the host's document at each use. Painting,
 * scrolling and hit testing share m_layout, so it is computed anew when zoom, comment mode or
 * chart changes. A scroll to the cursor is requested through m_editor.scrollRequest and carried
 * out by the next Repaint or paint, once the view has been drawn. Undo and redo restore the chart
 * and then run OnInitialUpdate again.
 */
#include "editors/sfc/ui/CQNPlcView.h"

#include "core/program/ViewKind.h"
#include "core/services/CResTextService.h"
#include "core/sfc/CSFCChart.h"
#include "core/sfc/CSFCElement.h"
#include "core/sfc/CSFCProgram.h"
#include "core/sfc/CSFCRow.h"
#include "document/ProjectDocument.h"
#include "editors/ladder/LadderOnlineHooks.h"
#include "editors/sfc/SfcElementDialogRules.h"
#include "editors/sfc/SfcZoom.h"
#include "editors/sfc/ui/CSFCElementDlg.h"
#include "platform/UiServices.h"
#include "platform/UiThreadCheck.h"
#include "platform/qt/CMemDC.h"
#include "platform/qt/QtResourceTexts.h"
#include "platform/qt/QtText.h"
#include "platform/qt/ResourceMenu.h"

#include <QCursor>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>

namespace qv {

namespace {

// Message box caption of the chart's errors.
constexpr int32_t kSfcErrorCaption = 61633;
// The chart's context menu and the items whose state it sets apart.
constexpr int32_t kSfcPopupMenu = 134;
// Compared in ShowPopupMenu with the ids of the resource menu's items, so they have to stay equal
// to the ids there.
constexpr uint32_t kSfcPopupPaste = 32849;
constexpr uint32_t kSfcPopupToggleComments = 33038;
// Where a jump to an error puts its cell: just inside the chart's margins.
constexpr int32_t kSfcGotoLeftInset = 30;
// Both insets are pixels added after the zoom is applied, so the distance is the same at every
// zoom.
constexpr int32_t kSfcGotoTopInset = 16;
// Shown instead of the chart while the program is locked by its password.
constexpr int32_t kSfcLockedText = 62861;
// Status pane 5: the overwrite mode.
constexpr int32_t kSfcOverwriteText = 62768;
constexpr int32_t kSfcOverwritePane = 5;

} // namespace

// The order in the body matters: the fonts are set for the current zoom before OnInitialUpdate
// lays out the chart and asks for a repaint.
CQNPlcView::CQNPlcView(EditorHost& host, QWidget* parent)
    : QAbstractScrollArea(parent), m_host(host), m_editor(*this),
      m_printJob(host.Printing(), m_painter, PrintSource()) {
    setFocusPolicy(Qt::StrongFocus);
    // With both bars permanently shown, a change of their ranges cannot alter the viewport's size,
    // from which UpdateScrollBars computes those ranges.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Qt then does not erase the background before a paint, which avoids flicker but obliges
    // paintEvent to fill the whole exposed area.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    m_painter.live = this;
    m_painter.ApplyZoomFonts();
    BuildCommands();
    OnInitialUpdate();
}

// The router holds a plain pointer to m_commands, which would dangle after the view is gone. It is
// reset only while it still points here, so that a view that has taken over the level keeps its
// commands.
CQNPlcView::~CQNPlcView() {
    CommandRouter& router = m_host.Router();
    if (router.Target(CommandLevel::View) == &m_commands) router.SetTarget(CommandLevel::View, nullptr);
}

int32_t CQNPlcView::Kind() const {
    return ViewKind::SFC;
}

// Null without a project, without an active SFC program, or when the active object is of another
// type; callers have to check.
CSFCProgram* CQNPlcView::GetSFCProgram() const {
    ProjectDocument* doc = m_host.GetProjectDoc();
    return doc ? dynamic_cast<CSFCProgram*>(doc->activeSfc) : nullptr;
}

CSFCChart* CQNPlcView::GetChart() const {
    CSFCProgram* program = GetSFCProgram();
    return program ? program->GetChart() : nullptr;
}

// Called for a new view and again after every undo and redo, so it must cope with a program that
// is already shown.
void CQNPlcView::OnInitialUpdate() {
    CSFCProgram* program = GetSFCProgram();
    // Only a change of program starts a new history. After an undo the program is the same object,
    // and clearing here would lose the remaining steps.
    if (program != m_editor.Program()) {
        m_history.Clear();
        // Edits made in the program while no view showed it are its first
        // undo steps (and a change of notation taken back, its redo).
        ProjectDocument* doc = m_host.GetProjectDoc();
        if (program && doc) {
            // The undo steps go in before the redo is offered: each of them is made after a
            // snapshot, and a snapshot ends the redo chain.
            m_history.StartWithSteps(*program, doc->pendingUndo.Take(program));
            for (std::shared_ptr<ProgramUndoStep>& step : doc->pendingUndo.Take(program, true))
                m_history.OfferRedo(*program, std::move(step));
        }
    }
    m_editor.SetProgram(program);
    if (CSFCChart* chart = GetChart()) {
        m_layout = ApplySfcChartLayout(*chart, m_gridColumns, m_gridRows);
        m_editor.Reinitialise();
    }
    // The comment mode belongs to the view but the cell height to the chart, so a chart just shown
    // is given the height of the current mode here.
    ShowComments(m_editor.showComments);
    UpdateScrollBars();
    viewport()->update();
}

void CQNPlcView::Refresh() {
    // The zoom may have changed in the frame's zoom box.
    m_painter.ApplyZoomFonts();
    UpdateScrollBars();
    // Has to be set before Repaint, which scrolls only when a request is pending.
    m_editor.scrollRequest = 1;
    Repaint();
}

void CQNPlcView::DeselectAll() {
    m_editor.ClearSelection();
    viewport()->update();
}

// ---- Drawing -------------------------------------------------------------------------

void CQNPlcView::Render(DrawContext& dc, const Rect& exposed, const Rect& client) {
    CSFCChart* chart = GetChart();
    SfcChartPaint paint;
    paint.gridColumns = m_gridColumns;
    paint.gridRows = m_gridRows;
    paint.exposed = exposed;
    paint.client = client;
    paint.selection = &m_editor.selection;
    paint.cursorRow = m_editor.cursorRow;
    paint.cursorColumn = m_editor.cursorColumn;
    paint.cursorHasElement = m_editor.cursorHasElement != 0;
    // A missing chart and a locked program are both drawn as an empty chart, but only the locked
    // one gets the text. m_layout then describes the empty chart as well.
    if (!chart || !m_host.ProgramEditable()) {
        paint.locked = true;
        paint.lockedText = chart ? ToCodePage(ResourceText(kSfcLockedText)) : std::string();
        CSFCChart empty;
        m_layout = DrawSfcChart(dc, empty, m_painter, paint);
        return;
    }
    m_layout = DrawSfcChart(dc, *chart, m_painter, paint);
}

void CQNPlcView::paintEvent(QPaintEvent* event) {
    QV_ASSERT_UI_THREAD();
    // Set before ScrollToCursor, which leaves its request pending until this flag is true. The
    // scroll in turn comes before the origin is read, so that this same paint shows the new
    // position.
    m_drawn = true;
    ScrollToCursor();
    QPainter painter(viewport());
    const QPoint origin(horizontalScrollBar()->value(), verticalScrollBar()->value());
    CMemDC memDc(painter, event->rect(), origin, &m_keptTexts);
    // The visible part in chart pixels: scrolled to 300 with a viewport 800 wide, it reaches from
    // 300 to 1100.
    const Rect client{origin.x(), origin.y(), origin.x() + viewport()->width(),
                      origin.y() + viewport()->height()};
    Render(memDc.Dc(), memDc.ClipBox(), client);
}

// Computes the layout anew, then the bars from it. Without a chart the default cell size is used,
// so that the bars still have sensible ranges.
void CQNPlcView::UpdateScrollBars() {
    if (CSFCChart* chart = GetChart())
        m_layout = ApplySfcChartLayout(*chart, m_gridColumns, m_gridRows);
    else
        m_layout = MakeSfcChartLayout(kSfcCellWidth, kSfcCellHeight, m_gridColumns, m_gridRows);
    const int32_t lineY = std::max(1, m_layout.cellPitchY);
    // The range ends where the chart's far edge meets the viewport's: 2000 wide in a viewport of
    // 800 gives 0 to 1200, and a chart that fits gives 0.
    horizontalScrollBar()->setRange(0, std::max(0, m_layout.totalWidth - viewport()->width()));
    // Horizontal steps are fractions of the chart's width, vertical ones whole rows. The lower
    // limit of 1 keeps a tiny layout from giving a step of 0.
    horizontalScrollBar()->setPageStep(std::max(1, m_layout.totalWidth / 10));
    horizontalScrollBar()->setSingleStep(std::max(1, m_layout.totalWidth / 100));
    verticalScrollBar()->setRange(0, std::max(0, m_layout.totalHeight - viewport()->height()));
    verticalScrollBar()->setPageStep(lineY * 10);
    verticalScrollBar()->setSingleStep(lineY);
}

void CQNPlcView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollBars();
}

void CQNPlcView::ScrollToCursor() {
    // A view not yet drawn has no window size to measure the cursor
    // against: the request waits for its first drawing.
    if (!m_editor.scrollRequest || !m_drawn) return;
    m_editor.scrollRequest = 0;
    // The ranges come first because setValue clamps to them; with the old range a cursor in a
    // newly added row might not be reached.
    UpdateScrollBars();
    const int32_t y = m_layout.topMargin + m_layout.cellPitchY * (m_editor.cursorRow - 1);
    const int32_t x = m_layout.leftMargin + m_layout.cellPitchX * (m_editor.cursorColumn - 1);
    const int32_t h = viewport()->height();
    const int32_t w = viewport()->width();
    // A cursor within the first screen scrolls back to 0, one beyond it is put in the middle: with
    // a height of 600, y = 1000 gives 700 and y = 400 gives 0.
    verticalScrollBar()->setValue(h < y ? y - h / 2 : 0);
    horizontalScrollBar()->setValue(w < x ? x - w / 2 : 0);
}

void CQNPlcView::Repaint() {
    ScrollToCursor();
    viewport()->update();
}

// The editor and m_layout work in chart pixels, so the scroll position is added: x = 100 in a view
// scrolled by 300 is 400.
Point CQNPlcView::ToChart(const QPoint& viewportPoint) const {
    return {viewportPoint.x() + horizontalScrollBar()->value(),
            viewportPoint.y() + verticalScrollBar()->value()};
}

// ---- Mouse and keys ---------------------------------------------------------------------

void CQNPlcView::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    if (event->button() == Qt::LeftButton) {
        m_editor.LeftPress(m_layout, ToChart(at));
    } else if (event->button() == Qt::RightButton) {
        // The editor gets the point twice, in chart pixels to find the cell and in viewport
        // pixels, and its result decides whether the menu opens.
        if (m_editor.RightPress(m_layout, ToChart(at), {at.x(), at.y()})) ShowPopupMenu();
    }
    QAbstractScrollArea::mousePressEvent(event);
}

void CQNPlcView::mouseMoveEvent(QMouseEvent* event) {
    m_editor.MouseMove(m_layout, ToChart(event->position().toPoint()));
}

void CQNPlcView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) m_editor.LeftRelease();
}

void CQNPlcView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) m_editor.DoubleClick();
}

void CQNPlcView::keyPressEvent(QKeyEvent* event) {
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    // Ctrl+F: the find window with an empty text.
    if (ctrl && event->key() == Qt::Key_F) {
        if (GetChart()) m_host.OpenFindAll(std::string());
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    switch (event->key()) {
    case Qt::Key_Left:
        m_editor.Key(SfcKey::Left);
        break;
    case Qt::Key_Up:
        m_editor.Key(SfcKey::Up);
        break;
    case Qt::Key_Right:
        m_editor.Key(SfcKey::Right);
        break;
    case Qt::Key_Down:
        m_editor.Key(SfcKey::Down);
        break;
    case Qt::Key_F5:
        // Ctrl+F5 and Shift+F5 are the jump and end tools.
        if (ctrl)
            m_editor.RunTool(SfcTool::Jump);
        else if (shift)
            m_editor.RunTool(SfcTool::End);
        else
            m_editor.Key(SfcKey::F5);
        break;
    case Qt::Key_F6:
        m_editor.Key(SfcKey::F6);
        break;
    case Qt::Key_F7:
        m_editor.Key(SfcKey::F7);
        break;
    case Qt::Key_F8:
        m_editor.Key(SfcKey::F8);
        break;
    case Qt::Key_F9:
        m_editor.Key(SfcKey::F9);
        break;
    case Qt::Key_F10:
        m_editor.Key(SfcKey::F10);
        break;
    case Qt::Key_Delete:
        m_editor.Key(SfcKey::Delete);
        break;
    // Keys not handled above go to the base class and return early, so that the accept below does
    // not stop them from reaching the parent.
    default:
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    event->accept();
}

void CQNPlcView::wheelEvent(QWheelEvent* event) {
    // One line per wheel event, whatever the wheel's step.
    const int32_t delta = event->angleDelta().y();
    // Turning the wheel away from the user gives a positive delta and lowers the scroll value,
    // which moves the view up one row.
    if (delta != 0)
        verticalScrollBar()->setValue(verticalScrollBar()->value() +
                                      (delta > 0 ? -1 : 1) * verticalScrollBar()->singleStep());
    event->accept();
}

bool CQNPlcView::focusNextPrevChild(bool) {
    // Tab moves nothing here; Ctrl+Tab belongs to the MDI area.
    return false;
}

// ---- Commands ---------------------------------------------------------------------------

// Neither takes the chart away from what the simulator runs or the
// controller is monitored with.
bool CQNPlcView::CanUndo() const {
    return !IsMonitoring() && !IsSimulating() && m_history.CanUndo();
}

bool CQNPlcView::CanRedo() const {
    return !IsMonitoring() && !IsSimulating() && m_history.CanRedo();
}

void CQNPlcView::OnUndo() {
    CSFCProgram* program = GetSFCProgram();
    // Checked here as well as for the state of the command, so that a call during monitoring or
    // simulation changes nothing.
    if (!program || !CanUndo()) return;
    // The selection refers to the chart as it was, so it is dropped before the restore replaces
    // elements.
    m_editor.ClearSelection();
    // The restore changes the chart under the editor, so layout, editor state and scroll bars are
    // set up again.
    if (m_history.Undo(*program)) OnInitialUpdate();
}

void CQNPlcView::OnRedo() {
    CSFCProgram* program = GetSFCProgram();
    if (!program || !CanRedo()) return;
    m_editor.ClearSelection();
    if (m_history.Redo(*program)) OnInitialUpdate();
}

// The zoom factor must be stored before this is called, as both the fonts and the layout are
// derived from it.
void CQNPlcView::ZoomChanged() {
    m_painter.ApplyZoomFonts();
    UpdateScrollBars();
    viewport()->update();
}

void CQNPlcView::OnZoomIn() {
    if (!SfcCanZoomIn(SfcZoomFactor())) return;
    SetSfcZoomFactor(SfcZoomedIn(SfcZoomFactor()));
    // The frame's zoom box does not follow the factor by itself, so the matching entry is selected
    // in it.
    m_host.SetSfcZoomItem(SfcZoomComboIndex(SfcZoomFactor()));
    ZoomChanged();
}

void CQNPlcView::OnZoomOut() {
    if (!SfcCanZoomOut(SfcZoomFactor())) return;
    SetSfcZoomFactor(SfcZoomedOut(SfcZoomFactor()));
    m_host.SetSfcZoomItem(SfcZoomComboIndex(SfcZoomFactor()));
    ZoomChanged();
}

// Takes an entry of the zoom box, so the box needs no update in return. An index outside the list,
// such as -1 for no selection, is ignored.
void CQNPlcView::OnZoomSelect(int32_t index) {
    if (index < 0 || index >= kSfcZoomComboItems) return;
    SetSfcZoomFactor(SfcZoomOfComboIndex(index));
    ZoomChanged();
}

// Only the value 1 counts as shown: the cells then become as high as they are wide, otherwise they
// get the default height. Rows move with the height, hence the scroll request and the new scroll
// ranges.
void CQNPlcView::ShowComments(int32_t flag) {
    m_editor.scrollRequest = 1;
    m_editor.showComments = flag;
    m_painter.showComments = flag;
    if (CSFCChart* chart = GetChart()) chart->cellHeight = flag == 1 ? chart->cellWidth : kSfcCellHeight;
    UpdateScrollBars();
    Repaint();
}

// The new values replace the whole list, so a device missing from it reads as -1 from then on.
void CQNPlcView::SetMonitorValues(std::vector<std::pair<std::string, int32_t>> values) {
    m_values = std::move(values);
    viewport()->update();
}

// ---- SfcChartViewHost ------------------------------------------------------------------

void CQNPlcView::ShowSfcError(int32_t code) {
    Ui().MessageBox(CResTextService::Instance()->FindSFCErrStr(code),
                    ToCodePage(ResourceText(kSfcErrorCaption)), MsgBox::IconError);
}

void CQNPlcView::ShowMessage(int32_t id, bool errorCaption) {
    Ui().MessageBox(ToCodePage(ResourceText(id)),
                    errorCaption ? ToCodePage(ResourceText(kSfcErrorCaption)) : std::string());
}

// This callback and the others named on... are optional: while one is not set, the editor's
// request is dropped without a message.
void CQNPlcView::ActivateBlockPane() {
    if (onActivateBlockPane) onActivateBlockPane();
}

void CQNPlcView::ShowBlock(int32_t pane, const SFCBlockNotice& notice) {
    if (onShowBlock) onShowBlock(pane, notice);
}

bool CQNPlcView::IsMonitoring() const {
    return m_host.IsMonitoring();
}

bool CQNPlcView::IsSimulating() const {
    return m_host.IsSimulating();
}

bool CQNPlcView::ProgramVisible() const {
    return m_host.ProgramEditable();
}

void CQNPlcView::RefreshMonitor() {
    if (onRefreshMonitor) onRefreshMonitor();
}

void CQNPlcView::ShowOverwriteMode() {
    m_host.SetStatusPaneText(kSfcOverwritePane, ToCodePage(ResourceText(kSfcOverwriteText)));
}

// The editor calls this before it changes the chart; DiscardSnapshot takes the state back when the
// edit turns out to have changed nothing.
void CQNPlcView::TakeSnapshot() {
    if (CSFCProgram* program = GetSFCProgram()) m_history.TakeSnapshot(*program);
}

void CQNPlcView::DiscardSnapshot() {
    m_history.DiscardSnapshot();
}

void CQNPlcView::MarkModified() {
    m_host.MarkProjectModified();
}

// A set callback takes over the request completely. Otherwise the dialog is prepared for the
// cursor's cell and run modally here.
void CQNPlcView::OpenElementDialog(int32_t toolCode) {
    if (onOpenElementDialog) {
        onOpenElementDialog(toolCode);
        return;
    }
    CSFCChart* chart = GetChart();
    if (!chart) return;
    SfcElementDialogSetup setup;
    const int32_t prepared =
        PrepareSfcElementDialog(*chart, m_editor.cursorRow, m_editor.cursorColumn, toolCode, setup);
    // Only this result is reported to the user; any other value than 1 ends the request silently.
    if (prepared == SfcViewError::NoDialogHere) ShowSfcError(prepared);
    if (prepared != 1) return;
    CSFCElementDlg dialog(setup, this);
    // Every OK marks the project modified, also when the chart refuses it.
    dialog.onApply = [this](const CSFCElementDlg& entry) {
        MarkModified();
        return m_editor.ApplyElementDialog(entry.Kind(), entry.NumberText(), entry.Name()) == 1;
    };
    dialog.exec();
}

void CQNPlcView::EnsureCellVisible() {
    const float z = SfcZoomFactor();
    CSFCChart* chart = GetChart();
    if (!chart) return;
    m_layout = ApplySfcChartLayout(*chart, m_gridColumns, m_gridRows);
    // The point lies two cell widths past the start of the cursor's cell, so that the next column
    // counts too: column 3 with cells 100 wide, zoom 1 and a margin of 30 gives 430.
    const auto x =
        int32_t(float(m_editor.cursorColumn + 1) * float(chart->cellWidth) * z + float(m_layout.leftMargin));
    const auto y =
        int32_t(float(m_editor.cursorRow + 1) * float(chart->cellHeight) * z + float(m_layout.topMargin));
    // Taking two cell widths off again brings the cell's own start to the left edge, 430 - 200 =
    // 230 in the example above.
    if (horizontalScrollBar()->value() + viewport()->width() < x)
        horizontalScrollBar()->setValue(int32_t(float(x) - 2.0f * float(chart->cellWidth) * z));
    if (verticalScrollBar()->value() + viewport()->height() < y)
        verticalScrollBar()->setValue(int32_t(float(y) - float(chart->cellHeight) * z));
}

// Moves the cursor to the element the address leads to and scrolls its cell to the top left
// corner. Without a program or chart an empty target is returned and nothing moves.
SfcErrorTarget CQNPlcView::GotoChartError(int32_t address) {
    CSFCProgram* program = GetSFCProgram();
    CSFCChart* chart = GetChart();
    if (!program || !chart) return {};
    const SfcErrorTarget target = FindSfcErrorTarget(*program, *chart, address);
    m_editor.MoveCursor(target.row, target.column);
    const float z = SfcZoomFactor();
    // Column 4 with cells 100 wide at zoom 0.5 gives 3 * 100 * 0.5 + 30 = 180. Qt clamps the value
    // to the bar's range, so a cell near the chart's end may stay further inside the view.
    horizontalScrollBar()->setValue(
        int32_t(float(target.column - 1) * float(chart->cellWidth) * z + float(kSfcGotoLeftInset)));
    verticalScrollBar()->setValue(
        int32_t(float(target.row - 1) * float(chart->cellHeight) * z + float(kSfcGotoTopInset)));
    Repaint();
    return target;
}

// Sets the cursor on each other cell whose element kind can have a block, one after the other, and
// finally back on the cell where it started.
void CQNPlcView::VisitBlocks() {
    CSFCChart* chart = GetChart();
    if (!chart) return;
    const int32_t row = m_editor.cursorRow;
    const int32_t column = m_editor.cursorColumn;
    // The positions are gathered first, so that the cursor moves do not run inside the walk over
    // the chart's rows and elements.
    std::vector<std::pair<int32_t, int32_t>> cells;
    for (const CSFCRow* chartRow : chart->Rows())
        for (const auto& element : chartRow->Elements()) {
            const int32_t kind = element->GetType();
            const bool hasBlock = kind == SfcKind::InitialStep || kind == SfcKind::Step ||
                                  kind == SfcKind::Transition || kind == SfcKind::LadderBlockNode ||
                                  kind == SfcKind::ILBlockNode;
            // The starting cell is left out because it is set last anyway, whatever it holds.
            if (hasBlock && !(chartRow->number == row && element->column == column))
                cells.emplace_back(chartRow->number, element->column);
        }
    for (const auto& [cellRow, cellColumn] : cells) {
        // The highlight is cleared before each move, while the editor's cursor is still on the
        // cell being left.
        m_editor.ClearCursorHighlight();
        m_editor.SetCursorCell(cellRow, cellColumn);
    }
    m_editor.ClearCursorHighlight();
    m_editor.SetCursorCell(row, column);
}

void CQNPlcView::ShowPopupMenu() {
    QMenu menu(this);
    const bool editable = m_editor.Editable();
    // Paste depends on CanPaste alone and the comment switch stays usable in a chart that cannot
    // be edited; the other items follow the editable state.
    FillResourceMenu(menu, kSfcPopupMenu, [this, editable](QAction& action, uint32_t id) {
        if (id == kSfcPopupToggleComments) {
            action.setCheckable(true);
            action.setChecked(m_editor.showComments == 1);
        } else if (id == kSfcPopupPaste) {
            action.setEnabled(m_editor.CanPaste());
        } else {
            action.setEnabled(editable);
        }
    });
    // Runs until an item is chosen or the menu is closed, which gives null.
    QAction* chosen = menu.exec(QCursor::pos());
    if (!chosen) return;
    const auto id = chosen->data().toUInt();
    // A chosen item runs the same handler as the command with that id, so the menu needs no code
    // of its own per item; an id without a handler does nothing.
    if (const CommandMap::Handler* handler = m_commands.FindHandler(id)) (*handler)(id);
}

// ---- SfcLiveValues ---------------------------------------------------------------------

int32_t CQNPlcView::GetMonitoredValue(const std::string& device) const {
    // Names are compared exactly, and -1 stands for a device that has no value in the last list.
    for (const auto& [name, value] : m_values)
        if (name == device) return value;
    return -1;
}

// Splits the operand into its first character and a number: S20 becomes "S" and 20. False means
// that no value could be read.
bool CQNPlcView::GetSimulatedValue(const std::string& operand, int32_t& value, int32_t width) const {
    if (operand.size() < 2) return false;
    // The simulator's image, as the other views read it: a device letter
    // and its decimal number.
    const SimulationImageReader* image = SimulationImage();
    if (!image) return false;
    int32_t number = 0;
    for (size_t i = 1; i < operand.size(); ++i) {
        // The limit is tested before the next digit is added, so the number ends at 999999 at most
        // and cannot overflow. A second letter, as in SM8, is refused too.
        if (operand[i] < '0' || operand[i] > '9' || number > 99999) return false;
        number = number * 10 + (operand[i] - '0');
    }
    // A width of 1 is passed on as 0, other widths unchanged.
    return image->GetSimDeviceValue(operand.substr(0, 1), number, value, width == 1 ? 0 : width);
}

} // namespace qv

/*
 * Draws the active ladder program in a scrollable viewport and routes key presses, menu commands
 * and monitor updates to the editing parts. A paint fetches the program again and binds it in
 * m_program; the geometry held by m_painter also serves the scroll bars, the cursor scrolling and
 * the collection of watched devices. Key events pass through event() and HandlePreTranslatedKey
 * before the ordinary key handler, while menu commands arrive through m_commands once
 * InstallCommands has put it in the router. While m_printRunning is set, painting and scroll
 * layout stand still, because the rows then belong to the print job.
 */
#include "editors/ladder/ui/CLadderView.h"
#include "editors/ladder/ui/CLadderViewSearchHost.h"

#include "compile/LadderToolReset.h"
#include "controls/ui/ListQtInput.h"
#include "core/file/FileFormatVersion.h"
#include "core/services/PzSettings.h"
#include "core/services/ResourceStrings.h"
#include "document/MessageText.h"
#include "document/ProjectDocument.h"
#include "editors/NextProgram.h"
#include "editors/ladder/LadderClipboardFile.h"
#include "editors/ladder/LadderGoto.h"
#include "editors/ladder/LadderViewCommandStates.h"
#include "editors/ladder/LadderWatchLists.h"
#include "editors/ladder/LadderZoom.h"
#include "editors/ladder/ui/CLocateDlg.h"
#include "editors/ladder/ui/CMaxColumnsDlg.h"
#include "editors/ladder/ui/LadderToolCursor.h"
#include "editors/ladder/ui/LadderWizardHook.h"
#include "editors/ui/EditorViewRegistry.h"
#include "platform/UiThreadCheck.h"
#include "platform/qt/QtDrawContext.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>

namespace qv {

namespace {

constexpr int32_t kLockedMessage = 62861;

// Windows key codes of the keys the view takes before the menus.
constexpr int32_t kVkF4 = 0x73;
constexpr int32_t kVkF5 = 0x74;
constexpr int32_t kVkF6 = 0x75;
constexpr int32_t kVkF10 = 0x79;

} // namespace

CLadderView::CLadderView(EditorHost& host, QWidget* parent)
    : QAbstractScrollArea(parent), m_host(host), m_clipboard(LadderClipboardPath(LadderClipboardFolder())),
      m_listJob(host.Printing()) {
    // Keys reach the editor only while it has the focus, and gaining the focus also installs the
    // view's commands again.
    setFocusPolicy(Qt::StrongFocus);
    // Paint covers the whole viewport: no background erase.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->setAutoFillBackground(false);
    // Moves without a button held set the tool's cursor.
    viewport()->setMouseTracking(true);
    // The order matters: m_search is built from *m_searchHost, and RegisterCommands dereferences
    // m_search.
    m_searchHost = std::make_unique<SearchHost>(*this);
    m_search = std::make_unique<LadderSearchCommands>(*m_searchHost);
    m_keys.LoadHotKeys(HotKeyFilePath());
    // The document is looked up at each call, not captured here, since the project can be opened,
    // closed or replaced during the view's life. Without a project the system code page applies.
    m_clipboard.pasteCodePage = [this] {
        const ProjectDocument* doc = m_host.GetProjectDoc();
        return doc ? doc->textCodePage : SystemCodePage();
    };
    RegisterCommands();
    OnProgramActivated();
}

// The router holds a plain pointer to m_commands, which must not outlive the view. It is cleared
// only if it still points here, since another view may have installed its own map in the meantime.
// m_router is null if the view was never shown or focused.
CLadderView::~CLadderView() {
    if (m_router && m_router->Target(CommandLevel::View) == &m_commands)
        m_router->SetTarget(CommandLevel::View, nullptr);
}

void CLadderView::RegisterCommands() {
    EditorHost* owner = &m_host;
    // The bundle is the last member declared, so it is destroyed before the parts it is built
    // from.
    m_editParts.reset(
        new LadderEditParts{*this, m_selection, m_undo, m_clipboard, m_keys, *m_search, {}, {}, {}});
    m_editParts->takeToolReset = TakeLadderToolReset;
    // An empty result means the dialog was cancelled, which keeps a cancel apart from every number
    // the user could enter.
    m_editParts->askMaxColumns = [this](uint32_t columns, int32_t minimum) -> std::optional<uint32_t> {
        CMaxColumnsDlg dialog(columns, minimum, this);
        if (dialog.exec() != QDialog::Accepted) return std::nullopt;
        return dialog.columns;
    };
    m_editParts->showAllCommentsInProject = [owner](int32_t shown) {
        if (ProjectDocument* doc = owner->GetProjectDoc()) doc->ShowAllComments(shown);
    };
    RegisterLadderEditCommands(m_commands, *m_editParts);
    m_mouse.RegisterToolCommands(m_commands);

    m_commands.OnCommand(kGotoCommand, [this] { OnGoto(); });
    // Zoom in and out by one step of the zoom box; the factor is shared by
    // every ladder view and kept in PZ.DAT.
    m_commands.OnCommand(kZoomInCommand, [this] {
        // The limit is tested here as well as in the update handler, so a command that arrives at
        // the largest zoom changes nothing.
        if (CanZoomIn(LadderZoomFactor())) SetZoom(ZoomedIn(LadderZoomFactor()));
    });
    m_commands.OnUpdate(kZoomInCommand, [](CommandUi& ui) { ui.Enable(CanZoomIn(LadderZoomFactor())); });
    m_commands.OnCommand(kZoomOutCommand, [this] {
        if (CanZoomOut(LadderZoomFactor())) SetZoom(ZoomedOut(LadderZoomFactor()));
    });
    m_commands.OnUpdate(kZoomOutCommand, [](CommandUi& ui) { ui.Enable(CanZoomOut(LadderZoomFactor())); });
    m_commands.OnCommand(kPrintCommand, [this] { OnPrintProgram(); });
    m_commands.OnCommand(kPrintPreviewCommand, [this] { PrintPreview(); });
    // The instruction wizards' commands, through the hook the application
    // installs.
    const LadderWizardHook& wizards = LadderWizards();
    // Registration happens once, in the constructor: a view built while the hook is still empty
    // gets no handler for these ids, even if a hook is installed later.
    for (const uint32_t id : kLadderWizardCommands) {
        if (!wizards.offers || !wizards.offers(id) || !wizards.run) continue;
        m_commands.OnCommand(id, [this, id] {
            // The hook is read again when the command runs, so the handler does nothing if run has
            // been emptied since registration.
            if (LadderWizards().run) LadderWizards().run(id, this, *this);
        });
    }
}

// The factor is stored first because painting and layout read the shared setting, not a value kept
// in the view. Only this view is refreshed here; another ladder view takes up the new factor when
// it next paints.
void CLadderView::SetZoom(float zoom) {
    SetLadderZoomFactor(zoom);
    // The frame's zoom box shows the new factor without running its own
    // change handler again.
    m_host.SetLadderZoomItem(ZoomComboItem(zoom));
    Refresh();
}

void CLadderView::showEvent(QShowEvent* event) {
    QAbstractScrollArea::showEvent(event);
    InstallCommands();
}

// Showing a view does not always follow a change of focus between views that are already visible,
// so both events install the commands. The view that was shown or focused last owns the router's
// view level.
void CLadderView::focusInEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusInEvent(event);
    InstallCommands();
}

void CLadderView::InstallCommands() {
    // The main window routes menu and toolbar commands to the active view.
    m_router = &m_host.Router();
    m_router->SetTarget(CommandLevel::View, &m_commands);
    // The mode text set before the view had its window.
    if (!m_modeText.empty()) m_host.SetStatusPaneText(5, m_modeText);
}

double CLadderView::Zoom() const {
    return double(Pz().ladderZoom);
}

CLadderProgram* CLadderView::GetCurrentProgram() const {
    const ProjectDocument* doc = m_host.GetProjectDoc();
    return doc ? doc->GetActiveLadderProgram() : nullptr;
}

// The history covers one program at a time and is compared by pointer, so activating the same
// program again keeps its steps. Going from program A to B and back to A clears the history twice,
// and A then starts with just the steps pendingUndo holds for it.
void CLadderView::StartHistoryIfNewProgram() {
    CLadderProgram* program = GetCurrentProgram();
    if (program == m_historyProgram) return;
    m_undo.ClearAll();
    m_historyProgram = program;
    if (!program) return;
    // Edits made in it while no view showed it are its first undo steps.
    ProjectDocument* doc = m_host.GetProjectDoc();
    m_undo.StartWithSteps(*program, doc ? doc->pendingUndo.Take(program)
                                        : std::vector<std::shared_ptr<ProgramUndoStep>>{});
}

// Call this while the document still has the outgoing program active: the selection is cleared
// against whatever GetCurrentProgram returns at that moment.
void CLadderView::ReleaseProgram() {
    m_selectionShown = false;
    if (CLadderProgram* program = GetCurrentProgram()) m_selection.Clear(*program);
}

void CLadderView::OnProgramActivated() {
    m_program = GetCurrentProgram();
    StartHistoryIfNewProgram();
    UpdateScrollBars();
    viewport()->update();
}

void CLadderView::ClearUndoHistory() {
    m_undo.ClearAll();
    // With the owner forgotten, the next activation starts a new history even if the program is
    // the same one as before.
    m_historyProgram = nullptr;
}

void CLadderView::ShowDeviceCommentsAnew() {
    // The cells read their comments from the project as they are painted.
    UpdateScrollBars();
    viewport()->update();
}

// The update only queues a paint, so the scrolling done after it is already in effect when the
// paint event comes.
void CLadderView::Refresh() {
    viewport()->update();
    EnsureCursorVisible();
}

void CLadderView::DeselectAll() {
    ClearSelection();
}

void CLadderView::PaintInto(QPainter& painter, QPoint origin, QSize size) {
    m_program = GetCurrentProgram();
    ProjectDocument* doc = m_host.GetProjectDoc();
    // The cell font follows the zoom; the comments and aliases the document.
    m_cellPainter.cellFont = LadderCellFont(float(Zoom()), logicalDpiY(), 400);
    m_cellPainter.pen = Pen{PenStyle::Solid, 1, Rgb(0, 0, 0)};
    m_cellPainter.hexDisplay = m_host.IsHexDisplay() ? 1 : 0;
    // This points into the document, so it is set again at each paint and is null when no project
    // is open.
    m_cellPainter.labelAliases = doc ? &doc->aliases : nullptr;
    LadderPaintInput input;
    input.editingAllowed = m_host.ProgramEditable();
    if (!input.editingAllowed) input.lockedMessage = ResourceString(kLockedMessage);
    // The visible area is in drawing coordinates. With origin (0, 600) and a size of 800 by 500 it
    // runs from (0, 600) to (800, 1100), and the translation below puts y = 600 at the top edge.
    input.visible = {origin.x(), origin.y(), origin.x() + size.width(), origin.y() + size.height()};
    input.client = {size.width(), size.height()};
    input.selectionEmpty = m_selection.Empty();
    if (doc) {
        // A project not yet written or read is of the current format.
        input.formatVersion = doc->header.version ? doc->header.version : kCurrentFileFormatVersion;
        input.deviceComments = &doc->GetDeviceComments();
        input.specialNotes = doc->specialNotes.get();
    }
    painter.save();
    painter.translate(-origin);
    QtDrawContext dc(painter);
    const bool pendingCursor = m_painter.Paint(dc, m_program, input, Zoom());
    painter.restore();
    // This frame has already been drawn at the old origin, so after scrolling to the cursor a
    // second paint is queued. It waits for restore(), which gives the caller's painter its own
    // state back.
    if (pendingCursor) {
        EnsureCursorVisible();
        viewport()->update();
    }
}

void CLadderView::paintEvent(QPaintEvent*) {
    QV_ASSERT_UI_THREAD();
    // While a print job holds print copies of the rows the screen keeps
    // what it shows.
    if (m_printRunning) return;
    QPainter painter(viewport());
    const QPoint origin(horizontalScrollBar()->value(), verticalScrollBar()->value());
    // Anything the program does not cover stays white.
    painter.fillRect(viewport()->rect(), Qt::white);
    PaintInto(painter, origin, viewport()->size());
    // A changed range can clamp a bar's value, which leads to scrollContentsBy and one more paint.
    // Setting the same range again changes nothing, so the repainting comes to rest.
    UpdateScrollBars();
}

void CLadderView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollBars();
}

// The distances are ignored: PaintInto gets its origin from the bars, so the whole viewport is
// simply drawn again at their new values.
void CLadderView::scrollContentsBy(int, int) {
    viewport()->update();
}

void CLadderView::UpdateScrollBars() {
    CLadderProgram* program = GetCurrentProgram();
    // Without a program the bars keep their last ranges. During a print the rows are print copies,
    // whose measures must not reach the screen's scroll bars.
    if (!program || m_printRunning) return;
    LadderViewGeometry& geometry = m_painter.Geometry();
    geometry.UpdateZoomMetrics();
    geometry.SetRowSpanFrom(*program);
    const QSize client = viewport()->size();
    const LadderScrollSizes sizes = geometry.UpdateScrollSizes(*program, {client.width(), client.height()});
    if (!sizes.set) return;
    // A drawing 1500 wide in a viewport 1000 wide gives the range 0 to 500; one that fits gives 0
    // to 0, so the bar cannot move.
    horizontalScrollBar()->setRange(0, std::max(0, sizes.total.cx - client.width()));
    horizontalScrollBar()->setPageStep(client.width());
    // One step is a quarter of a cell, so a cell width of 80 scrolls by 20. The vertical step is a
    // quarter of the row pitch in the same way.
    horizontalScrollBar()->setSingleStep(geometry.cellWidth / 4);
    verticalScrollBar()->setRange(0, std::max(0, sizes.total.cy - client.height()));
    verticalScrollBar()->setPageStep(client.height());
    verticalScrollBar()->setSingleStep(LadderRowPitch(geometry.cellWidth) / 4);
}

void CLadderView::EnsureCursorVisible() {
    CLadderProgram* program = GetCurrentProgram();
    if (!program || m_printRunning) return;
    m_program = program;
    // The cursor may name a row the program does not have; the scroll position then stays as it
    // is.
    if (!program->GetRow(program->cursorRow)) return;
    LadderViewGeometry& geometry = m_painter.Geometry();
    geometry.UpdateZoomMetrics();
    geometry.SetRowSpanFrom(*program);
    geometry.LayoutRows(*program);
    // The ranges must be current before the maximums are read and the values set. After rows have
    // been added, the old maximum would stop the scroll short of a cursor in the new rows.
    UpdateScrollBars();
    const QSize client = viewport()->size();
    const Point scroll{horizontalScrollBar()->value(), verticalScrollBar()->value()};
    const Point most{horizontalScrollBar()->maximum(), verticalScrollBar()->maximum()};
    const Point to = geometry.EnsureCursorVisible(*program, scroll, {client.width(), client.height()}, most);
    horizontalScrollBar()->setValue(to.x);
    verticalScrollBar()->setValue(to.y);
}

void CLadderView::DrawViewNow() {
    viewport()->repaint();
}

// The cursor is stored in the program, not in the view, so it stays with the program across a
// switch. Row and column are not checked here; the callers in this class pass places found by the
// Locate functions.
void CLadderView::MoveCursorTo(int32_t row, int32_t column, LadderRowKind kind, bool drawNow) {
    CLadderProgram* program = GetCurrentProgram();
    if (!program) return;
    program->cursorRow = row;
    program->cursorColumn = column;
    program->cursorRowKind = kind;
    // The repaint runs before this returns from the call, whereas the update below only queues a
    // paint for later.
    if (drawNow) DrawViewNow();
    viewport()->update();
    EnsureCursorVisible();
}

// A step that cannot be located is passed over silently; OnGoto makes the same search first so
// that it can tell the user.
void CLadderView::GotoStep(int32_t step) {
    CLadderProgram* program = GetCurrentProgram();
    if (!program) return;
    if (const auto place = LocateLadderStep(*program, step))
        MoveCursorTo(place->row, place->column, place->rowKind, false);
}

void CLadderView::OnGoto() {
    CLocateDlg dialog(this);
    if (dialog.exec() != QDialog::Accepted) return;
    // The program is fetched after the dialog closes, because events are still processed while it
    // is open and the active program may have changed.
    CLadderProgram* program = GetCurrentProgram();
    if (!program) return;
    // A step that no network holds would leave the cursor where it is
    // without a word.
    if (!LocateLadderStep(*program, dialog.step)) {
        ShowMessage(kNoSuchStepText, std::to_string(dialog.step));
        return;
    }
    GotoStep(dialog.step);
}

void CLadderView::GotoError(int32_t statementIndex) {
    CLadderProgram* program = GetCurrentProgram();
    if (!program) return;
    // The output column is the widest row's last column, as the view
    // paints it.
    const int32_t outputColumn = program->GetMaxUsedColumns();
    if (const auto place = LocateLadderStatement(*program, statementIndex, outputColumn))
        MoveCursorTo(place->row, place->column, place->rowKind, true);
}

// The place comes from the error row and column recorded in the program, unlike GotoError, which
// starts from a statement index.
void CLadderView::ShowCompileError() {
    CLadderProgram* program = GetCurrentProgram();
    if (!program) return;
    if (const auto place =
            LocateCompileError(*program, program->compileErrorRow, program->compileErrorColumn))
        MoveCursorTo(place->row, place->column, place->rowKind, false);
}

void CLadderView::OnMonitorValues(const std::vector<MonitorValueRecord>& values) {
    m_monitorValues.TakeUpdate(values);
    // Updates that arrive before the next paint are merged by Qt into a single repaint.
    viewport()->update();
}

void CLadderView::CollectVisibleDevices(const VisibleCellSink& sink) {
    CLadderProgram* program = GetCurrentProgram();
    m_program = program;
    if (!program || !m_painter.Prepare(*program, Zoom())) return;
    const int32_t top = verticalScrollBar()->value();
    // With the bar at 600 and a viewport 400 high, this walk covers 601 to 1000, while
    // RefreshMonitorValues begins at 599.
    WalkVisibleCells(*program, m_painter.Geometry(), top + 1, top + viewport()->height(), false, sink);
}

// m_program may point to a program the document no longer holds, so it is compared with the
// current one before anything is read through it. If they differ, the refresh is skipped until a
// paint binds the new program.
void CLadderView::RefreshMonitorValues() {
    // The rows as the last paint laid them out.
    if (!m_program || m_program != GetCurrentProgram()) return;
    std::vector<std::string> texts;
    const int32_t top = verticalScrollBar()->value();
    const int32_t bottom = top + viewport()->height();
    WalkVisibleCells(*m_program, m_painter.Geometry(), std::max(0, top - 1), bottom, true,
                     [&texts](const std::string& text, LadderCellKind) { texts.push_back(text); });
    // The sink receives the texts whether or not monitoring is on; the host's two watch lists are
    // set only while it is.
    if (m_watchSink) m_watchSink(std::move(texts));
    if (!m_host.IsMonitoring()) return;
    LadderWatchLists lists =
        CollectLadderWatchLists(*m_program, m_painter.Geometry(), std::max(0, top - 1), bottom);
    m_host.SetMonitorWatchList(std::move(lists.watch));
    m_host.SetMonitorWatchTexts(std::move(lists.composite));
}

void CLadderView::OnMonitorToggle() {
    CLadderProgram* program = GetCurrentProgram();
    // A ladder block of an SFC program is monitored through its chart: the
    // SFC frame's pane host passes both calls on to the frame's toggle.
    if (program && program->programKind == ProgramSfcBlock) {
        if (m_host.IsMonitoring())
            m_host.StopMonitoring();
        else
            m_host.StartMonitoring({});
        return;
    }
    if (m_host.IsMonitoring()) {
        m_host.StopMonitoring();
        viewport()->update();
        return;
    }
    // The callback may run after the view has been deleted, and the QPointer is null by then. If
    // monitoring did not start, the view is left unchanged.
    QPointer<CLadderView> self(this);
    m_host.StartMonitoring([self](bool started) {
        if (!self || !started) return;
        // Lay the rows out before the first collection.
        self->viewport()->repaint();
        // This relies on the repaint above having bound m_program to the current program;
        // otherwise the refresh would return at its first test.
        self->RefreshMonitorValues();
        self->viewport()->update();
    });
}

// Returns true when the key has been used up. F4 and F6 count only with Ctrl, and F5 with Ctrl or
// Shift; without those modifiers they go on to keyPressEvent. F10 is taken at its release, so its
// press yields no code here.
bool CLadderView::HandlePreTranslatedKey(QKeyEvent& key) {
    const Qt::KeyboardModifiers mods = key.modifiers();
    const bool ctrl = mods & Qt::ControlModifier;
    const bool shift = mods & Qt::ShiftModifier;
    int32_t code = 0;
    if (key.type() == QEvent::KeyPress) {
        if (ctrl && key.key() == Qt::Key_F4)
            code = kVkF4;
        else if (ctrl && key.key() == Qt::Key_F6)
            code = kVkF6;
        else if ((ctrl || shift) && key.key() == Qt::Key_F5)
            code = kVkF5;
        else if (ctrl && (key.key() == Qt::Key_Tab || key.key() == Qt::Key_Backtab)) {
            // The next program of the project; run after this event, since
            // a program of another kind replaces this view.
            EditorHost* frame = &m_host;
            if (!frame->GetProjectDoc()) return true;
            // The call captures the frame and uses qApp as its context, so it still runs if this
            // view is gone by then. The document is fetched and tested again because it may have
            // closed in between.
            QTimer::singleShot(0, qApp, [frame] {
                const ProjectDocument* doc = frame->GetProjectDoc();
                if (!doc || doc->programs.empty()) return;
                frame->ActivateProgram(
                    NextProgramIndex(frame->CurrentProgram(), int32_t(doc->programs.size())));
                frame->SelectActiveProgramItem();
            });
            return true;
        }
    } else if (key.type() == QEvent::KeyRelease && key.key() == Qt::Key_F10) {
        code = kVkF10;
    }
    if (code == 0) return false;
    // The modifiers stay as they are held.
    m_keys.OnKeyDown(code, ModifiersOf(key));
    return true;
}

// Qt sends ShortcutOverride before it looks for a matching shortcut; accepting it makes the key
// come back as an ordinary KeyPress, which HandlePreTranslatedKey then handles. A key added there
// that is also a shortcut elsewhere must be claimed here too.
bool CLadderView::event(QEvent* event) {
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease ||
        event->type() == QEvent::ShortcutOverride) {
        auto& key = static_cast<QKeyEvent&>(*event);
        if (event->type() == QEvent::ShortcutOverride) {
            // Claim the keys so that no shortcut (Ctrl+F4 closing the child)
            // takes them first.
            const bool ctrl = key.modifiers() & Qt::ControlModifier;
            if ((ctrl && (key.key() == Qt::Key_F4 || key.key() == Qt::Key_F6 || key.key() == Qt::Key_Tab)) ||
                (key.key() == Qt::Key_F5 && (key.modifiers() & (Qt::ControlModifier | Qt::ShiftModifier)))) {
                event->accept();
                return true;
            }
        } else if (HandlePreTranslatedKey(key)) {
            event->accept();
            return true;
        } else if (event->type() == QEvent::KeyPress &&
                   (key.key() == Qt::Key_Tab || key.key() == Qt::Key_Backtab)) {
            // Tab is a key of the editor, not the focus chain's.
            keyPressEvent(&key);
            return true;
        }
    }
    return QAbstractScrollArea::event(event);
}

void CLadderView::keyPressEvent(QKeyEvent* event) {
    const uint32_t key = VirtualKeyOf(*event);
    // F10 is the menu key: the editor takes it at its release.
    if (key == 0 || event->key() == Qt::Key_F10) {
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    // Keys with a code do not reach the base class, which would scroll the area itself on the
    // arrow and page keys instead of leaving them to the editor.
    m_keys.OnKeyDown(int32_t(key), ModifiersOf(*event));
    event->accept();
}

Qt::CursorShape CLadderView::ToolCursorShape() const {
    // The qv:: prefix is needed: inside the class the plain name finds this member function, which
    // hides the free function that takes the tool's cursor.
    return qv::ToolCursorShape(m_mouse.ToolCursor());
}

// The factory returns a plain pointer; Qt deletes the view together with its parent, and with a
// null parent the caller owns it.
void RegisterLadderEditor() {
    RegisterEditorView(ViewKind::Ladder, [](EditorHost& host, QWidget* parent) -> QWidget* {
        return new CLadderView(host, parent);
    });
}

} // namespace qv

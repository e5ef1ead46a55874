/*
 * Qt events and menu commands become calls on m_controller here, and Carry turns the
 * FBDViewResponse that comes back into scrolling, cursor, mouse grab, operand edit, tip and
 * repaint. SyncViewport tells the controller the scroll position and size before calls that depend
 * on them. At most one operand edit is open at a time, held in m_edit; editing commands, replace
 * and printing commit it first so that typed text is not lost. The view also switches monitoring
 * and passes print pages to one of two print jobs.
 */
#include "editors/fbd/ui/CFBDView.h"

#include "core/element/CElement.h"
#include "core/fbd/CFBDProgram.h"
#include "core/services/ResourceStrings.h"
#include "document/ProjectDocument.h"
#include "editors/fbd/FBDDoubleClick.h"
#include "editors/fbd/FBDPrintLayout.h"
#include "editors/fbd/FBDReplaceCommit.h"
#include "editors/fbd/FBDViewPainter.h"
#include "editors/fbd/FBDWatchLists.h"
#include "editors/fbd/ui/CFBDEdit.h"
#include "editors/fbd/ui/FBDCursors.h"
#include "editors/fbd/ui/FBDDoubleClickDialogs.h"
#include "editors/fbd/ui/FBDOperandTipWindow.h"
#include "editors/fbd/ui/FBDViewEnvironment.h"
#include "editors/ladder/LadderEditorHost.h"
#include "editors/ladder/ui/CBlockCommentDlg.h"
#include "editors/ui/EditorViewRegistry.h"
#include "platform/UiServices.h"
#include "platform/UiThreadCheck.h"
#include "platform/qt/CMemDC.h"
#include "platform/qt/QtFonts.h"
#include "platform/qt/QtText.h"
#include "platform/qt/ResourceMenu.h"
#include "print/PrintHost.h"
#include "print/PrintState.h"
#include "print/ui/PrintJobRunner.h"

#include <QtCore/QPointer>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QPaintEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QMenu>
#include <QtWidgets/QScrollBar>

#include <algorithm>

namespace qv {
namespace {

// The scroll view's page and line sizes.
constexpr int kFbdScrollPage = 480;
constexpr int kFbdScrollLine = 48;

// The platform's key code of a Qt key the view's rules handle; 0 for others.
int32_t FbdKeyCode(int key) {
    switch (key) {
    case Qt::Key_PageUp:
        return FBDKey::PageUp;
    case Qt::Key_PageDown:
        return FBDKey::PageDown;
    case Qt::Key_End:
        return FBDKey::End;
    case Qt::Key_Home:
        return FBDKey::Home;
    case Qt::Key_Up:
        return FBDKey::Up;
    case Qt::Key_Down:
        return FBDKey::Down;
    case Qt::Key_Insert:
        return FBDKey::Insert;
    case Qt::Key_Delete:
        return FBDKey::Delete;
    case Qt::Key_Escape:
        return FBDKey::Escape;
    case Qt::Key_F:
        return FBDKey::F;
    default:
        return 0;
    }
}

// leftOnly needs the left button alone and neither Ctrl nor Shift, so a left drag with Ctrl sets
// control but not leftOnly. Alt has no effect on either flag.
FBDMouseFlags FbdMouseFlags(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers) {
    FBDMouseFlags flags;
    flags.leftOnly =
        buttons == Qt::LeftButton && (modifiers & (Qt::ControlModifier | Qt::ShiftModifier)) == 0;
    flags.control = (modifiers & Qt::ControlModifier) != 0;
    return flags;
}

} // namespace

// Members are built in the order the class declares them, not in the order written here:
// m_viewHost must come before m_controller, and m_controller and m_style before m_printJob.
CFBDView::CFBDView(EditorHost& host, QWidget* parent)
    : QAbstractScrollArea(parent), m_host(host), m_style(FBDViewStyle::ForDpi(logicalDpiY())),
      m_viewHost(host), m_controller(m_viewHost), m_tip(std::make_unique<FBDOperandTipWindow>(this)),
      m_frameHooks(host), m_printJob(host.Printing(), m_controller, m_style), m_listJob(host.Printing()) {
    setObjectName(QStringLiteral("fbdView"));
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setMouseTracking(true);
    // The view paints every pixel it exposes: no erase before the paint.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->setAutoFillBackground(false);
    // The two callbacks let the environment ask for the state of the moment. The second returns
    // false while no edit is open and then leaves role and invalid untouched.
    m_environment = std::make_unique<FBDViewEnvironment>(
        host, m_style,
        FBDViewEnvironment::Sources{[this] { return Program() ? Program()->m_elementCommentsShown : 0; },
                                    [this](int32_t& role, int32_t& invalid) {
                                        if (!m_edit) return false;
                                        role = m_edit->Role();
                                        invalid = m_edit->Invalid();
                                        return true;
                                    }});
    m_environment->Install();
    // A new view starts in overwrite mode, whatever an earlier view showed.
    m_host.SetStatusPaneText(5, ResourceString(62768));
    SetCursorResource(0);
    RegisterCommands();
}

CFBDView::~CFBDView() {
    m_tip->Hide();
    if (m_edit) {
        // An empty handler goes in first, so that nothing the edit does while it is being deleted
        // reports back to a view that is going away.
        m_edit->OnFinish({});
        delete m_edit;
        m_edit = nullptr;
    }
    m_controller.ClearUndo();
    // Another view may have put its own commands there since; the target is cleared only while it
    // is still this view's.
    if (m_router && m_router->Target(CommandLevel::View) == &m_commands)
        m_router->SetTarget(CommandLevel::View, nullptr);
}

// ---- Program, layout and scroll sizes ----------------------------------------------

CFBDProgram* CFBDView::GetProgram() const {
    // Null without a document. The result can differ from Program() after the document has
    // switched programs; Refresh, paintEvent and RunPrint compare the two and attach anew.
    const ProjectDocument* doc = m_host.GetProjectDoc();
    return doc ? doc->GetActiveFbdProgram() : nullptr;
}

void CFBDView::AttachProgram() {
    SyncViewport();
    Carry(m_controller.AttachProgram(GetProgram()));
}

void CFBDView::UpdateScrollSizes() {
    UpdateScrollBars();
}

void CFBDView::UpdateScrollBars() {
    const Size total = m_controller.ScrollTotal();
    const QSize client = viewport()->size();
    // The range ends where the far edge of the content meets the edge of the viewport: content
    // 2000 wide in a viewport 600 wide scrolls from 0 to 1400, and narrower content gives 0.
    horizontalScrollBar()->setRange(0, std::max(0, total.cx - client.width()));
    // A page step is not larger than the viewport, so paging skips no content: 300 in a viewport
    // 300 wide, 480 in one 900 wide. The inner max keeps the step at 1 or more before the view has
    // a size.
    horizontalScrollBar()->setPageStep(std::min(kFbdScrollPage, std::max(1, client.width())));
    horizontalScrollBar()->setSingleStep(kFbdScrollLine);
    verticalScrollBar()->setRange(0, std::max(0, total.cy - client.height()));
    verticalScrollBar()->setPageStep(std::min(kFbdScrollPage, std::max(1, client.height())));
    verticalScrollBar()->setSingleStep(kFbdScrollLine);
    // A smaller range can pull the scroll value back, so the controller gets the resulting
    // viewport.
    SyncViewport();
}

void CFBDView::SyncViewport() {
    const QPoint origin = ScrollOrigin();
    m_controller.SetViewport({origin.x(), origin.y(), viewport()->width(), viewport()->height()});
}

QPoint CFBDView::ScrollOrigin() const {
    return {horizontalScrollBar()->value(), verticalScrollBar()->value()};
}

// Adds the scroll offset: a click at (30, 40) with the view scrolled to (0, 480) is the layout
// point (30, 520).
Point CFBDView::LogicalPoint(QPoint viewportPoint) const {
    const QPoint p = viewportPoint + ScrollOrigin();
    return {p.x(), p.y()};
}

void CFBDView::ScrollToCurrent() {
    SyncViewport();
    Carry(m_controller.ScrollToCurrent());
}

void CFBDView::OnShowCursor() {
    SyncViewport();
    Carry(m_controller.OnShowCursor());
}

// ---- Carrying out the rules' answers ---------------------------------------------------

void CFBDView::Carry(const FBDViewResponse& response) {
    // The order of the steps matters. The scroll ranges come first, because setValue clamps to the
    // range and a jump into newly added layout would stop short. The old edit is closed before a
    // new one is opened, because OpenEdit does nothing while m_edit is set. The context menu comes
    // last: it runs its own event loop, and the chosen command can lead back into Carry.
    if (response.layoutChanged) UpdateScrollBars();
    if (response.scrollTo) {
        horizontalScrollBar()->setValue(response.scrollTo->x);
        verticalScrollBar()->setValue(response.scrollTo->y);
        SyncViewport();
    }
    if (response.cursor) SetCursorResource(int32_t(*response.cursor));
    if (response.confinePointer && !m_grabbing) {
        // Qt cannot hold the pointer inside a window: the view keeps every
        // mouse event until the release instead.
        viewport()->grabMouse();
        m_grabbing = true;
    }
    if (response.releasePointer && m_grabbing) {
        viewport()->releaseMouse();
        m_grabbing = false;
    }
    if (response.closeEdit && m_edit) {
        // The rules dropped the edit: it goes without reporting its text.
        CFBDEdit* dropped = m_edit;
        // Cleared before hide(), which can move the focus: FinishEdit ignores an edit that is no
        // longer m_edit. The deletion is deferred because the edit itself may be further up the
        // call stack.
        m_edit = nullptr;
        dropped->OnFinish({});
        dropped->hide();
        dropped->deleteLater();
        m_tip->Hide();
    }
    if (response.hideEditTip) m_tip->Hide();
    if (response.pointerTip) {
        if (response.pointerTip->text.empty())
            m_tip->Hide();
        else
            m_tip->ShowAt(response.pointerTip->text, QCursor::pos() + QPoint(12, 18));
    }
    if (response.openEdit) OpenEdit(*response.openEdit);
    if (response.repaint || response.layoutChanged) viewport()->update();
    if (response.showContextMenu) ShowPopupMenu();
}

void CFBDView::SetCursorResource(int32_t resource) {
    m_cursorResource = resource;
    viewport()->setCursor(FbdCursor(resource));
}

// ---- In-place operand edit ----------------------------------------------------------------

void CFBDView::OpenEdit(const FBDOperandEditRequest& request) {
    // A request that comes while an edit is open is dropped, so the open one must be finished or
    // closed first.
    if (m_edit) return;
    const QFont font = QtFont(m_style.element.operandFont);
    const QPoint origin = ScrollOrigin();
    int x = request.position.x - origin.x();
    const int y = request.position.y - origin.y();
    const int width = std::max(request.width, 8);
    // A left-aligned edit that would begin left of the viewport starts at 1. Another one that
    // would run past the right edge is moved back to end there: 80 wide at x 750 in a viewport 800
    // wide starts at 720.
    if (request.alignLeft) {
        if (x < 0) x = 1;
    } else if (x + width > viewport()->width()) {
        x = viewport()->width() - width;
    }
    auto* edit =
        new CFBDEdit(request.element, request.role, request.network, request.upperCase, font, viewport());
    edit->setAlignment(request.alignLeft ? Qt::AlignLeft : Qt::AlignRight);
    // The edit is 10 higher than the font and starts 5 higher, so the extra room is split evenly
    // above and below the text line.
    edit->setGeometry(x, y - 5, width, QFontMetrics(font).height() + 10);
    edit->setText(ToQString(request.text));
    edit->setMaxLength(kOperandEditMaxLength);
    edit->OnFinish([this](CFBDEdit& finished, const std::string& text, bool cancelled) {
        FinishEdit(finished, text, cancelled);
    });
    // Connected after the first setText, so filling in the stored text runs no check and Invalid()
    // stays 0 until the text changes.
    connect(edit, &QLineEdit::textChanged, this,
            [this, edit] { edit->SetInvalid(m_controller.EditTextValid(ToCodePage(edit->text())) ? 0 : 1); });
    // Set before the edit is shown and takes the focus, because FinishEdit accepts a report only
    // from the edit held here.
    m_edit = edit;
    edit->show();
    edit->setFocus(Qt::OtherFocusReason);
    edit->selectAll();
    if (!request.tip.empty())
        m_tip->ShowAt(request.tip, edit->mapToGlobal(QPoint(0, edit->height())));
    else
        m_tip->Hide();
}

// m_edit is cleared before anything else: hiding the edit or moving the focus then cannot finish
// it a second time, and Carry finds no old edit to close. The edit is still inside its own call at
// this point, so it is deleted later and not at once.
void CFBDView::FinishEdit(CFBDEdit& edit, const std::string& text, bool cancelled) {
    if (m_edit != &edit) return;
    m_edit = nullptr;
    edit.hide();
    edit.deleteLater();
    if (edit.hasFocus() || !hasFocus()) setFocus(Qt::OtherFocusReason);
    Carry(cancelled ? m_controller.CancelOperandEdit() : m_controller.CommitOperandEdit(text));
    m_tip->Hide();
}

void CFBDView::CommitOpenEdit() {
    if (!m_edit) return;
    // An edit starts with its cancel flag at 1, so without this line Finish would report the text
    // as discarded. The report reaches FinishEdit, which clears m_edit, so a second call returns
    // at the top.
    m_edit->SetCancel(0);
    m_edit->Finish();
}

// ---- EditorView ----------------------------------------------------------------------------

void CFBDView::ReleaseProgram() {
    // The text is committed while the controller still has the program it was typed for.
    CommitOpenEdit();
    m_controller.UnselectAll();
}

void CFBDView::OnProgramActivated() {
    AttachProgram();
}

void CFBDView::ClearUndoHistory() {
    m_controller.ClearUndo();
}

void CFBDView::Refresh() {
    // A switched program is attached anew; the same program is only laid out again, and the scroll
    // ranges are fitted to its new size.
    if (GetProgram() != Program())
        AttachProgram();
    else {
        m_controller.Relayout();
        UpdateScrollBars();
    }
    viewport()->update();
    ScrollToCurrent();
}

void CFBDView::ShowCompileError() {
    Refresh();
}

void CFBDView::DeselectAll() {
    if (Program()) Program()->ClearSelection();
    viewport()->update();
}

void CFBDView::SendFind(const FindRequest& request) {
    SyncViewport();
    Carry(m_controller.OnFind(request.mode, request.text));
}

// ---- Monitoring ------------------------------------------------------------------------------

void CFBDView::ShowDeviceCommentsAnew() {
    viewport()->update();
}

void CFBDView::RefreshMonitorValues() {
    CFBDProgram* program = Program();
    // Outside monitoring nothing is sent to the host, so callers need not ask first.
    if (!program || !m_host.IsMonitoring()) return;
    FBDWatchLists lists = FBDProgramWatchLists(*program);
    m_host.SetMonitorWatchList(std::move(lists.addresses));
    m_host.SetMonitorWatchTexts(std::move(lists.operandTexts));
}

// Block widths depend on the monitor mode: the program is laid out again
// when monitoring starts or stops.
void CFBDView::OnMonitorToggle() {
    if (!m_viewHost.ProgramAccess() || !Program()) return;
    if (m_host.IsMonitoring()) {
        m_host.StopMonitoring();
        m_controller.Relayout();
        UpdateScrollSizes();
        viewport()->update();
        return;
    }
    // The start reports through a callback that can run after the view is gone; the QPointer is
    // null by then and the report is dropped. A start that failed leaves the layout alone.
    QPointer<CFBDView> self(this);
    m_host.StartMonitoring([self](bool started) {
        if (!self || !started) return;
        self->m_controller.Relayout();
        self->UpdateScrollSizes();
        self->RefreshMonitorValues();
        self->viewport()->update();
    });
}

void CFBDView::OnSimulationSwitched() {
    // The layout comes first, since the scroll sizes are read from its new total.
    m_controller.Relayout();
    UpdateScrollSizes();
    viewport()->update();
}

void CFBDView::ShowMonitorValues(const std::vector<MonitorValueRecord>& /*values*/) {
    // The blocks read their values from the frame's image when they draw.
    viewport()->update();
}

void CFBDView::SendReplace(const ReplaceRequest& request, int32_t param) {
    // Committed first, so that the replacement also covers an operand just typed and a later
    // commit cannot write the old device back.
    CommitOpenEdit();
    SyncViewport();
    Carry(CommitReplace(m_controller, m_viewHost, request.oldDevice, request.newDevice, param));
    viewport()->update();
}

void CFBDView::SetPlacementTool(int32_t toolCode) {
    Carry(m_controller.SetToolCode(toolCode));
    // Set from the controller's state in any case, since the answer need not name a cursor.
    SetCursorResource(int32_t(m_controller.Cursor()));
}

// ---- Painting ------------------------------------------------------------------------------

void CFBDView::PaintInto(QPainter& painter, const QRect& exposed) {
    CMemDC memDc(painter, exposed, ScrollOrigin());
    const QPoint origin = ScrollOrigin();
    FBDPaintArea area;
    // The viewport in layout coordinates, given by its edges and not by its size: 800 by 600
    // scrolled to (0, 480) is 0, 480, 800, 1080. SetViewport takes the width and height instead.
    area.visible = {origin.x(), origin.y(), origin.x() + viewport()->width(),
                    origin.y() + viewport()->height()};
    area.exposed = memDc.ClipBox();
    area.maxNetworkWidth = m_controller.GetMaxNetworkWidth();
    const std::string locked = m_host.ProgramEditable() ? std::string() : ResourceString(kLockedText);
    PaintFBDView(memDc.Dc(), Program(), m_style, area, m_controller.Marks(), locked);
}

void CFBDView::paintEvent(QPaintEvent* event) {
    QV_ASSERT_UI_THREAD();
    // While a print job holds the tiles' positions the screen keeps what it
    // shows.
    if (m_printing) return;
    // A switch of the document's program shows at the next paint.
    if (GetProgram() != Program()) AttachProgram();
    QPainter painter(viewport());
    PaintInto(painter, event->rect());
}

void CFBDView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollBars();
}

void CFBDView::scrollContentsBy(int dx, int dy) {
    // The scroll bars already hold their new values here. dx and dy are the movement of the
    // content and so have the opposite sign: scrolling down by 48 gives a dy of -48.
    SyncViewport();
    if (m_edit) m_edit->move(m_edit->pos() + QPoint(dx, dy));
    // Shifts the pixels already painted, so that only the uncovered strip needs a paint.
    viewport()->scroll(dx, dy);
}

// ---- Showing, focus, commands ----------------------------------------------------------------

void CFBDView::showEvent(QShowEvent* event) {
    QAbstractScrollArea::showEvent(event);
    m_environment->Install();
    InstallCommands();
    // The parent can change after construction, so the frame is looked up at each show and not in
    // the constructor.
    if (parentWidget()) m_frameHooks.Attach(parentWidget());
    if (!Program()) AttachProgram();
}

void CFBDView::focusInEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusInEvent(event);
    m_environment->Install();
    InstallCommands();
}

// Puts this view's commands at the view level in place of those there before. It runs on show and
// on focus, so the router follows the view in use. m_router is kept for the popup menu and the
// destructor.
void CFBDView::InstallCommands() {
    m_router = &m_host.Router();
    m_router->SetTarget(CommandLevel::View, &m_commands);
}

void CFBDView::RegisterCommands() {
    const auto editCommand = [this](CommandUi& ui) { ui.Enable(m_controller.EditCommandEnabled()); };
    // Wraps a controller rule in the steps these commands share: focus to the view, typed text
    // committed, viewport passed on, answer carried out. The returned handler holds its own copy
    // of the member pointer, since it runs long after this function has returned.
    const auto run = [this](FBDViewResponse (CFBDViewController::*rule)()) {
        return [this, rule] {
            setFocus(Qt::OtherFocusReason);
            CommitOpenEdit();
            SyncViewport();
            Carry((m_controller.*rule)());
        };
    };
    m_commands.OnCommand(kUndo, run(&CFBDViewController::OnEditUndo));
    m_commands.OnUpdate(kUndo, [this](CommandUi& ui) { ui.Enable(m_controller.CanUndo()); });
    m_commands.OnCommand(kRedo, run(&CFBDViewController::OnEditRedo));
    m_commands.OnUpdate(kRedo, [this](CommandUi& ui) { ui.Enable(m_controller.CanRedo()); });
    m_commands.OnCommand(kCopy, run(&CFBDViewController::OnEditCopy));
    m_commands.OnUpdate(kCopy, editCommand);
    m_commands.OnCommand(kCut, run(&CFBDViewController::OnEditCut));
    m_commands.OnUpdate(kCut, editCommand);
    m_commands.OnCommand(kPaste, run(&CFBDViewController::OnEditPaste));
    m_commands.OnUpdate(kPaste, editCommand);
    m_commands.OnCommand(kSelectAll, run(&CFBDViewController::OnSelectAll));
    m_commands.OnUpdate(kSelectAll, editCommand);
    m_commands.OnCommand(kDelete, run(&CFBDViewController::OnDelete));
    m_commands.OnCommand(kShowComments, run(&CFBDViewController::OnShowComments));
    m_commands.OnUpdate(kShowComments, [this](CommandUi& ui) {
        ui.Enable(m_host.ProgramEditable());
        if (m_host.ProgramEditable()) ui.SetCheck(m_controller.ShowCommentsChecked());
    });
    m_commands.OnCommand(kLineComment, [this] { OnLineComment(); });
    m_commands.OnCommand(kLineCommentMenu, [this] { OnLineComment(); });
    m_commands.OnUpdate(kLineComment, editCommand);
    m_commands.OnUpdate(kLineCommentMenu, editCommand);
    m_commands.OnCommand(kListFind, [this] { m_controller.OnListFind(); });
    m_commands.OnCommand(kPrint, [this] { OnFilePrintCommand(); });
    m_commands.OnCommand(kPrintPreview, [this] { PrintPreview(); });
    // Go to is never offered in the FBD view.
    m_commands.OnUpdate(kGoto, [](CommandUi& ui) { ui.Enable(false); });
    m_commands.OnUpdate(kGotoOther, [](CommandUi& ui) { ui.Enable(false); });
}

void CFBDView::OnLineComment() {
    CommitOpenEdit();
    // The controller gives the text to start from, or nothing, which ends the command before a
    // dialog opens. FinishLineComment runs only after OK.
    const std::optional<std::string> start = m_controller.BeginLineComment();
    if (!start) return;
    CBlockCommentDlg dialog(this);
    dialog.SetTitle(ResourceString(kLineCommentTitle));
    dialog.SetComment(*start);
    if (dialog.exec() == QDialog::Accepted) Carry(m_controller.FinishLineComment(dialog.Comment()));
    viewport()->update();
}

// ---- Mouse and keys ----------------------------------------------------------------------------

void CFBDView::mousePressEvent(QMouseEvent* event) {
    // An open edit commits its text before the click is handled (taking the
    // focus alone would discard it).
    CommitOpenEdit();
    setFocus(Qt::MouseFocusReason);
    SyncViewport();
    if (event->button() == Qt::RightButton) {
        // No menu is opened here: if one is due, the answer says so and Carry shows it.
        Carry(m_controller.OnRButtonDown());
        return;
    }
    if (event->button() != Qt::LeftButton) return;
    Carry(m_controller.OnLButtonDown(LogicalPoint(event->position().toPoint()),
                                     FbdMouseFlags(event->buttons(), event->modifiers())));
}

// A double click edits what it hits through the dialog of its kind; an open
// in-place edit is cancelled first, so the dialog starts from the stored
// operands.
void CFBDView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    SyncViewport();
    if (m_edit) {
        m_edit->SetCancel(1);
        m_edit->Finish();
    }
    // While monitoring or simulating the click opens the set-value dialog
    // for a device of the selected block instead.
    const bool monitorPath =
        (m_viewHost.IsMonitoring() && !m_viewHost.OnlineEditMode()) || m_viewHost.IsSimulating();
    if (monitorPath) {
        if (!m_viewHost.ProgramAccess() || !Program()) return;
        const Point point = LogicalPoint(event->position().toPoint());
        const FBDSetValuePreset preset = SetValuePresetAt(*Program(), point);
        SetValueRequest request;
        request.bitDevice = preset.bitDevice;
        request.wordDevice = preset.wordDevice;
        m_host.OpenSetValueDialog(request);
        return;
    }
    Carry(RunDoubleClickEdit(this, m_controller, m_viewHost, LogicalPoint(event->position().toPoint()),
                             (event->modifiers() & Qt::ControlModifier) != 0));
    viewport()->update();
}

void CFBDView::mouseMoveEvent(QMouseEvent* event) {
    SyncViewport();
    Carry(m_controller.OnMouseMove(LogicalPoint(event->position().toPoint()),
                                   FbdMouseFlags(event->buttons(), event->modifiers())));
}

void CFBDView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    SyncViewport();
    Carry(m_controller.OnLButtonUp(LogicalPoint(event->position().toPoint())));
    // Ends a grab that the answer did not release; otherwise the viewport would go on taking all
    // mouse events with the button up.
    if (m_grabbing) {
        viewport()->releaseMouse();
        m_grabbing = false;
    }
}

void CFBDView::wheelEvent(QWheelEvent* event) {
    QAbstractScrollArea::wheelEvent(event);
    SyncViewport();
}

void CFBDView::keyPressEvent(QKeyEvent* event) {
    const int32_t key = FbdKeyCode(event->key());
    const bool control = (event->modifiers() & Qt::ControlModifier) != 0;
    // Keys the rules do not know, and F without Ctrl, go to the base class. The others stop here,
    // so that the scroll area does not scroll on the same arrow or page key as well.
    if (key == 0 || (key == FBDKey::F && !control)) {
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    SyncViewport();
    Carry(m_controller.OnKeyDown(key, control));
}

void CFBDView::ShowPopupMenu() {
    const FBDContextMenuStates states = m_controller.ContextMenuStates();
    QMenu menu(this);
    FillResourceMenu(menu, kPopupMenu, [&states](QAction& action, uint32_t id) {
        if (id == kUndo) action.setEnabled(states.undoEnabled);
        if (id == kRedo) action.setEnabled(states.redoEnabled);
        if (id == kShowComments) {
            action.setCheckable(true);
            action.setChecked(states.commentsChecked);
        }
    });
    // exec() returns null when the menu is dismissed. The chosen id goes through the router, so
    // the handlers from RegisterCommands run with their commit of an open edit.
    QAction* chosen = menu.exec(QCursor::pos());
    if (chosen && m_router) m_router->Execute(chosen->data().toUInt());
}

// ---- Printing ----------------------------------------------------------------------------------

void CFBDView::OnFilePrintCommand() {
    if (!m_host.ProgramEditable()) return;
    // The question is asked only while m_printPrompt is set, and an answer other than Yes ends the
    // command.
    if (m_printPrompt && Ui().MessageBox(ResourceString(kPrintQuestion), {},
                                         MsgBox::YesNo | MsgBox::IconQuestion) != MsgBox::IdYes)
        return;
    RunPrint(false);
}

// Prints without the editable check and the question of OnFilePrintCommand.
void CFBDView::PrintNow() {
    RunPrint(false);
}

void CFBDView::PrintPreview() {
    if (!m_host.ProgramEditable()) return;
    // One uncompiled network is enough to refuse the preview.
    if (const CFBDProgram* program = Program(); program && HasUncompiledNetwork(*program)) {
        Ui().MessageBox(ResourceString(kPreviewRefused));
        return;
    }
    RunPrint(true);
}

bool CFBDView::RunPrint(bool preview) {
    // The commit and the attach change the layout, so they come before the job starts. m_printing
    // then holds back paintEvent until the job has returned, and the update brings the screen up
    // to date. A preview returns true; a print returns the result of its job.
    CommitOpenEdit();
    if (GetProgram() != Program()) AttachProgram();
    PrintState& state = m_host.Printing().GetPrintState();
    m_printing = true;
    bool printed = true;
    if (preview)
        PreviewViewJob(*this, state, this);
    else
        printed = PrintViewJob(*this, state, this);
    m_printing = false;
    viewport()->update();
    return printed;
}

void CFBDView::BeginPrinting(DrawContext& dc, PrintJobInfo& info) {
    // The print state picks the job anew in each of the three callbacks, so it must stay the same
    // from BeginPrinting to EndPrinting, or a job would end that had not begun.
    if (ListPrintJob::Active(m_host.Printing().GetPrintState()))
        m_listJob.BeginPrinting(dc, info);
    else
        m_printJob.BeginPrinting(dc, info);
}

void CFBDView::PrintPage(DrawContext& dc, PrintJobInfo& info) {
    if (ListPrintJob::Active(m_host.Printing().GetPrintState()))
        m_listJob.PrintPage(dc, info);
    else
        m_printJob.PrintPage(dc, info);
}

void CFBDView::EndPrinting(DrawContext& dc, PrintJobInfo& info) {
    if (ListPrintJob::Active(m_host.Printing().GetPrintState()))
        m_listJob.EndPrinting(dc, info);
    else
        m_printJob.EndPrinting(dc, info);
}

// ---- Registration --------------------------------------------------------------------------------

void RegisterFbdEditor() {
    // Only a factory is registered; a view comes into being when the registry calls it, and the
    // parent widget then owns it.
    RegisterEditorView(ViewKind::FBD, [](EditorHost& host, QWidget* parent) -> QWidget* {
        return new CFBDView(host, parent);
    });
}

} // namespace qv

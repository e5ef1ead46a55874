#include "editors/il/ui/CBooleanView.h"

#include "controls/ListInputCodes.h"
#include "controls/ui/CXListCtrl.h"
#include "controls/ui/ListQtInput.h"
#include "core/il/CBooleanProgram.h"
#include "core/services/ResourceStrings.h"
#include "document/FindAllSearch.h"
#include "document/ProjectDocument.h"
#include "editors/NextProgram.h"
#include "editors/il/ILCommandState.h"
#include "editors/il/ILFind.h"
#include "editors/il/ui/ILGridList.h"
#include "editors/ui/EditorViewRegistry.h"
#include "platform/UiServices.h"
#include "platform/qt/QtText.h"
#include "print/PrintHost.h"
#include "print/ui/PrintJobRunner.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QPointer>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace qv {

CBooleanView::CBooleanView(EditorHost& host, QWidget* parent)
    : QWidget(parent), m_host(host), m_frameHooks(host), m_features(m_editor, host),
      m_printCommands([this] { PrintViewJob(*this, m_host.Printing().GetPrintState(), this); },
                      [this] { PreviewViewJob(*this, m_host.Printing().GetPrintState(), this); }) {
    setFocusPolicy(Qt::StrongFocus);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_list = new ILGridList(this);
    m_list->setObjectName(QString::number(kListId));
    layout->addWidget(m_list);
    setFocusProxy(m_list);

    // Report view, several rows selectable, the whole row highlighted.
    ListContent& content = m_list->Content();
    content.singleSelection = false;
    content.fullRowSelect = true;
    for (int32_t column = 0; column < kILGridColumns; ++column)
        m_list->InsertColumn(column, ResourceString(kILColumnHeaderFirst + column), kColumnWidth,
                             ColumnFormat::Left);
    m_list->SetFirstColumnFormat(ColumnFormat::Centre);
    content.SetRowSource(&m_rows);
    m_list->SetOwner(this);

    m_list->installEventFilter(this);
    m_list->viewport()->installEventFilter(this);
    QScrollBar* scroll = m_list->verticalScrollBar();
    connect(scroll, &QAbstractSlider::sliderReleased, this, [this] { OnScrollEnded(); });
    connect(scroll, &QAbstractSlider::actionTriggered, this, [this](int action) {
        // A click on an arrow or the track is a scroll of its own; the thumb
        // ends its scroll when it is let go.
        if (action != QAbstractSlider::SliderMove && action != QAbstractSlider::SliderNoAction)
            QTimer::singleShot(0, this, [this] { OnScrollEnded(); });
    });

    // The value display keeps the value rows through every rebuild.
    m_valueRows = &m_features.values;
    otherKeys = [this](int32_t vk, bool ctrl) { m_features.keys.OnKeyDown(uint32_t(vk), ctrl); };
    doubleClick = [this] { m_features.keys.OnLButtonDblClk(); };

    RegisterCommands();
    OnProgramActivated();
}

CBooleanView::~CBooleanView() {
    m_list->Content().SetRowSource(nullptr);
    if (m_router && m_router->Target(CommandLevel::View) == &m_commands)
        m_router->SetTarget(CommandLevel::View, nullptr);
}

ProjectDocument* CBooleanView::Document() const {
    return m_host.GetProjectDoc();
}

// ---- Commands -------------------------------------------------------------------

ILViewState CBooleanView::ViewState() {
    ILViewState state = ILCommandState(m_editor);
    state.editable = state.editable && m_host.ProgramEditable();
    return state;
}

void CBooleanView::RegisterCommands() {
    // Every command, from a menu, the tool bar, a hot key of the main window
    // or the context menu, acts on the rows the list shows highlighted.
    const ILCommandRegistrar on = [this](uint32_t id, std::function<void()> handler) {
        m_commands.OnCommand(id, [this, handler = std::move(handler)] {
            TakeListSelection();
            handler();
        });
    };
    m_features.RegisterCommands(m_commands, on, [this] { return ViewState(); });
    auto rule = [this](CommandUi& ui) { ui.Enable(IsILCommandEnabled(int32_t(ui.Id()), ViewState())); };
    on(kPrintCommand, [this] { m_printCommands.OnPrintProgram(); });
    on(kPrintDirectCommand, [this] { m_printCommands.OnPrintDirect(); });
    on(kPrintPreviewCommand, [this] { m_printCommands.OnPrintPreview(); });
    on(kPrintPreviewMenuCommand, [this] { m_printCommands.OnPrintPreview(); });
    on(kAcceptedCommand, [] {});
    on(kAcceptedCommand2, [] {});
    on(kErrorCheckCommand, [this] { OnCheckProgram(); });
    on(kInstructionHelpCommand, [this] { OnInstructionHelp(); });
    on(kListFindCommand, [this] { OnListFind(); });
    on(kLocateCommand, [this] { OnLocate(); });
    on(kReplaceDialogCommand, [this] { OnReplaceDialog(); });
    for (uint32_t id : {kPrintCommand, kPrintDirectCommand, kPrintPreviewCommand, kPrintPreviewMenuCommand,
                        kAcceptedCommand, kAcceptedCommand2, kErrorCheckCommand, kInstructionHelpCommand,
                        kListFindCommand, kLocateCommand, kReplaceDialogCommand})
        m_commands.OnUpdate(id, rule);
}

bool CBooleanView::RunCommand(uint32_t id) {
    if (m_router && m_router->Target(CommandLevel::View) == &m_commands) return m_router->Execute(id);
    // Outside the main window: the view's own map alone.
    if (const CommandMap::Update* update = m_commands.FindUpdate(id)) {
        CommandUi ui(id);
        (*update)(ui);
        if (ui.EnableSet() && !ui.Enabled()) return false;
    }
    const CommandMap::Handler* handler = m_commands.FindHandler(id);
    if (!handler) return false;
    (*handler)(id);
    return true;
}

void CBooleanView::InstallCommands() {
    // The main window routes menu and toolbar commands to the active view.
    m_router = &m_host.Router();
    m_router->SetTarget(CommandLevel::View, &m_commands);
    if (!m_modeText.empty()) m_host.SetStatusPaneText(5, m_modeText);
}

void CBooleanView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    InstallCommands();
    if (parentWidget()) m_frameHooks.Attach(parentWidget());
    // The selection restored before the view had its size comes into view.
    if (!m_shownOnce) {
        m_shownOnce = true;
        QTimer::singleShot(0, this, [this] { m_editor.EnsureSelectionVisible(); });
    }
}

void CBooleanView::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    InstallCommands();
}

// ---- EditorView -------------------------------------------------------------------

void CBooleanView::ReleaseProgram() {
    TakeListSelection();
    m_editor.StoreSelectedRow();
}

void CBooleanView::OnProgramActivated() {
    // The first program gets its device-comment rows built; a later switch
    // keeps each program's rows and stored row.
    const bool initial = !m_activatedOnce;
    m_activatedOnce = true;
    m_editor.ShowProgram(initial);
}

void CBooleanView::Refresh() {
    m_list->viewport()->update();
    m_editor.EnsureSelectionVisible();
}

void CBooleanView::ShowDeviceCommentsAnew() {
    // The device-comment rows are copies of the comments: made anew.
    if (CBooleanProgram* program = m_editor.Program()) program->RebuildRows();
    RebuildList();
}

void CBooleanView::RebuildList() {
    TakeListSelection();
    m_editor.RefreshList(0, 0);
}

void CBooleanView::GotoStep(int32_t row) {
    SelectItemAtTop(m_editor.RowToItem(row));
}

void CBooleanView::SelectItemAtTop(int32_t item) {
    if (item < 0) return;
    ILGridSelection& selection = m_editor.Selection();
    selection.DeselectAll();
    selection.Select(item);
    SelectionChanged();
    ScrollItemToTop(item);
}

void CBooleanView::SetValueRowsHook(ILValueRowsHook* hook) {
    m_valueRows = hook;
    m_editor.SetValueRowsHook(hook);
}

void CBooleanView::RefreshMonitorValues() {
    if (m_valueRows) m_valueRows->RefreshMonitorValues();
}

void CBooleanView::UpdateMonitorCells(int32_t insert) {
    if (m_valueRows) m_valueRows->UpdateMonitorCells(insert);
    m_list->viewport()->update();
}

void CBooleanView::SendFind(const FindRequest& request) {
    ProjectDocument* doc = Document();
    if (!doc) return;
    TakeListSelection();
    const int32_t start = m_editor.FirstSelected();
    const ILFindResult result = RunILFind(doc->programs, doc->activeProgramIndex, m_editor, start, request);
    ILGridSelection& selection = m_editor.Selection();
    switch (result.outcome) {
    case ILFindResult::InvalidInstruction:
        Ui().MessageBox(ResourceString(kILFindInvalidInstructionText));
        return;
    case ILFindResult::NoDevice:
        m_editor.ShowILErrorText(kILFindNoDeviceError);
        return;
    case ILFindResult::NotFound:
        m_editor.ShowILErrorText(kILFindNotFoundError);
        // The search began at this item: it is selected again.
        selection.DeselectAll();
        if (start >= 0) selection.Select(start);
        SelectionChanged();
        return;
    case ILFindResult::Hit:
        break;
    }
    if (result.item >= 0) {
        selection.DeselectAll();
        selection.Select(result.item);
        SelectionChanged();
        FocusList();
        ScrollItemToTop(result.item);
        return;
    }
    const FindHit hit = MakeProgramHit(result.kind, result.program, result.row, result.column);
    EditorHost* frame = &m_host;
    // This view stays and shows the other IL program, unless it is the
    // block pane of an SFC program's frame, which the switch replaces.
    const bool showsProgram = doc->IsValidProgramIndex(doc->activeProgramIndex) &&
                              doc->programs[size_t(doc->activeProgramIndex)].kind == ProgramKind::IL;
    if (result.kind == ProgramKind::IL && showsProgram) {
        frame->ShowFindHit(hit);
        return;
    }
    // Another kind of program replaces this view: after this call returns.
    QTimer::singleShot(0, qApp, [frame, hit] { frame->ShowFindHit(hit); });
}

void CBooleanView::SendReplace(const ReplaceRequest& request, int32_t param) {
    TakeListSelection();
    m_features.replace.OnReplace(request, param);
}

// ---- Input -------------------------------------------------------------------------

bool CBooleanView::ClaimsKey(const QKeyEvent& key) {
    if (!(key.modifiers() & Qt::ControlModifier)) return false;
    switch (key.key()) {
    case Qt::Key_F4:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_F:
    case Qt::Key_Z:
        return true;
    default:
        return false;
    }
}

bool CBooleanView::HandlePreTranslatedKey(const QKeyEvent& key) {
    if (key.type() != QEvent::KeyPress || !(key.modifiers() & Qt::ControlModifier)) return false;
    // An IL child window is not closed by Ctrl+F4.
    if (key.key() == Qt::Key_F4) return true;
    if (key.key() != Qt::Key_Tab && key.key() != Qt::Key_Backtab) return false;
    // The next program of the project; run after this event, since a
    // program of another kind replaces this view.
    EditorHost* frame = &m_host;
    if (!frame->GetProjectDoc()) return true;
    QTimer::singleShot(0, qApp, [frame] {
        const ProjectDocument* doc = frame->GetProjectDoc();
        if (!doc || doc->programs.empty()) return;
        frame->ActivateProgram(NextProgramIndex(frame->CurrentProgram(), int32_t(doc->programs.size())));
        frame->SelectActiveProgramItem();
    });
    return true;
}

bool CBooleanView::event(QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride && ClaimsKey(static_cast<QKeyEvent&>(*event))) {
        event->accept();
        return true;
    }
    if (event->type() == QEvent::KeyPress && HandlePreTranslatedKey(static_cast<QKeyEvent&>(*event))) {
        event->accept();
        return true;
    }
    return QWidget::event(event);
}

bool CBooleanView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_list) {
        if (event->type() == QEvent::ShortcutOverride && ClaimsKey(static_cast<QKeyEvent&>(*event))) {
            event->accept();
            return true;
        }
        if (event->type() == QEvent::KeyPress) {
            auto& key = static_cast<QKeyEvent&>(*event);
            if (HandlePreTranslatedKey(key)) return true;
            const uint32_t vk = VirtualKeyOf(key);
            // The list moves its selection with the arrow and page keys; the
            // keys of the editing go to the view.
            if (XListLogic::KeyGoesToOwner(vk) && vk != Vk::Shift && vk != Vk::Control) {
                OnKeyDown(int32_t(vk), key.modifiers() & Qt::ControlModifier);
                return true;
            }
        }
    } else if (watched == m_list->viewport() && event->type() == QEvent::Wheel && IsMonitoring()) {
        // While monitoring the wheel does not scroll the grid.
        event->accept();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void CBooleanView::OnKeyDown(int32_t vk, bool ctrl) {
    TakeListSelection();
    if (otherKeys) otherKeys(vk, ctrl);
}

void CBooleanView::OnDoubleClick() {
    TakeListSelection();
    if (doubleClick) doubleClick();
}

void CBooleanView::OnListLButtonDblClk(unsigned, Point) {
    OnDoubleClick();
}

void CBooleanView::OnListRButtonDown(unsigned, Point point) {
    OnContextMenu(m_list->viewport()->mapToGlobal(QPoint(point.x, point.y)));
}

ILPopupStates CBooleanView::PopupStates() {
    ILPopupStates states;
    states.view = ViewState();
    if (CBooleanProgram* program = Program()) {
        ILUndo undo = m_editor.UndoOfProgram();
        states.undoKind = undo.CanUndo() ? undo.UndoKind() : -1;
        states.redoKind = undo.CanRedo() ? undo.RedoKind() : -1;
        states.commentsShown = program->commentsShown != 0;
    }
    return states;
}

void CBooleanView::OnContextMenu(const QPoint& globalPosition) {
    TakeListSelection();
    if (!m_host.ProgramEditable() || m_editor.ProgramEditable() == 0) return;
    std::unique_ptr<QMenu> menu(BuildILPopupMenu(PopupStates(), this));
    const QAction* chosen = menu->exec(globalPosition);
    if (!chosen) return;
    const uint32_t entry = chosen->data().toUInt();
    menu.reset();
    RunCommand(ILPopupCommand(entry));
}

void CBooleanView::OnScrollEnded() {
    if (IsMonitoring()) RefreshMonitorValues();
}

void CBooleanView::TakeListSelection() {
    // The list always shows the editor's selection after the editor changed
    // it, and what the user chose since: the list's highlighted rows are the
    // selection.
    const ListContent& content = m_list->Content();
    ILGridSelection& selection = m_editor.Selection();
    selection.DeselectAll();
    for (int32_t row = content.NextSelected(); row >= 0; row = content.NextSelected(row))
        selection.Select(row);
}

// ---- Commands of this view ------------------------------------------------------------

void CBooleanView::OnEditUndo() {
    m_features.undo.OnUndo();
}

void CBooleanView::OnEditRedo() {
    m_features.undo.OnRedo();
}

void CBooleanView::OnMonitorToggle() {
    TakeListSelection();
    if (IsMonitoring()) {
        m_features.toggle.StopMonitoring();
        return;
    }
    // The controller checks and the password run on the frame's link
    // worker; the view collects its values once monitoring is on.
    QPointer<CBooleanView> self(this);
    m_host.StartMonitoring([self](bool started) {
        if (!self || !started) return;
        self->m_features.toggle.OnStarted();
        self->m_list->viewport()->update();
    });
}

void CBooleanView::OnMonitorValues(const std::vector<MonitorValueRecord>& values) {
    m_features.values.OnMonitorValues(values);
    m_list->viewport()->update();
}

void CBooleanView::OnSimulationDisplay() {
    m_features.values.OnSimulationDisplay();
}

// ---- ILEditorHost -----------------------------------------------------------------------

CBooleanProgram* CBooleanView::Program() {
    ProjectDocument* doc = Document();
    CBooleanProgram* program = doc ? doc->GetActiveILProgram() : nullptr;
    if (program) {
        // The device-comment rows read the project's comments and the notes
        // of the special devices.
        program->projectComments = &doc->GetDeviceComments();
        program->specialNotes = doc->specialNotes.get();
    }
    return program;
}

CDeviceCommentStore* CBooleanView::CommentStore() {
    ProjectDocument* doc = Document();
    return doc ? &doc->GetDeviceComments() : nullptr;
}

std::vector<PLabelAlias> CBooleanView::LabelAliases() {
    const ProjectDocument* doc = Document();
    return doc ? doc->aliases : std::vector<PLabelAlias>{};
}

bool CBooleanView::IsMonitoring() {
    return m_host.IsMonitoring();
}

bool CBooleanView::IsSimulating() {
    return m_host.IsSimulating();
}

void CBooleanView::SetProgramEditable(int32_t editable) {
    m_host.SetProgramEditable(editable != 0);
}

void CBooleanView::SetModeText(const std::string& text) {
    m_modeText = text;
    m_host.SetStatusPaneText(5, text);
}

void CBooleanView::MarkProjectModified() {
    m_host.MarkProjectModified();
}

void CBooleanView::GridChanged(int32_t) {
    // The list shows the model anew and keeps its scroll position.
    QScrollBar* scroll = m_list->verticalScrollBar();
    const int32_t top = scroll->value();
    m_list->Content().RowSourceChanged();
    m_list->ScrollRows(top - scroll->value());
}

void CBooleanView::SelectionChanged() {
    const ILGridSelection& selection = m_editor.Selection();
    m_list->Content().SetSelectedRows(selection.Selected(), m_editor.FirstSelected());
    // A click beside the rows selects the last clicked row again: that is
    // the row the editor selected last, not one an edit has moved away from.
    m_list->X().m_nLastClicked = m_editor.FirstSelected();
    m_list->viewport()->update();
}

void CBooleanView::SetRedraw(bool on) {
    m_list->setUpdatesEnabled(on);
}

int32_t CBooleanView::TopItem() {
    return m_list->TopIndex();
}

int32_t CBooleanView::VisibleItems() {
    return std::max(m_list->Geometry().CountPerPage(), 1);
}

void CBooleanView::ScrollItemToTop(int32_t item) {
    m_list->ScrollRows(item - m_list->TopIndex());
}

void CBooleanView::FocusList() {
    m_list->setFocus(Qt::OtherFocusReason);
}

void CBooleanView::PostFrameCommand(uint32_t command) {
    m_host.PostCommand(command);
}

// ---- Registration ------------------------------------------------------------------------

void RegisterILEditor() {
    RegisterEditorView(ViewKind::IL, [](EditorHost& host, QWidget* parent) -> QWidget* {
        return new CBooleanView(host, parent);
    });
}

} // namespace qv

#include "editors/sfc/ui/CSFCFrame.h"

#include "core/program/ViewKind.h"
#include "core/sfc/CSFCChart.h"
#include "core/sfc/SfcTypes.h"
#include "document/ProjectDocument.h"
#include "editors/ladder/ui/CLadderView.h"
#include "editors/sfc/SfcErrorTarget.h"
#include "editors/sfc/SfcWatchList.h"
#include "editors/sfc/ui/CQNPlcView.h"
#include "editors/sfc/ui/CSFCBlackView.h"
#include "editors/ui/EditorViewRegistry.h"
#include "monitor/MonitorValueRecord.h"
#include "platform/UiServices.h"
#include "platform/qt/QtResourceTexts.h"
#include "platform/qt/QtText.h"
#include "print/ListPrintJob.h"
#include "print/PrintHost.h"
#include "print/PrintState.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QPointer>
#include <QResizeEvent>
#include <QSplitter>

#include <algorithm>
#include <cstring>

namespace qv {

namespace {

// The frame stays open while monitoring: "stop monitoring first".
constexpr int32_t kSfcCloseWhileMonitoring = 61471;
constexpr int kSfcMinimumPaneWidth = 10;
// The compile command, which reaches the frame while the block pane is active.
constexpr uint32_t kSfcCompileCommand = 32744;

} // namespace

CSFCFrame::CSFCFrame(EditorHost& host, QWidget* parent) : QWidget(parent), m_host(host), m_paneHost(host) {
    m_paneHost.onWatchList = [this](std::vector<std::string> texts) {
        m_blockWatch = std::move(texts);
        SendWatchLists();
    };
    m_paneHost.onWatchTexts = [this](std::vector<std::string> texts) {
        m_blockTexts = std::move(texts);
        SendWatchLists();
    };
    m_paneHost.onMonitorToggle = [this] { OnMonitorToggle(); };
    m_paneHost.transitionSelected = [this] {
        const SfcChartEditor& editor = m_chart->Editor();
        const CSFCChart* chart = m_chart->GetChart();
        const CSFCElement* element = chart && editor.cursorHasElement
                                         ? chart->GetElement(editor.cursorRow, editor.cursorColumn)
                                         : nullptr;
        return element && element->GetType() == SfcKind::Transition;
    };
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_splitter = new QSplitter(Qt::Horizontal, this);
    m_splitter->setChildrenCollapsible(false);
    layout->addWidget(m_splitter);
    m_chart = new CQNPlcView(host, m_splitter);
    m_chart->setMinimumWidth(kSfcMinimumPaneWidth);
    m_block = new CSFCBlackView(m_splitter);
    m_block->setMinimumWidth(kSfcMinimumPaneWidth);
    m_chart->onShowBlock = [this](int32_t pane, const SFCBlockNotice& notice) { OnShowBlock(pane, notice); };
    m_chart->onActivateBlockPane = [this] { OnActivatePane(2); };
    m_chart->onRefreshMonitor = [this] { RefreshMonitorValues(); };
    m_chart->OnInitialUpdate();
    m_commands.OnCommand(kSfcCompileCommand, [this] { OnCompile(); });
    m_commands.OnUpdate(kSfcCompileCommand, [this](CommandUi& ui) { ui.Enable(CanCompile()); });
    m_host.Router().SetTarget(CommandLevel::ChildFrame, &m_commands);
    m_chart->MakeCommandTarget();
}

CSFCFrame::~CSFCFrame() {
    CommandRouter& router = m_host.Router();
    if (router.Target(CommandLevel::ChildFrame) == &m_commands)
        router.SetTarget(CommandLevel::ChildFrame, nullptr);
    if (router.Target(CommandLevel::View) == &m_chart->Commands())
        router.SetTarget(CommandLevel::View, nullptr);
}

int32_t CSFCFrame::Kind() const {
    return ViewKind::SFC;
}

void CSFCFrame::TakeCommands() {
    // The block pane keeps the commands it holds with the focus.
    if (m_block && m_block->hasFocus()) return;
    m_chart->MakeCommandTarget();
}

EditorView* CSFCFrame::BlockEditorView() const {
    return dynamic_cast<EditorView*>(m_block);
}

void CSFCFrame::OnProgramActivated() {
    m_chart->OnInitialUpdate();
    ShowCurrentBlock();
}

void CSFCFrame::ClearUndoHistory() {
    m_chart->ClearUndoHistory();
    if (EditorView* view = BlockEditorView()) {
        view->ClearUndoHistory();
        // A ladder block's history starts again at the block as it now is,
        // so that the next edit in it can be undone.
        if (m_blockPane == SfcBlockPane::Ladder) view->OnProgramActivated();
    }
}

void CSFCFrame::Refresh() {
    m_chart->Refresh();
    if (EditorView* view = BlockEditorView()) view->Refresh();
}

void CSFCFrame::ShowDeviceCommentsAnew() {
    // The chart reads the step comments from the project as it is painted.
    m_chart->viewport()->update();
    if (EditorView* view = BlockEditorView()) view->ShowDeviceCommentsAnew();
}

void CSFCFrame::ShowFoundNode(int32_t row, int32_t column) {
    m_chart->ShowFoundElement(row, column);
}

void CSFCFrame::SendFind(const FindRequest& request) {
    m_chart->SendFind(request);
}

void CSFCFrame::SendReplace(const ReplaceRequest& request, int32_t param) {
    // The replace dialog holds the focus now: the pane that had it before.
    const QWidget* last = focusWidget();
    EditorView* block = BlockEditorView();
    if (block && last && (last == m_block || m_block->isAncestorOf(last))) {
        block->SendReplace(request, param);
        return;
    }
    m_chart->SendReplace(request, param);
}

void CSFCFrame::DeselectAll() {
    m_chart->DeselectAll();
}

void CSFCFrame::SendWatchLists() {
    if (!m_host.IsMonitoring()) return;
    const CSFCChart* chart = m_chart->GetChart();
    m_host.SetMonitorWatchList(chart ? SfcWatchList(m_blockWatch, *chart) : m_blockWatch);
    m_host.SetMonitorWatchTexts(m_blockTexts);
}

void CSFCFrame::RefreshMonitorValues() {
    m_chart->viewport()->update();
    // The block view hands its lists to the pane host, which sends them on
    // with the step relays; a view that sends none leaves the relays alone.
    if (EditorView* view = BlockEditorView()) view->RefreshMonitorValues();
    SendWatchLists();
}

void CSFCFrame::OnMonitorToggle() {
    m_blockWatch.clear();
    m_blockTexts.clear();
    if (m_host.IsMonitoring()) {
        m_host.StopMonitoring();
        m_chart->viewport()->update();
        // An IL block's view takes its value rows away.
        if (EditorView* view = BlockEditorView()) {
            view->UpdateMonitorCells(0);
            view->RefreshMonitorValues();
        }
        m_block->update();
        return;
    }
    QPointer<CSFCFrame> self(this);
    m_host.StartMonitoring([self](bool started) {
        if (!self || !started) return;
        // An IL block's view shows its value rows; the block view lays its
        // rows out before it collects them.
        if (EditorView* view = self->BlockEditorView()) view->UpdateMonitorCells(1);
        self->m_block->repaint();
        self->RefreshMonitorValues();
    });
}

void CSFCFrame::GotoError(int32_t statement) {
    const SfcErrorTarget target = m_chart->GotoChartError(statement);
    if (!target.found) return;
    const int32_t kind = target.kind;
    if (kind != SfcKind::InitialStep && kind != SfcKind::Step && kind != SfcKind::Transition &&
        kind != SfcKind::LadderBlockNode && kind != SfcKind::ILBlockNode)
        return;
    m_block->repaint();
    // An IL block's view selects the statement's row with its own jump.
    if (m_blockPane == SfcBlockPane::None) return;
    if (EditorView* view = BlockEditorView()) view->GotoError(SfcErrorBlockPosition(target));
}

void CSFCFrame::ShowCompileError() {
    const CSFCChart* chart = m_chart->GetChart();
    if (!chart) return;
    m_chart->Editor().SetCursorCell(chart->errorSlot.row, chart->errorSlot.column);
    m_chart->EnsureCellVisible();
    m_chart->viewport()->update();
}

void CSFCFrame::ShowMonitorValues(const std::vector<MonitorValueRecord>& values) {
    std::vector<std::pair<std::string, int32_t>> named;
    named.reserve(values.size());
    for (const MonitorValueRecord& record : values)
        named.emplace_back(std::string(record.name, strnlen(record.name, sizeof(record.name))), record.value);
    m_chart->SetMonitorValues(std::move(named));
    if (EditorView* view = BlockEditorView()) view->ShowMonitorValues(values);
}

void CSFCFrame::OnSimulatedScan() {
    m_chart->viewport()->update();
    if (EditorView* view = BlockEditorView()) view->OnSimulatedScan();
}

void CSFCFrame::OnSimulationSwitched() {
    m_chart->viewport()->update();
    if (EditorView* view = BlockEditorView()) view->OnSimulationSwitched();
}

void CSFCFrame::ReplaceBlockView(int32_t pane) {
    const QList<int> sizes = m_splitter->sizes();
    QWidget* made = nullptr;
    if (pane == SfcBlockPane::Ladder || pane == SfcBlockPane::IL) {
        const EditorViewMaker* maker =
            FindEditorViewMaker(pane == SfcBlockPane::Ladder ? ViewKind::Ladder : ViewKind::IL);
        if (maker) made = (*maker)(m_paneHost, nullptr);
    }
    // A view that could not be made leaves the empty view in the pane.
    if (!made) {
        made = new CSFCBlackView();
        pane = SfcBlockPane::None;
    }
    made->setMinimumWidth(kSfcMinimumPaneWidth);
    QWidget* old = m_splitter->replaceWidget(1, made);
    delete old;
    m_blockWatch.clear();
    m_blockTexts.clear();
    m_block = made;
    m_blockPane = pane;
    m_splitter->setSizes(sizes);
    if (EditorView* view = BlockEditorView()) {
        view->OnProgramActivated();
        view->Refresh();
    }
    // A ladder or IL view takes the commands when it is shown; while the
    // chart holds the focus they stay with the chart.
    if (m_chart->hasFocus()) m_chart->MakeCommandTarget();
}

void CSFCFrame::OnShowBlock(int32_t pane, const SFCBlockNotice& notice) {
    if (pane != SfcBlockPane::Ladder && pane != SfcBlockPane::IL) pane = SfcBlockPane::None;
    if (pane != m_blockPane) {
        ReplaceBlockView(pane);
        PrintShownBlock(notice);
        return;
    }
    EditorView* view = BlockEditorView();
    if (!view) return;
    if (pane == SfcBlockPane::Ladder) {
        // The same ladder view takes the new block from the top, with an
        // undo history of its own that starts anew from the block as shown,
        // so that the first edit in it (a Replace All too) can be undone.
        view->ClearUndoHistory();
        view->OnProgramActivated();
        view->Refresh();
    }
    PrintShownBlock(notice);
    m_block->update();
}

void CSFCFrame::PrintShownBlock(const SFCBlockNotice& notice) {
    if (!m_printingBlocks) return;
    if (m_blockPane == SfcBlockPane::Ladder) {
        if (auto* ladder = dynamic_cast<CLadderView*>(m_block))
            ladder->OnPrintTitled(notice.kind,
                                  std::string(notice.number, strnlen(notice.number, sizeof notice.number)));
    } else if (m_blockPane == SfcBlockPane::IL) {
        if (auto* il = dynamic_cast<PrintableView*>(m_block)) il->PrintNow();
    }
}

void CSFCFrame::PrintNow() {
    m_chart->SetPrintConfirm(0);
    m_chart->OnPrintChart();
    m_chart->SetPrintConfirm(1);
    const PrintState& state = m_host.Printing().GetPrintState();
    // The lists print once, with the chart's job; a cancelled printer
    // dialog ends the program's print.
    if (ListPrintJob::Active(state) || state.m_bPrintCancelled) return;
    m_printingBlocks = true;
    m_chart->VisitBlocks();
    m_printingBlocks = false;
}

void CSFCFrame::PrintPreview() {
    // The pane last given the focus is the active one, also while the
    // window itself is not active.
    if (QWidget* focused = focusWidget(); focused && (focused == m_block || m_block->isAncestorOf(focused))) {
        if (auto* block = dynamic_cast<PrintableView*>(m_block)) {
            block->PrintPreview();
            return;
        }
    }
    m_chart->PrintPreview();
}

void CSFCFrame::BeginPrinting(DrawContext& dc, PrintJobInfo& info) {
    m_chart->PrintJob().BeginPrinting(dc, info);
}

void CSFCFrame::PrintPage(DrawContext& dc, PrintJobInfo& info) {
    m_chart->PrintJob().PrintPage(dc, info);
}

void CSFCFrame::EndPrinting(DrawContext& dc, PrintJobInfo& info) {
    m_chart->PrintJob().EndPrinting(dc, info);
}

void CSFCFrame::ShowCurrentBlock() {
    ProjectDocument* doc = m_host.GetProjectDoc();
    int32_t pane = SfcBlockPane::None;
    if (doc && doc->GetActiveILProgram())
        pane = SfcBlockPane::IL;
    else if (doc && doc->GetActiveLadderProgram())
        pane = SfcBlockPane::Ladder;
    OnShowBlock(pane, SFCBlockNotice{});
}

void CSFCFrame::OnActivatePane(int32_t which) {
    (which == 1 ? static_cast<QWidget*>(m_chart) : m_block)->setFocus();
}

void CSFCFrame::OnCompile() {
    if (!CanCompile()) return;
    if (!m_chart->Editor().CommitCursorBlock()) {
        OnActivatePane(2);
        m_chart->ShowSfcError(SfcViewError::BlockDoesNotCompile);
        return;
    }
    if (EditorView* view = BlockEditorView()) view->Refresh();
    update();
}

void CSFCFrame::OnMonitorValues(std::vector<std::pair<std::string, int32_t>> values) {
    m_chart->SetMonitorValues(std::move(values));
    if (EditorView* view = BlockEditorView()) view->RefreshMonitorValues();
}

void CSFCFrame::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Every resize gives both panes equal halves again.
    const int half = std::max(kSfcMinimumPaneWidth, event->size().width() / 2);
    m_splitter->setSizes({half, half});
}

void CSFCFrame::closeEvent(QCloseEvent* event) {
    if (m_host.IsMonitoring()) {
        Ui().MessageBox(ToCodePage(ResourceText(kSfcCloseWhileMonitoring)));
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

void RegisterSfcEditor() {
    RegisterEditorView(ViewKind::SFC, [](EditorHost& host, QWidget* parent) -> QWidget* {
        return new CSFCFrame(host, parent);
    });
}

} // namespace qv

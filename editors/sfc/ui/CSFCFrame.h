#pragma once
// The SFC program's window: a splitter with the chart view on the left and,
// on the right, the view of the block attached to the chart cursor's
// element: the ladder view, the IL view (both made through the editor
// registry, fed by the document's current block) or the empty view. The
// right pane always holds a view; its view changes without the document
// closing. Resizing gives both panes equal halves. Closing is refused while
// monitoring. The print-all run prints the chart, then every block titled
// with its owner.
#include "editors/EditorHost.h"
#include "editors/EditorView.h"
#include "editors/sfc/SfcChartViewHost.h"
#include "editors/sfc/ui/SfcBlockPaneHost.h"
#include "platform/CommandRouter.h"
#include "print/PrintJobClient.h"

#include <QWidget>

#include <string>
#include <utility>
#include <vector>

class QSplitter;

namespace qv {

class CQNPlcView;

class CSFCFrame : public QWidget, public EditorView, public PrintableView {
    Q_OBJECT
public:
    explicit CSFCFrame(EditorHost& host, QWidget* parent = nullptr);
    ~CSFCFrame() override;

    int32_t Kind() const override;
    void OnProgramActivated() override;
    void ClearUndoHistory() override;
    void Refresh() override;
    void TakeCommands() override;
    void ShowDeviceCommentsAnew() override;
    void DeselectAll() override;
    // Each monitor tick and every chart cursor move while monitoring: hands
    // the engine the block pane's devices, then the chart's step relays.
    void RefreshMonitorValues() override;
    // The monitor command: stops monitoring, or starts it through the host
    // (which checks the controller) and gives the engine the frame's lists.
    void OnMonitorToggle() override;
    void ShowMonitorValues(const std::vector<MonitorValueRecord>& values) override;
    void OnSimulatedScan() override;
    // Simulation on or off: the chart repaints its step frames, the block
    // pane's view takes the switch as it does when shown alone.
    void OnSimulationSwitched() override;
    // A compile or controller error at a step-list address: the chart cursor
    // on its element, the block pane's ladder view on its statement.
    void GotoError(int32_t statement) override;
    // A chart that did not compile: the cursor on the chart's error cell.
    void ShowCompileError() override;
    // A find hit in this program: the chart cursor on the node.
    void ShowFoundNode(int32_t row, int32_t column) override;
    // Every find request goes to the chart view, whichever pane has the
    // focus; a replace request to the pane that had it last (the block
    // pane replaces in its own block).
    void SendFind(const FindRequest& request) override;
    void SendReplace(const ReplaceRequest& request, int32_t param) override;

    CQNPlcView& ChartView() { return *m_chart; }
    // The host the block pane's view works with.
    EditorHost& BlockPaneHost() { return m_paneHost; }
    // The view in the right pane and what it shows (SfcBlockPane).
    QWidget* BlockView() const { return m_block; }
    int32_t BlockPane() const { return m_blockPane; }
    QSplitter& Splitter() { return *m_splitter; }

    // Shows the view for the block kind (-1 none, 0 IL, 1 ladder); the same
    // ladder view takes the new block and restarts its undo history.
    void OnShowBlock(int32_t pane, const SFCBlockNotice& notice);
    // Asks the document which block is current and shows it.
    void ShowCurrentBlock();
    // 1 activates the chart pane, any other value the block pane.
    void OnActivatePane(int32_t which);
    // The compile command while the block pane is active: commits the
    // cursor element's block; a failure activates the block pane and shows
    // SFC error 1.
    void OnCompile();
    bool CanCompile() const { return m_blockPane == SfcBlockPane::Ladder; }
    // Monitored or simulated values for both panes.
    void OnMonitorValues(std::vector<std::pair<std::string, int32_t>> values);

    // ---- PrintableView ----------------------------------------------------------------
    // The print of the whole program: the chart without its question; then,
    // unless a list mode is on or the printer dialog was cancelled, every
    // step, transition and block node shown in turn, each block printed as
    // it shows (a ladder block titled with its owner).
    void PrintNow() override;
    // Previews the chart, or the block pane's program while it has the focus.
    void PrintPreview() override;
    // The chart's print cycle.
    void BeginPrinting(DrawContext& dc, PrintJobInfo& info) override;
    void PrintPage(DrawContext& dc, PrintJobInfo& info) override;
    void EndPrinting(DrawContext& dc, PrintJobInfo& info) override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    EditorView* BlockEditorView() const;
    void SendWatchLists();
    void ReplaceBlockView(int32_t pane);
    // Prints the block view's program while the frame prints the program.
    void PrintShownBlock(const SFCBlockNotice& notice);

    EditorHost& m_host;
    // The block view's host: its watch lists come back here.
    SfcBlockPaneHost m_paneHost;
    // The block pane's latest lists (devices, composite texts).
    std::vector<std::string> m_blockWatch;
    std::vector<std::string> m_blockTexts;
    // The frame's own commands (the block compile), below the active view's.
    CommandMap m_commands;
    QSplitter* m_splitter = nullptr;
    CQNPlcView* m_chart = nullptr;
    QWidget* m_block = nullptr;
    int32_t m_blockPane = SfcBlockPane::None;
    // Set while PrintNow shows the blocks one by one.
    bool m_printingBlocks = false;
};

// Registers the SFC frame as the editor of SFC programs.
void RegisterSfcEditor();

} // namespace qv

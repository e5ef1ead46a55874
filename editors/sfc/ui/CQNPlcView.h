#pragma once
// The SFC chart view: a scrolling view of the master chart of the document's
// current SFC program. It paints through the back buffer with the chart
// drawing of the editor's rules, passes mouse and keys to them, keeps the
// zoom fonts, the undo history, the latest monitored values and the texts it
// has laid out, and tells the frame around it which block the cursor element
// has.
#include "core/sfc/SfcTypes.h"
#include "editors/EditorHost.h"
#include "editors/EditorView.h"
#include "editors/sfc/CSFCPainter.h"
#include "editors/sfc/SfcChartEditor.h"
#include "editors/sfc/SfcChartPrint.h"
#include "editors/sfc/SfcChartViewHost.h"
#include "editors/sfc/SfcErrorTarget.h"
#include "editors/sfc/SfcLiveValues.h"
#include "editors/sfc/SfcUndoHistory.h"
#include "editors/sfc/ui/SfcPrintJob.h"
#include "platform/CommandRouter.h"
#include "platform/qt/KeptTextLayouts.h"

#include <QAbstractScrollArea>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace qv {

class CSFCChart;
class CSFCProgram;

class CQNPlcView : public QAbstractScrollArea,
                   public EditorView,
                   public SfcChartViewHost,
                   public SfcLiveValues {
    Q_OBJECT
public:
    explicit CQNPlcView(EditorHost& host, QWidget* parent = nullptr);
    ~CQNPlcView() override;

    int32_t Kind() const override;
    void OnProgramActivated() override { OnInitialUpdate(); }
    void ClearUndoHistory() override { m_history.Clear(); }
    void Refresh() override;
    void DeselectAll() override;
    // Find and replace in the ladder blocks of the chart (IL blocks are
    // neither searched nor changed).
    void SendFind(const FindRequest& request) override;
    void SendReplace(const ReplaceRequest& request, int32_t param) override;
    // Puts the chart cursor on the node of a hit and shows its block.
    void ShowFoundElement(int32_t row, int32_t column);
    // Moves the cursor to the element whose statements hold the step-list
    // address and scrolls its cell to the top left; the target tells the
    // frame what to show in the block pane.
    SfcErrorTarget GotoChartError(int32_t address);
    // Shows the block of every step, transition and block node in turn, then
    // puts the cursor back (the block views lay their rows out).
    void VisitBlocks();
    // The chart's context menu at the pointer; the chosen command runs on the
    // view.
    void ShowPopupMenu();

    // The document's current SFC program and its master chart; null when none.
    CSFCProgram* GetSFCProgram() const;
    CSFCChart* GetChart() const;
    // Takes the program, the cursor and the comment display anew.
    void OnInitialUpdate();
    SfcChartEditor& Editor() { return m_editor; }
    SfcUndoHistory& History() { return m_history; }
    CSFCPainter& Painter() { return m_painter; }

    // ---- Commands -------------------------------------------------------------
    void OnUndo();
    void OnRedo();
    bool CanUndo() const;
    bool CanRedo() const;
    void OnZoomIn();
    void OnZoomOut();
    // The zoom combo box's item (0.5 to 2.0 in steps of 0.1).
    void OnZoomSelect(int32_t index);
    void ShowComments(int32_t flag);
    // The latest monitored values (device name, value); repaints.
    void SetMonitorValues(std::vector<std::pair<std::string, int32_t>> values);

    // The chart's commands (tools, undo, rows and columns, clipboard, check,
    // compile, comments, zoom) as the view level of the host's router.
    const CommandMap& Commands() const { return m_commands; }
    void MakeCommandTarget();
    // The compile command: the whole program, then the capacity test.
    void OnCompile();
    // The chart check: on a failure the cursor goes to the error cell and
    // its text is shown with the row and column.
    void OnCheckChart();
    void ShowCheckError(const SfcErrorSlot& slot);

    // ---- Printing -------------------------------------------------------------------
    // Command 32881: with the print-confirm flag at 1 the chart prints only
    // when message 62855 is answered Yes; at 0 it prints at once. The
    // printer dialog shows for the first job of a run only (PrintViewJob).
    void OnPrintChart();
    // The frame's print of the whole program sets 0 around its command.
    void SetPrintConfirm(int32_t confirm) { m_printConfirm = confirm; }
    int32_t PrintConfirm() const { return m_printConfirm; }
    // The print preview (57609).
    void PrintPreview();
    // The chart's print cycle (a list in the list modes).
    SfcPrintJob& PrintJob() { return m_printJob; }

    // Draws the part of the chart in 'exposed' (chart pixels) on a context
    // whose origin is the chart's origin.
    void Render(DrawContext& dc, const Rect& exposed, const Rect& client);
    // The layout of the last drawing (scroll size, margins, pitch).
    const SfcChartLayout& Layout() const { return m_layout; }
    // The point of the chart under a point of the viewport.
    Point ToChart(const QPoint& viewportPoint) const;

    // The frame's side: which block to show, the block pane, the monitor
    // refresh and the element dialog. Unset ones do nothing.
    std::function<void(int32_t, const SFCBlockNotice&)> onShowBlock;
    std::function<void()> onActivateBlockPane;
    std::function<void()> onRefreshMonitor;
    std::function<void(int32_t)> onOpenElementDialog;

    // ---- SfcChartViewHost ---------------------------------------------------------
    void ShowSfcError(int32_t code) override;
    void ShowMessage(int32_t id, bool errorCaption) override;
    void ActivateBlockPane() override;
    void ShowBlock(int32_t pane, const SFCBlockNotice& notice) override;
    bool IsMonitoring() const override;
    bool IsSimulating() const override;
    bool ProgramVisible() const override;
    void RefreshMonitor() override;
    void Repaint() override;
    void ResetLadderTool() override {}
    void DeselectLadderPane() override {}
    void ShowOverwriteMode() override;
    void TakeSnapshot() override;
    void DiscardSnapshot() override;
    void MarkModified() override;
    void OpenElementDialog(int32_t toolCode) override;
    void EnsureCellVisible() override;

    // ---- SfcLiveValues ----------------------------------------------------------------
    int32_t GetMonitoredValue(const std::string& device) const override;
    bool GetSimulatedValue(const std::string& operand, int32_t& value, int32_t width) const override;

protected:
    void focusInEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void BuildCommands();
    void UpdateScrollBars();
    // Brings the cursor cell into the window when a move asked for it.
    void ScrollToCursor();
    void ZoomChanged();
    // Prints the chart (or previews it); false when nothing printed.
    bool RunPrint(bool preview);
    // What the print job reads of the view: the chart, the cursor, the locks.
    SfcPrintSource PrintSource();

    EditorHost& m_host;
    CSFCPainter m_painter;
    SfcChartEditor m_editor;
    SfcUndoHistory m_history;
    SfcChartLayout m_layout;
    std::vector<std::pair<std::string, int32_t>> m_values;
    CommandMap m_commands;
    int32_t m_gridColumns = 16;
    int32_t m_gridRows = 306;
    SfcPrintJob m_printJob;
    int32_t m_printConfirm = 1;
    // The labels and numbers of the chart, laid out once for every repaint.
    KeptTextLayouts m_keptTexts;
    // The view has been drawn once: its window has the size it shows.
    bool m_drawn = false;
};

} // namespace qv

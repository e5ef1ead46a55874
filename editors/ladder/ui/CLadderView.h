#pragma once
// The ladder editor's view: a scrolling view of the document's active ladder
// program, which it asks the document for at every paint, monitor
// collection and cursor scroll, so a program switch needs only a redraw.
// It owns the editing parts (selection, undo history, clipboard, instruction
// input, keys, search, mouse editing, printing), implements what they need
// of it (LadderEditorHost) and turns Qt's input into their calls. Painting
// goes through LadderViewPainter over a QtDrawContext on the viewport. The
// main frame shows it in its ladder child frame (RegisterLadderEditor).
#include "core/ladder/LadderCellPainter.h"
#include "editors/EditorHost.h"
#include "editors/EditorView.h"
#include "editors/ladder/CLadderCellPainter.h"
#include "editors/ladder/InstructionInput.h"
#include "editors/ladder/LadderClipboard.h"
#include "editors/ladder/LadderEditCommands.h"
#include "editors/ladder/LadderEditorHost.h"
#include "editors/ladder/LadderKeyHandler.h"
#include "editors/ladder/LadderMouseEditing.h"
#include "editors/ladder/LadderPrintCommand.h"
#include "editors/ladder/LadderPrintJob.h"
#include "editors/ladder/LadderSearchCommands.h"
#include "editors/ladder/LadderSelection.h"
#include "editors/ladder/LadderUndoHistory.h"
#include "editors/ladder/LadderViewPainter.h"
#include "editors/ladder/LadderVisibleCells.h"
#include "editors/ladder/MonitorValueLists.h"
#include "hotkeys/HotKeyTableOwner.h"
#include "platform/CommandRouter.h"
#include "print/ListPrintJob.h"
#include "print/PrintJobClient.h"

#include <QAbstractScrollArea>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QPainter;

namespace qv {

class CLadderView : public QAbstractScrollArea,
                    public EditorView,
                    public LadderEditorHost,
                    public HotKeyTableOwner,
                    public PrintableView {
    Q_OBJECT
public:
    static constexpr uint32_t kGotoCommand = 32802;
    static constexpr uint32_t kZoomInCommand = 32980;
    static constexpr uint32_t kZoomOutCommand = 32981;
    static constexpr uint32_t kPrintCommand = 32882;
    static constexpr uint32_t kPrintPreviewCommand = 57609;
    // Menu resource of the view's popup menu.
    static constexpr int32_t kPopupMenu = 139;

    CLadderView(EditorHost& host, QWidget* parent = nullptr);
    ~CLadderView() override;

    // EditorView.
    int32_t Kind() const override { return ViewKind::Ladder; }
    void ReleaseProgram() override;
    void OnProgramActivated() override;
    void ClearUndoHistory() override;
    void Refresh() override;
    void ShowDeviceCommentsAnew() override;
    void GotoStep(int32_t step) override;
    void ShowCompileError() override;
    void RefreshMonitorValues() override;
    // F3: stops monitoring, or asks the frame to start it for this view.
    void OnMonitorToggle() override;
    void ShowMonitorValues(const std::vector<MonitorValueRecord>& values) override {
        OnMonitorValues(values);
    }
    void OnSimulatedScan() override { viewport()->update(); }
    void OnSimulationSwitched() override { viewport()->update(); }
    void SendFind(const FindRequest& request) override;
    void SendReplace(const ReplaceRequest& request, int32_t param) override;

    // The document's active ladder program (null when the current program
    // is no ladder program and no SFC program with a ladder block); the
    // program as bound at the last paint.
    CLadderProgram* GetCurrentProgram() const;
    CLadderProgram* GetProgram() const { return m_program; }

    // Command 32802: asks for a step and goes to its network.
    void OnGoto();
    // Moves the cursor to the place of statement n of the compiled program.
    void GotoError(int32_t statementIndex) override;
    // A new list of monitored or simulated values (the sender keeps its list).
    void OnMonitorValues(const std::vector<MonitorValueRecord>& values);
    const MonitorValueLists& MonitorValues() const { return m_monitorValues; }
    const MonitorValueLists* MonitorLists() const override { return &m_monitorValues; }
    // Hands every cell of the visible rows to the sink (the SFC frame's
    // watch lists for a ladder block).
    void CollectVisibleDevices(const VisibleCellSink& sink);
    // Receives the statement texts of the visible cells at each monitor
    // refresh (the monitor engine's watch list).
    void SetWatchListSink(std::function<void(std::vector<std::string>)> sink) {
        m_watchSink = std::move(sink);
    }
    // Paints now, outside the paint event.
    void DrawViewNow();
    // Clears the selection (the compile commands, the SFC view).
    void DeselectAll() override;
    // Command 32882 asks before it prints while this is 1 (the frame's
    // print-all sets 0 around its command).
    void SetPrintConfirm(int32_t confirm) { m_printConfirm = confirm; }

    // The view's commands, installed in the main window's router while the
    // view is shown or focused.
    const CommandMap& Commands() const { return m_commands; }

    // Paints the part of the drawing at scroll position 'origin' with the
    // viewport's size onto any painter (the paint event and offscreen images).
    void PaintInto(QPainter& painter, QPoint origin, QSize size);
    // The painter's geometry of the last paint.
    const LadderViewPainter& Painter() const { return m_painter; }

    // The editing parts, for the main frame and tests.
    const LadderSelection& Selection() const { return m_selection; }
    const LadderUndoHistory& UndoHistory() const { return m_undo; }
    LadderKeyHandler& Keys() { return m_keys; }
    int32_t ErrorCode() const { return m_errorCode; }
    const std::string& ErrorText() const { return m_errorText; }
    // The Qt cursor shape of the current tool.
    Qt::CursorShape ToolCursorShape() const;

    // ---- LadderEditorHost ----------------------------------------------------
    CLadderProgram* Program() override;
    const DeviceCommentSource* DeviceComments() override;
    ProjectDocument* Document() override { return m_host.GetProjectDoc(); }
    std::vector<PLabelAlias> LabelAliases() override;
    bool EditingAllowed() override;
    bool IsSimulating() override;
    bool IsMonitoring() override;
    bool IsConnected() override;
    bool OnlineSyncMode() override;
    void MarkProjectModified() override;
    void SetModeText(const std::string& text) override;
    void RunCompileCommand() override;
    void UpdateScrollSizes() override;
    void TakeUndoSnapshot() override;
    // The same, with the comment changes the edit made (a replace).
    void TakeUndoSnapshot(DeviceCommentChanges commentChanges,
                          std::shared_ptr<ProgramReplaceUndo> otherPrograms = {});
    void EnsureCursorVisible() override;
    void Redraw(bool erase = true) override;
    int32_t ClientHeight() override;
    void ShowLadderError(int32_t code) override;
    int32_t CurrentTool() override { return m_currentTool; }
    void SetCurrentTool(int32_t tool) override;
    void ResetPointer() override;
    void SetPointerCursor(int32_t resource) override;
    void FollowCursor(int32_t hitRow, int32_t hitColumn) override;
    void ShowPopupMenu(const LadderPopupStates& states) override;
    bool ProjectOpen() override;
    bool CanUndo() override { return m_undo.CanUndo(); }
    bool CanRedo() override { return m_undo.CanRedo(); }
    void OpenSetValueDialog(const SetValueRequest& request) override { m_host.OpenSetValueDialog(request); }
    int32_t InsertMode() override { return m_keys.InsertMode(); }
    void SetSelectionShown() override { m_selectionShown = true; }
    // A drag or select all has listed items (or marked a selection shown).
    bool HasSelection() override { return m_selectionShown || !m_selection.Empty(); }
    void ClearSelection() override;
    void DeleteSelection() override;
    void RelayoutRow(int32_t row, int32_t outputFlag) override;
    void EditBlockComment(CLadderRow& row, const std::string& typedText) override;
    void EditOutputComment(CLadderRow& row, const std::string& typedText) override;
    void EditElementComment(CLadderRow& row, CLadderCell& cell) override;
    std::optional<EntryDialogResult> RunEntryDialog(const EntryDialogRequest& request) override;
    void FindAtCursor() override;
    void ToggleMonitor() override;
    void ShowInstructionHelp() override;
    void ForceBit(const std::string& device) override;

    // ---- HotKeyTableOwner ----------------------------------------------------
    const HotKeyTable& DefaultHotKeys() const override { return m_keys.DefaultHotKeys(); }
    const HotKeyTable& CurrentHotKeys() const override { return m_keys.hotKeys; }
    const HotKeyTable& ReservedHotKeys() const override { return m_keys.ReservedKeys(); }
    void SetHotKeys(const HotKeyTable& table) override { m_keys.hotKeys = table; }
    void SaveHotKeys() override;

    // ---- PrintableView -------------------------------------------------------
    void PrintNow() override;
    void PrintPreview() override;
    void BeginPrinting(DrawContext& dc, PrintJobInfo& info) override;
    void PrintPage(DrawContext& dc, PrintJobInfo& info) override;
    void EndPrinting(DrawContext& dc, PrintJobInfo& info) override;
    // Command 32882: the compile check and, while printConfirm is 1, the
    // question, then the print.
    void OnPrintProgram();
    // The print of an SFC ladder block during the print-all run: no check,
    // no question; the owner's symbol (its kind, "S" and its number text, cut
    // to 19 bytes) stands above the rows of each page. An empty block prints
    // nothing and shows no message.
    void OnPrintTitled(int32_t kind, const std::string& number);
    // A print job of this view is running: the screen paint is skipped.
    bool PrintJobRunning() const { return m_printRunning; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void showEvent(QShowEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    class SearchHost;

    // Moves the cursor to the place and shows it.
    void MoveCursorTo(int32_t row, int32_t column, LadderRowKind kind, bool drawNow);
    void UpdateScrollBars();
    double Zoom() const;
    bool HandlePreTranslatedKey(QKeyEvent& key);
    void InstallCommands();
    void RegisterCommands();
    // The zoom commands: the shared factor, the frame's zoom box, a redraw.
    void SetZoom(float zoom);
    // The hit test of a viewport point at logical coordinates.
    LadderPointerPlace PlaceAt(QPoint viewportPoint);
    // Starts a fresh undo history for the shown program when it changed.
    void StartHistoryIfNewProgram();
    // Runs the ladder print or preview (list modes: the list job).
    bool RunPrint(bool preview, LadderPrintStart start);
    void RunComment(const std::function<int32_t()>& edit);

    EditorHost& m_host;
    CLadderCellPainter m_cellPainter;
    LadderViewPainter m_painter{m_cellPainter};
    MonitorValueLists m_monitorValues;
    CLadderProgram* m_program = nullptr;
    CommandMap m_commands;
    std::function<void(std::vector<std::string>)> m_watchSink;
    // The main window's router while the view's commands are installed in it.
    CommandRouter* m_router = nullptr;

    // Editing state.
    int32_t m_currentTool = 0;
    int32_t m_errorCode = 0;
    std::string m_errorText;
    std::string m_modeText;
    int32_t m_printConfirm = 1;
    // The owner of the block while a titled print runs.
    LadderPrintTitle m_printTitle;
    bool m_printRunning = false;
    bool m_selectionShown = false;
    // The program the undo history belongs to.
    const CLadderProgram* m_historyProgram = nullptr;

    // The editing parts (constructed in this order; each may use the ones
    // above it).
    LadderSelection m_selection;
    LadderUndoHistory m_undo;
    LadderClipboard m_clipboard;
    InstructionInput m_input{*this};
    LadderKeyHandler m_keys{*this, m_input};
    std::unique_ptr<SearchHost> m_searchHost;
    std::unique_ptr<LadderSearchCommands> m_search;
    LadderMouseEditing m_mouse{*this, m_input, m_selection};
    LadderPrintJob m_printJob;
    ListPrintJob m_listJob;
    std::unique_ptr<LadderEditParts> m_editParts;
};

// Makes the ladder view the main frame's editor of ladder programs; the
// application calls it once at start-up.
void RegisterLadderEditor();

} // namespace qv

#pragma once
// The IL editor's view: the document's active IL program as a grid in an
// extended list. The grid itself (items, cells, colours, selection and the
// editing state) is the Qt-free ILEditor; this widget shows its model in the
// list without copying it, mirrors the selection both ways, implements what
// the editor needs of the screen and the main frame (ILEditorHost), and
// turns Qt's input into the editor's calls: keys arrive at OnKeyDown, double
// clicks at OnDoubleClick, commands through the view's command map and the
// context menu. The main frame shows it in its IL child frame
// (RegisterILEditor).
#include "controls/ListOwner.h"
#include "editors/EditorHost.h"
#include "editors/EditorView.h"
#include "editors/il/ILEditor.h"
#include "editors/il/ILEditorHost.h"
#include "editors/il/ILErrorCheck.h"
#include "editors/il/ILPrintCommands.h"
#include "editors/il/ILViewFeatures.h"
#include "editors/il/ui/CBooleanFrame.h"
#include "editors/il/ui/ILGridRowSource.h"
#include "editors/il/ui/ILPopupMenu.h"
#include "platform/CommandRouter.h"
#include "print/PrintJobClient.h"

#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class QMenu;

namespace qv {

class CXListCtrl;
class ProjectDocument;

class CBooleanView : public QWidget,
                     public EditorView,
                     public ILEditorHost,
                     public ListOwner,
                     public PrintableView {
    Q_OBJECT
public:
    // Commands the view answers itself.
    static constexpr uint32_t kPrintPreviewCommand = 57609;
    static constexpr uint32_t kAcceptedCommand = 32780;
    static constexpr uint32_t kAcceptedCommand2 = 32743;
    static constexpr uint32_t kErrorCheckCommand = 32749;
    static constexpr uint32_t kInstructionHelpCommand = 32745;
    static constexpr uint32_t kListFindCommand = 32994;
    static constexpr uint32_t kLocateCommand = 32802;
    static constexpr uint32_t kReplaceDialogCommand = 32788;
    static constexpr uint32_t kPrintCommand = 32798;
    static constexpr uint32_t kPrintDirectCommand = 58116;
    static constexpr uint32_t kPrintPreviewMenuCommand = 32799;
    // The list is child control 1.
    static constexpr int kListId = 1;
    static constexpr int32_t kColumnWidth = 100;
    static constexpr int32_t kInstructionHelpCaption = 61626;

    CBooleanView(EditorHost& host, QWidget* parent = nullptr);
    ~CBooleanView() override;

    ILEditor& Editor() { return m_editor; }
    // The editing, comment, replace, value and print features.
    ILViewFeatures& Features() { return m_features; }
    CXListCtrl& List() { return *m_list; }
    // The view's commands, installed in the main window's router while the
    // view is shown or focused. Feature classes add theirs here.
    CommandMap& Commands() { return m_commands; }
    // Runs a command as the router would (its update rule first); false
    // when it is disabled or nobody handles it.
    bool RunCommand(uint32_t id);

    // ---- EditorView --------------------------------------------------------
    int32_t Kind() const override { return ViewKind::IL; }
    void ReleaseProgram() override;
    void OnProgramActivated() override;
    void Refresh() override;
    void ShowDeviceCommentsAnew() override;
    void RebuildList() override;
    // Shows a program row: selects its item and scrolls it to the top.
    void GotoStep(int32_t row) override;
    void RefreshMonitorValues() override;
    void UpdateMonitorCells(int32_t insert) override;
    void OnSimulatedScan() override { OnMonitorValues({}); }
    void OnSimulationSwitched() override { OnSimulationDisplay(); }
    void SendFind(const FindRequest& request) override;
    void SendReplace(const ReplaceRequest& request, int32_t param) override;

    // ---- PrintableView -----------------------------------------------------
    void PrintNow() override { m_printCommands.OnPrintDirect(); }
    void PrintPreview() override { m_printCommands.OnPrintPreview(); }
    void BeginPrinting(DrawContext& dc, PrintJobInfo& info) override {
        m_features.printJob.BeginPrinting(dc, info);
    }
    void PrintPage(DrawContext& dc, PrintJobInfo& info) override { m_features.printJob.PrintPage(dc, info); }
    void EndPrinting(DrawContext& dc, PrintJobInfo& info) override {
        m_features.printJob.EndPrinting(dc, info);
    }
    // The print command asks first while set; the main frame clears it while
    // it prints every program.
    void SetPrintConfirm(int32_t confirm) { m_printCommands.SetPrintConfirm(confirm); }

    // The main frame's monitor command and the values it forwards.
    void OnMonitorToggle() override;
    void OnMonitorValues(const std::vector<MonitorValueRecord>& values);
    void ShowMonitorValues(const std::vector<MonitorValueRecord>& values) override {
        OnMonitorValues(values);
    }
    void OnSimulationDisplay();

    // The main frame's program switch back to IL: rebuild, keep the row.
    void ReloadKeepSelection() { m_editor.ShowProgram(false); }
    // The value display's hook for rebuilds and scrolls while monitoring.
    void SetValueRowsHook(ILValueRowsHook* hook);

    // ---- Input, one place each ---------------------------------------------
    // A key the list passes on (Windows key codes): letters, Enter, Space,
    // Insert, Delete, with or without Ctrl.
    void OnKeyDown(int32_t vk, bool ctrl);
    // A double click on an item of the list.
    void OnDoubleClick();
    // Where the keys and the double clicks go: the statement entry's key
    // handler and double click (tests put their own in).
    std::function<void(int32_t vk, bool ctrl)> otherKeys;
    std::function<void()> doubleClick;
    // The right button went down on the list: the context menu.
    void OnContextMenu(const QPoint& globalPosition);
    // The states the context menu shows now.
    ILPopupStates PopupStates();

    // ---- Commands of this view ---------------------------------------------
    void OnCheckProgram();
    // A click on entry 'index' of the error list dialog.
    void OnGotoError(int32_t index);
    void OnInstructionHelp();
    void OnListFind();
    void OnLocate();
    void OnReplaceDialog();
    void OnEditUndo();
    void OnEditRedo();

    // ---- ILEditorHost ------------------------------------------------------
    CBooleanProgram* Program() override;
    CDeviceCommentStore* CommentStore() override;
    std::vector<PLabelAlias> LabelAliases() override;
    bool IsMonitoring() override;
    bool IsSimulating() override;
    void OpenSetValueDialog(const SetValueRequest& request) override { m_host.OpenSetValueDialog(request); }
    void SetProgramEditable(int32_t editable) override;
    void SetModeText(const std::string& text) override;
    void MarkProjectModified() override;
    void GridChanged(int32_t firstItem) override;
    void SelectionChanged() override;
    void SetRedraw(bool on) override;
    int32_t TopItem() override;
    int32_t VisibleItems() override;
    void ScrollItemToTop(int32_t item) override;
    void FocusList() override;
    std::optional<std::string> RunStatementDialog(const std::string& text, bool setText) override;
    std::optional<std::string> RunOutputCommentDialog(const std::string& text) override;
    std::optional<std::string> RunLineCommentDialog(const std::string& text) override;
    std::optional<std::string> RunDeviceCommentDialog(const std::string& caption,
                                                      const std::string& comment) override;
    void PostFrameCommand(uint32_t command) override;
    void RunListFind() override { OnListFind(); }

    // ---- ListOwner ---------------------------------------------------------
    void OnListLButtonDblClk(unsigned keyFlags, Point point) override;
    void OnListRButtonDown(unsigned keyFlags, Point point) override;

    // The rows the list shows highlighted become the editor's selection:
    // every command, key and mouse action of the view starts with it.
    void TakeListSelection();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    void RegisterCommands();
    void InstallCommands();
    ProjectDocument* Document() const;
    // Keys taken before the list and the menus: Ctrl+Tab, Ctrl+F4.
    bool HandlePreTranslatedKey(const QKeyEvent& key);
    // The keys the view claims from the window's shortcuts.
    static bool ClaimsKey(const QKeyEvent& key);
    void OnScrollEnded();
    // Selects the item alone and scrolls it to the top; nothing for -1.
    void SelectItemAtTop(int32_t item);
    ILViewState ViewState();

    EditorHost& m_host;
    // Set while the editor is made (it shows the overwrite mode at once).
    std::string m_modeText;
    ILEditor m_editor{*this};
    ILGridRowSource m_rows{m_editor.Grid()};
    CXListCtrl* m_list = nullptr;
    CBooleanFrame m_frameHooks;
    CommandMap m_commands;
    CommandRouter* m_router = nullptr;
    ILErrorCheck m_check;
    ILViewFeatures m_features;
    ILPrintCommands m_printCommands;
    ILValueRowsHook* m_valueRows = nullptr;
    bool m_shownOnce = false;
    bool m_activatedOnce = false;
};

// Makes the IL view the main frame's editor of IL programs; the application
// calls it once at start-up.
void RegisterILEditor();

} // namespace qv

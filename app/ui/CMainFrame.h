#pragma once
// The main window: menus, the three toolbars with their zoom boxes, the
// nine-pane status bar, the docking project window with the project and
// device trees, and the editors' child frames in an MDI area. The frame's
// state and commands live in MainFrame (logic); this window implements what
// that logic asks of a window and routes the command table to it.
#include "app/FrameWindow.h"
#include "app/MainFrame.h"
#include "controls/CoolTabOwner.h"
#include "controls/ui/CJTreeListener.h"
#include "editors/EditorHost.h"
#include "platform/CommandRouter.h"

#include <QMainWindow>
#include <QPointer>

#include <array>
#include <functional>
#include <map>
#include <memory>

class QComboBox;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QTimer;
class QToolBar;

namespace qv {

class CCJTreeCtrl;
class CCancelProgressDlg;
class CMessageDlg;
class CProgressDlg;
class CCoolBar;
class CCoolTabCtrl;
class MainFrameCustomMonitor;
class MainFrameDeviceLibrary;
class MainFrameDeviceMonitor;
class MonitorSession;
class OnlineCommands;
class PrintCommands;
class QtCommandActions;
class Timers;
class TransferPrompt;
struct MonitorCycleResult;

class CMainFrame : public QMainWindow,
                   public FrameWindow,
                   public EditorHost,
                   public CJTreeListener,
                   public CoolTabOwner {
    Q_OBJECT
public:
    // programDir: the data folder (PZ.DAT, ERR.DAT, save/, help files).
    explicit CMainFrame(const std::string& programDir, QWidget* parent = nullptr);
    ~CMainFrame() override;

    MainFrame& Frame() { return *m_frame; }
    CommandRouter& Router() override { return m_router; }
    QtCommandActions& Actions() { return *m_actions; }
    // The application's command map (About, Exit, recent files ...), asked
    // after the frame's.
    void SetApplicationCommands(const CommandMap* map) { m_router.SetTarget(CommandLevel::Application, map); }
    // Runs a command now as a menu would; false when it is disabled.
    bool RunCommand(uint32_t id);

    CCJTreeCtrl* ProjectTree() const { return m_projectTree; }
    CCJTreeCtrl* DeviceTree() const { return m_deviceTree; }
    CCoolTabCtrl* TabCtrl() const { return m_tabCtrl; }
    CCoolBar* ProjectWindow() const { return m_coolBar; }
    QToolBar* MainToolBar() const { return m_mainToolBar; }
    QToolBar* LadderToolBar() const { return m_ladderToolBar; }
    QToolBar* SfcToolBar() const { return m_sfcToolBar; }
    // The tool tip of a toolbar button's command, in the system code page.
    std::string ToolButtonTip(uint32_t command);
    QComboBox* LadderZoomCombo() const { return m_ladderZoom; }
    QComboBox* SfcZoomCombo() const { return m_sfcZoom; }
    QMdiArea* MdiArea() const { return m_mdi; }
    // The controller menu's commands and their worker.
    OnlineCommands& Online() { return *m_online; }
    // The device monitors and the set-value dialog.
    MainFrameDeviceMonitor& DeviceMonitors() { return *m_deviceMonitors; }
    // The custom monitors and the project's lists they show.
    MainFrameCustomMonitor& CustomMonitors() { return *m_customMonitors; }
    // The installed CANopen devices, their tree and the EDS wizard.
    MainFrameDeviceLibrary& DeviceLibrary() { return *m_deviceLibrary; }
    // The desktop session asks to end (logout, shut-down): false keeps it
    // going, the project open (see MainFrame::OnQueryEndSession).
    bool OnQueryEndSession();
    // A signal ends the program (SIGTERM, SIGHUP): the window closes without
    // asking anything, once an open dialog, a print job or an exchange on
    // the worker has ended (a dialog is cancelled), and the program quits.
    // Changes not saved stay for the next start to recover.
    void EndOnSignal();
    QString StatusPaneText(int32_t pane) const;
    // The recent-project entries of the file menu, rebuilt from the list.
    void RefreshRecentMenu();
    // The window's close request ran through its checks and was accepted.
    bool CloseAccepted() const { return m_closeAccepted; }
    // What runs when the window is about to close, after the save question
    // (the autosave list's upkeep); the close goes on whatever it does.
    void SetCloseHook(std::function<void()> hook) { m_closeHook = std::move(hook); }
    // The start-up recovery, once the window shows: offers the file of a
    // crashed instance and starts the autosave timer.
    void OnStartupRecovery();
    // Shows a text in the message window (the Modbus master's reports).
    void ShowStatusMessage(const std::string& text);
    CMessageDlg* StatusDialog() const { return m_statusDlg; }
    CProgressDlg* ProgressDialog() const { return m_progressDlg; }
    CCancelProgressDlg* CancelProgressDialog() const { return m_cancelProgressDlg; }
    // Handles a path dropped on the window or given on the command line.
    void OpenDroppedFile(const std::string& path);

    // FrameWindow
    void SetProjectTree(const ProjectTreeContent& content) override;
    void SetTreePalette(const std::vector<ProjectTreeItem>& items) override;
    int32_t TreeCaretData() const override;
    void SetTreeCaretData(int32_t data) override;
    void ShowTreeMenu(int32_t menuId) override;
    void ShowFirstTabPage() override;
    bool CreateEditorFrame(int32_t kind) override;
    void DestroyEditorFrame(int32_t kind) override;
    bool HasEditorFrame(int32_t kind) const override;
    EditorView* ActiveView() override;
    // The device comments changed: every editor window shows them anew.
    void ShowDeviceCommentsAnew() override;
    // The project's texts were rewritten: every editor window's undo and
    // redo history is emptied.
    void ForgetEditHistories() override;
    void InvalidateFrame() override { update(); }
    void SetChildFrameTitle(const std::string& title) override;
    void SetEditorFramesAside() override;
    bool RestoreEditorFrames() override;
    void ShowEditingToolbars(bool sfcBar, bool ladderBar) override;
    void SetStatusPaneText(int32_t pane, const std::string& text) override;
    void SetProjectMenu(bool projectOpen) override;
    void FocusFrame() override;
    void PostCommand(uint32_t id) override;
    bool RunNewProjectDialog(NewProjectChoice& choice) override;
    bool RunModelSelectDialog() override;
    bool RunInsertProgramDialog(std::string& name, int32_t& language) override;
    bool RunProgramNameDialog(std::string& name) override;
    bool RunPasswordDialog(std::string& password) override;
    bool RunIdentificationDialog(std::string& code) override;
    bool OpenDocumentFile(const std::string& path) override;
    bool RunPasswordLevelDialog(std::string& password, int32_t& levelIndex, bool& prohibitRead) override;
    bool RunProjectPasswordDialog(std::string& oldPassword, std::string& newPassword, int32_t& levelIndex,
                                  bool& prohibitRead) override;
    bool RunPasswordModifyDialog(std::string& oldPassword, std::string& newPassword) override;
    void RunDocumentDialog(DocumentDialog dialog) override;
    void RunErrorListDialog(const std::vector<std::string>& texts,
                            const std::function<void(int32_t)>& gotoPosition) override;
    void RunDeviceCommentDialog(CDeviceCommentStore& store, const std::vector<std::string>& used,
                                const std::vector<std::string>& usedOther) override;
    void ResetFindAll(const std::string* text) override;
    bool RunValueTableDialog(DeviceValueTable& table) override;
    bool RunNewTableDialog(std::vector<DeviceValueTable>& tables) override;
    bool RunTableNameDialog(const std::vector<std::string>& names, std::string& name) override;
    bool RunSimSettingsDialog(std::vector<SimulationInputRule>& rules) override;

    // EditorHost (the views ask the frame; SetStatusPaneText, PostCommand,
    // DestroyEditorFrame and Router are the window's own above)
    ProjectDocument* GetProjectDoc() override;
    const ProjectRecords& Records() override;
    ProjectRecords* EditableRecords() override;
    int32_t CurrentProgram() const override;
    void ActivateProgram(int32_t index) override;
    void SelectActiveProgramItem() override;
    void MarkProjectModified() override;
    bool ProgramEditable() const override;
    void SetProgramEditable(bool editable) override;
    void OnCompile() override;
    const std::string& ProgramDir() const override;
    bool IsHexDisplay() const override;
    bool IsMonitoring() const override;
    bool IsSimulating() const override;
    bool ForceSimulatedBit(const std::string& device) override;
    void OpenSetValueDialog(const SetValueRequest& request) override;
    OnlineState& GetOnlineState() override;
    PrintHost& Printing() override;
    void LookupProgramPosition(int32_t& firstStep, int32_t& lastStep) const override;
    void SetLadderZoomItem(int32_t item) override;
    void SetSfcZoomItem(int32_t item) override;
    void ShowFindHit(const FindHit& hit) override;
    void OpenFindAll(const std::string& preset) override;
    void OpenInstructionHelp(const std::string& caption) override;
    // Monitoring (MainFrameMonitor.cpp).
    void StartMonitoring(std::function<void(bool)> started) override;
    void StopMonitoring() override;
    void SetMonitorWatchList(std::vector<std::string> texts) override;
    void SetMonitorWatchTexts(std::vector<std::string> texts) override;
    void ForceMonitoredBit(const std::string& device) override;
    // The monitor's run; tests look at its cycles.
    MonitorSession& Monitor() { return *m_monitor; }
    // The question for the controller password before monitoring (tests
    // answer it themselves).
    void SetMonitorPrompt(std::unique_ptr<TransferPrompt> prompt);
    // Whether the timer of the input rule at a list position is running.
    bool SimRuleTimerActive(int32_t rule) const;

    // CJTreeListener (the project tree tells the frame)
    void OnTreeSelect() override;
    void OnTreeDoubleClick(int32_t data) override;
    void OnTreeContextMenu(QTreeWidgetItem* item) override;
    void OnTreeDrop(int32_t x, int32_t y) override;
    void OnTreeDragCursor(unsigned keys, int32_t data) override;
    void OnTreeKeyDown(int key) override;
    // CoolTabOwner
    bool OnTabClick(int index) override;

protected:
    void closeEvent(QCloseEvent* event) override;
    // While an exchange on the online worker holds the project, the editors
    // take no input and the active view's commands are cut off; once it has
    // ended they come back and the autosave that waited is made.
    void ApplyProjectHold();
    // The status panes follow the frame's width.
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    // Gives each status pane its share of the frame's width, or what its
    // indicator or the text it shows needs (FitStatusPaneWidths).
    void FitStatusPanes();
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void RegisterMonitorCommands();
    void OnMonitorToggle();
    void OnMonitorTick();
    void ShowMonitorResult(const MonitorCycleResult& result);
    void BuildMenus();
    void BuildToolBars();
    // The zoom-in and zoom-out buttons after a zoom box.
    void AddZoomButtons(QToolBar* bar, const uint32_t (&ids)[2]);
    void BuildStatusBar();
    void BuildProjectWindow();
    void RegisterWindowCommands();
    // The ladder cells' view of the frame's online state (removed again
    // when the frame goes).
    void InstallOnlineHooks();
    // After every simulated scan, on this thread.
    void OnSimulatedScan();
    // An input rule fired in a scan: its one-shot timer starts, or starts
    // over, with the rule's delay.
    void OnSimRuleFired(int32_t rule);
    // A rule's timer elapsed: its action writes on the online worker.
    void OnSimRuleTimer(int32_t rule);
    QMenu* MakeMenu(const std::vector<struct MenuEntry>& entries, QWidget* parent);
    void ToggleBar(QWidget* bar);
    QMdiSubWindow* EditorFrame(int32_t kind) const;
    // A toolbar button's tool tip: handled (shown or suppressed) or not ours.
    bool ToolTipEvent(QObject* watched, QEvent* event);

    std::unique_ptr<MainFrame> m_frame;
    std::unique_ptr<Timers> m_timers;
    std::unique_ptr<PrintCommands> m_printCommands;
    // After the frame: goes first, waiting for a running exchange.
    std::unique_ptr<OnlineCommands> m_online;
    std::unique_ptr<MainFrameDeviceMonitor> m_deviceMonitors;
    std::unique_ptr<MainFrameCustomMonitor> m_customMonitors;
    // After the online commands: goes before their worker is joined.
    std::unique_ptr<MonitorSession> m_monitor;
    std::unique_ptr<TransferPrompt> m_monitorPrompt;
    QTimer* m_monitorTimer = nullptr;
    // The input rules' one-shot timers, by list position, made as their
    // rules first fire.
    std::map<int32_t, QTimer*> m_ruleTimers;
    CommandRouter m_router;
    CommandMap m_frameCommands;
    CommandMap m_documentCommands;
    // The find-in-all-programs window, kept hidden between uses.
    class CFindAllDlg* m_findAll = nullptr;
    QtCommandActions* m_actions = nullptr;
    std::vector<QMenu*> m_defaultMenus;
    std::vector<QMenu*> m_projectMenus;
    bool m_projectMenuShown = false;
    std::vector<QMenu*> m_recentMenus;
    QToolBar* m_mainToolBar = nullptr;
    QToolBar* m_sfcToolBar = nullptr;
    QToolBar* m_ladderToolBar = nullptr;
    QComboBox* m_ladderZoom = nullptr;
    QComboBox* m_sfcZoom = nullptr;
    std::array<QLabel*, 9> m_panes{};
    // The window's title by the one rule of SetChildFrameTitle; a maximised
    // editor frame's own additions to it are taken back.
    QString m_frameTitle;
    CCoolBar* m_coolBar = nullptr;
    CCoolTabCtrl* m_tabCtrl = nullptr;
    CCJTreeCtrl* m_projectTree = nullptr;
    CCJTreeCtrl* m_deviceTree = nullptr;
    std::unique_ptr<MainFrameDeviceLibrary> m_deviceLibrary;
    QMdiArea* m_mdi = nullptr;
    std::map<int32_t, QMdiSubWindow*> m_editorFrames;
    // The child frames set aside (SetEditorFramesAside) with the widget that
    // had the focus and the command targets of their views.
    struct AsideFrames {
        std::map<int32_t, QMdiSubWindow*> frames;
        QPointer<QWidget> focus;
        const CommandMap* view = nullptr;
        const CommandMap* childFrame = nullptr;
    };
    AsideFrames m_aside;
    std::function<void()> m_closeHook;
    CMessageDlg* m_statusDlg = nullptr;
    CProgressDlg* m_progressDlg = nullptr;
    CCancelProgressDlg* m_cancelProgressDlg = nullptr;
    bool m_closeAccepted = false;
    // The close has run the modem hang-up once.
    bool m_modemHangUpAsked = false;
    // A signal asked the program to end; the idle tick tries until it has.
    bool m_endRequested = false;
    void TryToEnd();
};

} // namespace qv

#include "app/ui/CMainFrame.h"
#include "app/ui/OnlineCommands.h"

#include "app/CommandStrings.h"
#include "app/FbdPaletteTree.h"
#include "app/FrameDisplaySwitchHost.h"
#include "app/FrameMenuTable.h"
#include "app/MonitorSession.h"
#include "app/ProjectHold.h"
#include "app/StatusPaneWidths.h"
#include "app/display/DisplaySwitch.h"
#include "app/ui/CCancelProgressDlg.h"
#include "app/ui/CInstrHelpSheet.h"
#include "app/ui/CMessageDlg.h"
#include "app/ui/CProgressDlg.h"
#include "app/ui/EditorArea.h"
#include "app/ui/EditorViews.h"
#include "app/ui/HotKeyCommand.h"
#include "app/ui/MainFrameCustomMonitor.h"
#include "app/ui/MainFrameDeviceLibrary.h"
#include "app/ui/MainFrameDeviceMonitor.h"
#include "app/ui/OnlineModemCommands.h"
#include "app/ui/PrintCommands.h"
#include "controls/MainFrameTabClick.h"
#include "controls/ui/CCJTreeCtrl.h"
#include "controls/ui/CCoolBar.h"
#include "controls/ui/CCoolTabCtrl.h"
#include "core/controller/ControllerModel.h"
#include "core/services/PzSettings.h"
#include "core/services/ResourceStrings.h"
#include "document/ProjectDocument.h"
#include "document/ui/CInsertProgramDlg.h"
#include "document/ui/CModelSelectDlg.h"
#include "document/ui/CProgramNameDlg.h"
#include "document/ui/CSelectModeDlg.h"
#include "editors/ladder/LadderOnlineHooks.h"
#include "editors/sfc/SfcZoom.h"
#include "hotkeys/HotKeyTableOwner.h"
#include "hotkeys/LadderToolTip.h"
#include "link/ConnectedModelRead.h"
#include "link/MessageWindow.h"
#include "link/StatusPaneTexts.h"
#include "link/TransferPrompt.h"
#include "link/ui/CPasswordInputDlg.h"
#include "link/ui/CProgIdInputDlg.h"
#include "platform/ResourceModule.h"
#include "platform/Timers.h"
#include "platform/UiServices.h"
#include "platform/qt/QtCommandActions.h"
#include "platform/qt/QtResourceTexts.h"
#include "platform/qt/QtText.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QCursor>
#include <QDesktopServices>
#include <QDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QResizeEvent>
#include <QSessionManager>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QToolTip>
#include <QUrl>

#include <algorithm>
#include <functional>
#include <set>

namespace qv {

namespace {

enum : uint32_t {
    kToggleMainBar = 32884,
    kToggleSfcBar = 32885,
    kToggleLadderBar = 32886,
    kToggleProjectWindow = 32736,
    kFocusProjectTree = 32906,
    kFocusEditor = 32907,
    kSimulateCommand = 32977,
};

// The status bar's panes: their indicator strings give the first texts.
constexpr int32_t kPaneIndicators[9] = {61497, 61498, 61499, 61500, 62908, 62768, 62823, 62770, 63034};

// The ladder editing tools of toolbar 181, with a drawing of each in text;
// the comment tools show a word of the display language instead.
struct ToolButton {
    uint32_t id;
    const char* glyph;
    int32_t glyphText; // the string number of the word, else 0
};
constexpr ToolButton kLadderTools[] = {
    {32874, "↖", 0},     {32841, "-| |-", 0}, {32843, "-|/|-", 0}, {32869, "-|↑|-", 0}, {32870, "-|↓|-", 0},
    {32844, "-( )-", 0}, {32873, "-[ ]-", 0}, {32871, "[ ]", 0},   {32857, "—", 0},     {32872, "/", 0},
    {32856, "|", 0},     {32859, "×|", 0},    {32875, "┤ ├", 0},   {32876, "┤/├", 0},   {32877, "┤↑├", 0},
    {32878, "┤↓├", 0},   {32746, "", 64003},  {32748, "", 64004},  {32747, "", 64005},
};

// The zoom buttons beside the ladder and the SFC zoom boxes: zoom in and
// zoom out of the view the box belongs to.
// The SFC editing tools of toolbar 131, drawn the same way.
constexpr ToolButton kSfcTools[] = {
    {32831, "▣", 0}, {32832, "□", 0}, {32839, "┼", 0}, {32833, "↓", 0}, {32840, "▽", 0},
    {32838, "│", 0}, {32834, "┬", 0}, {32835, "┴", 0}, {32836, "╤", 0}, {32837, "╧", 0},
};
constexpr uint32_t kLadderZoomButtons[] = {32980, 32981};
constexpr uint32_t kSfcZoomButtons[] = {kSfcZoomInCommand, kSfcZoomOutCommand};

// The toolbars' titles, as the frame's toolbar menu lists them.
namespace ToolBarTitle {
enum : int32_t { Main = 64000, Ladder = 64001, Sfc = 64002 };
}

// Adds a toolbar's tool buttons, each showing its drawing (the tip is the
// command's short name).
template <size_t N>
void AddToolButtons(QtCommandActions& actions, QToolBar* bar, const ToolButton (&tools)[N]) {
    for (const ToolButton& tool : tools) {
        QAction* action = actions.Action(tool.id);
        const QString glyph = tool.glyphText ? ResourceText(tool.glyphText) : QString::fromUtf8(tool.glyph);
        action->setIconText(glyph);
        if (action->text().isEmpty()) action->setText(glyph);
        bar->addAction(action);
    }
}

QComboBox* MakeZoomCombo(QWidget* parent, int id) {
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QString::number(id));
    for (int percent = 50; percent <= 200; percent += 10)
        combo->addItem(QString::number(percent) + "%");
    combo->setCurrentIndex(5);
    combo->setFixedWidth(70);
    combo->setFocusPolicy(Qt::NoFocus);
    return combo;
}

} // namespace

CMainFrame::CMainFrame(const std::string& programDir, QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("128"));
    m_frameTitle = ProductName();
    setWindowTitle(m_frameTitle);
    setAcceptDrops(true);
    m_frame = std::make_unique<MainFrame>(*this, programDir);
    m_printCommands = std::make_unique<PrintCommands>(*m_frame, this);
    m_timers = MakeTimers([this](uint32_t id) {
        if (id == kAutosaveTimerId) m_frame->Autosave().AutosaveStep();
    });
    m_actions = new QtCommandActions(m_router, this);
    m_frame->RegisterCommands(m_frameCommands);
    // The three small windows live as long as the frame, hidden until used.
    m_statusDlg = new CMessageDlg(this);
    m_progressDlg = new CProgressDlg(this);
    m_cancelProgressDlg = new CCancelProgressDlg(this);
    SetMessageWindow(m_statusDlg);
    RegisterWindowCommands();
    m_online = std::make_unique<OnlineCommands>(*this, *m_frame);
    m_online->Register(m_frameCommands);
    m_deviceMonitors = std::make_unique<MainFrameDeviceMonitor>(*this);
    m_deviceMonitors->Register(m_frameCommands);
    m_customMonitors = std::make_unique<MainFrameCustomMonitor>(*this);
    m_customMonitors->Register(m_frameCommands);
    RegisterMonitorCommands();
    m_router.SetTarget(CommandLevel::MainFrame, &m_frameCommands);
    m_frame->RegisterDocumentCommands(m_documentCommands);
    m_router.SetTarget(CommandLevel::Document, &m_documentCommands);
    HoldProjectWhileRunning(*m_frame, m_online->Runner(), m_frameCommands, m_documentCommands);

    m_mdi = new EditorArea(this);
    m_mdi->setObjectName(QStringLiteral("mdi"));
    m_mdi->setViewMode(QMdiArea::SubWindowView);
    m_mdi->setBackground(QBrush(QColor(171, 171, 171)));
    setCentralWidget(m_mdi);
    connect(m_mdi, &QMdiArea::subWindowActivated, this, [this] { m_actions->UpdateAll(); });

    BuildMenus();
    BuildToolBars();
    BuildStatusBar();
    BuildProjectWindow();
    SetProjectMenu(false);
    qApp->installEventFilter(this);
    InstallOnlineHooks();
    // The session manager asks before the desktop session ends; the answer
    // may ask the user to save the project.
    connect(qApp, &QGuiApplication::commitDataRequest, this, [this](QSessionManager& manager) {
        // Without leave to ask, changes are never dropped unasked.
        const bool mayAsk = manager.allowsInteraction();
        if (!mayAsk && m_frame->IsModified()) {
            manager.cancel();
            return;
        }
        const bool ended = OnQueryEndSession();
        if (mayAsk) manager.release();
        if (!ended) manager.cancel();
    });

    // Menus and buttons follow the state of their commands, as an idle
    // update would.
    auto* idle = new QTimer(this);
    connect(idle, &QTimer::timeout, this, [this] {
        if (m_endRequested) TryToEnd();
        ApplyProjectHold();
        m_actions->UpdateAll();
    });
    idle->start(200);
}

CMainFrame::~CMainFrame() {
    // No scan may post to the window from here on.
    m_frame->Simulation().Shutdown();
    qApp->removeEventFilter(this);
    SetLadderOnlineHooks({});
    SetMessageWindow(nullptr);
    // The child frames' views talk to the frame's logic; they go first.
    auto frames = std::move(m_editorFrames);
    m_editorFrames.clear();
    frames.merge(m_aside.frames);
    for (const auto& [kind, child] : frames) {
        disconnect(child, nullptr, this, nullptr);
        delete child;
    }
    for (const auto& [kind, child] : m_aside.frames)
        delete child;
    CCJTreeCtrl::SetFocusLossHook({});
}

void CMainFrame::InstallOnlineHooks() {
    // The ladder cells read the frame's online flags and the values of the
    // active view, whichever view paints or prints. There is no simulation
    // memory image to read yet.
    LadderOnlineHooks hooks;
    hooks.isMonitoring = [this] { return m_frame->IsMonitoring(); };
    hooks.isSimulating = [this] { return m_frame->IsSimulating(); };
    hooks.activeMonitorLists = [this]() -> const MonitorValueLists* {
        const EditorView* view = ActiveView();
        return view ? view->MonitorLists() : nullptr;
    };
    hooks.simulationImage = [this]() -> const SimulationImageReader* {
        return m_frame->IsSimulating() ? m_frame->Simulation().Image() : nullptr;
    };
    SetLadderOnlineHooks(std::move(hooks));
    // The scan thread only posts; the display image is taken and the view
    // repainted on this thread.
    m_frame->SetSimulationScanHandler([this] {
        QMetaObject::invokeMethod(
            this, [this] { OnSimulatedScan(); }, Qt::QueuedConnection);
    });
    // A firing reaches this thread as the rule's list position.
    m_frame->SetSimulationRuleHandler([this](int32_t rule) {
        QMetaObject::invokeMethod(
            this, [this, rule] { OnSimRuleFired(rule); }, Qt::QueuedConnection);
    });
}

void CMainFrame::OnSimulatedScan() {
    m_frame->OnSimulatedScan();
    if (size_t(kPlcStatePane) < m_panes.size())
        m_panes[size_t(kPlcStatePane)]->setToolTip(ToQString(m_frame->SimulationStatusTip()));
}

bool CMainFrame::RunCommand(uint32_t id) {
    const bool ran = m_router.Execute(id);
    ApplyProjectHold();
    m_actions->UpdateAll();
    return ran;
}

void CMainFrame::RegisterWindowCommands() {
    // Simulation on and off; checked while on.
    m_frameCommands.OnCommand(kSimulateCommand, [this] { m_frame->OnSimulate(); });
    m_frameCommands.OnUpdate(kSimulateCommand, [this](CommandUi& ui) {
        const bool enabled = m_frame->CanSimulate();
        ui.Enable(enabled);
        ui.SetCheck(enabled && m_frame->IsSimulating());
    });
    auto barToggle = [this](uint32_t id, std::function<QWidget*()> bar) {
        m_frameCommands.OnCommand(id, [this, bar] { ToggleBar(bar()); });
        m_frameCommands.OnUpdate(id, [bar](CommandUi& ui) {
            ui.Enable(true);
            ui.SetCheck(bar() && bar()->isVisible());
        });
    };
    barToggle(kToggleMainBar, [this] { return static_cast<QWidget*>(m_mainToolBar); });
    barToggle(kToggleSfcBar, [this] { return static_cast<QWidget*>(m_sfcToolBar); });
    barToggle(kToggleLadderBar, [this] { return static_cast<QWidget*>(m_ladderToolBar); });
    barToggle(kToggleProjectWindow, [this] { return static_cast<QWidget*>(m_coolBar); });
    m_frameCommands.OnCommand(kFocusProjectTree,
                              [this] { m_projectTree->setFocus(Qt::ShortcutFocusReason); });
    m_frameCommands.OnUpdate(kFocusProjectTree, [](CommandUi& ui) { ui.Enable(true); });
    m_frameCommands.OnCommand(kFocusEditor, [this] {
        if (QMdiSubWindow* active = m_mdi->activeSubWindow(); active && active->widget())
            active->widget()->setFocus(Qt::ShortcutFocusReason);
    });
    m_frameCommands.OnUpdate(kFocusEditor, [](CommandUi& ui) { ui.Enable(true); });
    // Printing: the run over programs and lists, the preview, the setups.
    m_frameCommands.OnCommand(57607, [this] { m_printCommands->OnFilePrint(); });
    m_frameCommands.OnUpdate(57607,
                             [this](CommandUi& ui) { ui.Enable(m_mdi->activeSubWindow() != nullptr); });
    m_frameCommands.OnCommand(32965, [this] { m_printCommands->OnPrintPreview(); });
    m_frameCommands.OnUpdate(
        32965, [this](CommandUi& ui) { ui.Enable(m_frame->GetActivePrintableView() != nullptr); });
    m_frameCommands.OnCommand(32883, [this] { m_printCommands->OnPrintSetup(); });
    m_frameCommands.OnUpdate(32883,
                             [this](CommandUi& ui) { ui.Enable(m_frame->GetProjectDoc() != nullptr); });
    m_frameCommands.OnCommand(57606, [this] { m_printCommands->OnFilePrintSetup(); });
    // It saves and rewrites the project: refused while the project is held.
    m_frameCommands.OnCommand(FrameCommand::DisplaySwitch, [this] {
        FrameDisplaySwitchHost host(*m_frame, *this);
        OnDisplaySwitch(host);
    });
    m_frameCommands.OnUpdate(FrameCommand::DisplaySwitch, [](CommandUi& ui) { ui.Enable(true); });
    m_frameCommands.OnCommand(33016, [this] {
        if (auto* owner = dynamic_cast<HotKeyTableOwner*>(ActiveView())) RunHotKeyCommand(this, *owner);
    });
    m_frameCommands.OnUpdate(33016, [this](CommandUi& ui) {
        ui.Enable(IsHotKeyCommandEnabled(m_frame->ViewKind()) &&
                  dynamic_cast<HotKeyTableOwner*>(ActiveView()));
    });
    // The EDS wizard, a tool of the network view (an open project's).
    m_frameCommands.OnCommand(kEdsWizardCommand, [this] { m_deviceLibrary->OnEdsWizard(); });
    m_frameCommands.OnUpdate(kEdsWizardCommand, [this](CommandUi& ui) {
        ui.Enable(m_mdi->activeSubWindow() && m_frame->GetProjectDoc() &&
                  m_frame->ViewKind() == ViewKind::Network);
    });
    m_frameCommands.OnCommand(kInstructionHelpCommand, [] { OpenInstrHelpSheet(); });
    m_frameCommands.OnUpdate(kInstructionHelpCommand, [](CommandUi& ui) { ui.Enable(true); });
    m_frameCommands.OnCommand(kExitCommand, [this] { close(); });
    m_frameCommands.OnUpdate(kExitCommand, [](CommandUi& ui) { ui.Enable(true); });
}

void CMainFrame::ToggleBar(QWidget* bar) {
    if (!bar) return;
    if (bar == m_coolBar) setFocus();
    bar->setVisible(!bar->isVisible());
}

// ---- Menus -------------------------------------------------------------------

QMenu* CMainFrame::MakeMenu(const std::vector<MenuEntry>& entries, QWidget* parent) {
    auto* menu = new QMenu(parent);
    for (const MenuEntry& entry : entries) {
        if (!entry.children.empty()) {
            QMenu* sub = MakeMenu(entry.children, menu);
            sub->setTitle(ToQString(entry.text));
            menu->addMenu(sub);
        } else if (entry.id == 0) {
            menu->addSeparator();
        } else if (entry.id == kRecentFileCommand) {
            // The recent projects take this place; rebuilt before the menu shows.
            m_recentMenus.push_back(menu);
            QAction* marker = menu->addSeparator();
            marker->setObjectName(QStringLiteral("recent"));
            marker->setVisible(false);
        } else {
            QAction* action = m_actions->Action(entry.id);
            // An item without a text of its own shows the command's short
            // name from the resource library, and its hot key beside it.
            QString text =
                !entry.text.empty() ? ToQString(entry.text) : ToQString(CommandShortName(entry.id));
            if (!entry.key.empty()) text += '\t' + QString::fromLatin1(entry.key.c_str());
            const int tab = text.indexOf('\t');
            if (action->text().isEmpty()) action->setText(tab >= 0 ? text.left(tab) : text);
            if (tab >= 0 && action->shortcut().isEmpty())
                action->setShortcut(QKeySequence(text.mid(tab + 1)));
            menu->addAction(action);
        }
    }
    // The recent list as the settings file holds it when its menu opens
    // (another program may have changed it), before the commands' states
    // are updated for the entries shown.
    connect(menu, &QMenu::aboutToShow, this, [this, menu] {
        if (std::find(m_recentMenus.begin(), m_recentMenus.end(), menu) != m_recentMenus.end())
            m_frame->Recent().Refresh();
        RefreshRecentMenu();
    });
    m_actions->UpdateBeforeShow(menu);
    return menu;
}

void CMainFrame::BuildMenus() {
    menuBar()->setObjectName(QStringLiteral("menubar"));
    auto build = [this](int32_t id) {
        std::vector<QMenu*> menus;
        for (const MenuEntry& entry : FrameMenu(id)) {
            QMenu* menu = MakeMenu(entry.children, this);
            menu->setTitle(ToQString(entry.text));
            menu->setObjectName(QStringLiteral("%1-%2").arg(id).arg(menus.size()));
            menus.push_back(menu);
        }
        return menus;
    };
    m_defaultMenus = build(128);
    m_projectMenus = build(129);
    // Hot keys of the frame's accelerator table that no menu item shows. A
    // key a menu item shows beside its text (Ctrl+O beside Open, whose row
    // names another command of the same effect) stays that item's: two
    // commands holding one key would each block the other.
    std::set<QKeySequence> shownKeys;
    std::function<void(const QMenu&)> collect = [&](const QMenu& menu) {
        for (const QAction* action : menu.actions()) {
            if (action->menu())
                collect(*action->menu());
            else if (!action->shortcut().isEmpty())
                shownKeys.insert(action->shortcut());
        }
    };
    for (const std::vector<QMenu*>* menus : {&m_defaultMenus, &m_projectMenus})
        for (const QMenu* menu : *menus)
            collect(*menu);
    for (const AcceleratorRow& row : LoadAcceleratorTable(kFrameAccelerators)) {
        QAction* action = m_actions->Action(row.command);
        const QKeySequence key(QString::fromLatin1(row.key.c_str()), QKeySequence::PortableText);
        if (action->shortcut().isEmpty() && !shownKeys.count(key)) action->setShortcut(key);
        addAction(action);
    }
    // The project menu's hot keys work while its items exist.
    for (QMenu* menu : m_projectMenus)
        addActions(menu->actions());
}

void CMainFrame::RefreshRecentMenu() {
    const auto& paths = m_frame->Recent().Paths();
    for (QMenu* menu : m_recentMenus) {
        QAction* marker = menu->findChild<QAction*>(QStringLiteral("recent"));
        for (QAction* action : menu->actions())
            if (action->property("recentEntry").isValid()) menu->removeAction(action);
        if (!marker) continue;
        QAction* before = marker;
        for (size_t i = paths.size(); i-- > 0;) {
            QAction* action = m_actions->Action(uint32_t(kRecentFileCommand + i));
            action->setText(ToQString(m_frame->Recent().MenuText(i)));
            action->setProperty("recentEntry", true);
            menu->insertAction(before, action);
            before = action;
        }
        marker->setVisible(!paths.empty());
    }
}

void CMainFrame::SetProjectMenu(bool projectOpen) {
    if (m_projectMenuShown == projectOpen && !menuBar()->actions().isEmpty()) return;
    m_projectMenuShown = projectOpen;
    menuBar()->clear();
    for (QMenu* menu : projectOpen ? m_projectMenus : m_defaultMenus)
        menuBar()->addMenu(menu);
}

// ---- Toolbars and status bar -----------------------------------------------

void CMainFrame::BuildToolBars() {
    m_mainToolBar = addToolBar(ResourceText(ToolBarTitle::Main));
    m_mainToolBar->setObjectName(QStringLiteral("toolbar128"));
    QStyle* style = this->style();
    const std::pair<uint32_t, QStyle::StandardPixmap> icons[] = {
        {32822, QStyle::SP_FileIcon},
        {32855, QStyle::SP_DialogOpenButton},
        {32776, QStyle::SP_DialogSaveButton},
        {57607, QStyle::SP_FileDialogDetailedView},
    };
    for (const auto& [id, pixmap] : icons) {
        QAction* action = m_actions->Action(id);
        action->setIcon(style->standardIcon(pixmap));
        m_mainToolBar->addAction(action);
    }
    m_mainToolBar->addSeparator();
    for (uint32_t id : {57635u, 57634u, 57637u, 57643u})
        m_mainToolBar->addAction(m_actions->Action(id));
    m_mainToolBar->addSeparator();
    for (uint32_t id : {32744u, 32807u, 32760u, 32808u, 32977u})
        m_mainToolBar->addAction(m_actions->Action(id));

    m_ladderToolBar = addToolBar(ResourceText(ToolBarTitle::Ladder));
    m_ladderToolBar->setObjectName(QStringLiteral("toolbar181"));
    AddToolButtons(*m_actions, m_ladderToolBar, kLadderTools);
    m_ladderToolBar->addSeparator();
    m_ladderZoom = MakeZoomCombo(m_ladderToolBar, 33004);
    m_ladderToolBar->addWidget(m_ladderZoom);
    AddZoomButtons(m_ladderToolBar, kLadderZoomButtons);

    // The SFC toolbar starts a row of its own: beside the main and ladder
    // toolbars, whose buttons show words, it would be pushed out of a window
    // of ordinary width. Hidden, it takes no room.
    addToolBarBreak();
    m_sfcToolBar = addToolBar(ResourceText(ToolBarTitle::Sfc));
    m_sfcToolBar->setObjectName(QStringLiteral("toolbar131"));
    AddToolButtons(*m_actions, m_sfcToolBar, kSfcTools);
    m_sfcToolBar->addSeparator();
    m_sfcZoom = MakeZoomCombo(m_sfcToolBar, 33012);
    m_sfcToolBar->addWidget(m_sfcZoom);
    AddZoomButtons(m_sfcToolBar, kSfcZoomButtons);

    // The zoom boxes show the factors of PZ.DAT; a factor no item names
    // leaves the box without a selection.
    auto select = [](QComboBox* combo, float zoom) {
        const int32_t item = ZoomComboItem(zoom);
        combo->setCurrentIndex(item >= 0 && item < combo->count() ? item : -1);
    };
    select(m_ladderZoom, Pz().ladderZoom);
    select(m_sfcZoom, Pz().sfcZoom);
    connect(m_ladderZoom, &QComboBox::currentIndexChanged, this, [this](int item) {
        if (item < 0) return;
        Pz().ladderZoom = ZoomOfComboItem(item);
        // The ladder view draws at the new zoom at once.
        if (EditorView* view = ActiveView(); view && view->Kind() == ViewKind::Ladder) view->Refresh();
    });
    connect(m_sfcZoom, &QComboBox::currentIndexChanged, this, [this](int item) {
        if (item < 0) return;
        Pz().sfcZoom = ZoomOfComboItem(item);
        // The chart draws at the new zoom at once.
        if (EditorView* view = ActiveView(); view && view->Kind() == ViewKind::SFC) view->Refresh();
    });
    ShowEditingToolbars(false, false);
}

void CMainFrame::AddZoomButtons(QToolBar* bar, const uint32_t (&ids)[2]) {
    // No menu names these commands: the buttons show their short names.
    for (uint32_t id : ids) {
        QAction* action = m_actions->Action(id);
        if (action->text().isEmpty()) action->setText(ToQString(CommandShortName(id)));
        bar->addAction(action);
    }
}

void CMainFrame::BuildStatusBar() {
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("statusbar"));
    for (size_t i = 0; i < m_panes.size(); ++i) {
        auto* pane = new QLabel(ToQString(ResourceString(kPaneIndicators[i])), bar);
        pane->setObjectName(QStringLiteral("pane%1").arg(i));
        pane->setFrameShape(QFrame::Panel);
        pane->setFrameShadow(QFrame::Sunken);
        if (i == 0)
            bar->addWidget(pane, 1);
        else
            bar->addPermanentWidget(pane);
        m_panes[i] = pane;
    }
}

void CMainFrame::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    FitStatusPanes();
}

void CMainFrame::FitStatusPanes() {
    if (!m_panes[0]) return;
    // A pane is never narrower than its indicator text, which is longer in
    // English than in Chinese, nor than what it shows (a model name after
    // its label).
    auto room = [](const QLabel& label, const QString& text) {
        return label.fontMetrics().horizontalAdvance(text) + 2 * label.frameWidth() + 2 * label.margin() + 6;
    };
    std::array<int32_t, 9> needed{};
    for (size_t i = 0; i < m_panes.size(); ++i)
        needed[i] = std::max(room(*m_panes[i], ToQString(ResourceString(kPaneIndicators[i]))),
                             room(*m_panes[i], m_panes[i]->text()));
    const int32_t fileNameMinimum = room(*m_panes[0], ToQString(ResourceString(kPaneIndicators[0])));
    const std::array<int32_t, 9> widths = FitStatusPaneWidths(width(), needed, fileNameMinimum);
    // The file name's pane also gives up what the bar's own spacing takes
    // (the shares add up to the whole width): it may shrink to its
    // indicator. The others keep their widths.
    m_panes[0]->setMinimumWidth(std::min(fileNameMinimum, widths[0]));
    m_panes[0]->setMaximumWidth(widths[0]);
    for (size_t i = 1; i < m_panes.size(); ++i)
        m_panes[i]->setFixedWidth(widths[i]);
}

QString CMainFrame::StatusPaneText(int32_t pane) const {
    return pane >= 0 && size_t(pane) < m_panes.size() ? m_panes[size_t(pane)]->text() : QString();
}

void CMainFrame::SetStatusPaneText(int32_t pane, const std::string& text) {
    if (pane < 0 || size_t(pane) >= m_panes.size()) return;
    m_panes[size_t(pane)]->setText(ToQString(text));
    // The state pane's tip explains the state it showed; whoever shows a new
    // error or warning gives its tip after the text.
    if (pane == kPlcStatePane) m_panes[size_t(pane)]->setToolTip({});
    FitStatusPanes();
}

void CMainFrame::ShowEditingToolbars(bool sfcBar, bool ladderBar) {
    m_sfcToolBar->setVisible(sfcBar);
    m_ladderToolBar->setVisible(ladderBar);
}

// ---- Project window ------------------------------------------------------------

void CMainFrame::BuildProjectWindow() {
    m_coolBar = new CCoolBar(ResourceString(61683), this, Size{200, 260}, 123);
    m_coolBar->EnableDocking(Qt::AllDockWidgetAreas);
    m_tabCtrl = new CCoolTabCtrl(0, m_coolBar, 125);
    m_tabCtrl->SetOwner(this);
    m_projectTree = new CCJTreeCtrl(m_tabCtrl, 0);
    m_projectTree->setObjectName(QStringLiteral("projectTree"));
    m_projectTree->SetNotifyTarget(this);
    m_tabCtrl->AddPage(m_projectTree, ResourceString(61684));
    m_deviceTree = new CCJTreeCtrl(m_tabCtrl, 0);
    m_deviceTree->setObjectName(QStringLiteral("deviceTree"));
    m_tabCtrl->AddPage(m_deviceTree, ResourceString(62964));
    m_deviceLibrary = std::make_unique<MainFrameDeviceLibrary>(*this, *m_deviceTree);
    m_deviceLibrary->FillEdsTree();
    m_tabCtrl->SetActivePage(0);
    m_coolBar->SetChild(m_tabCtrl);
    addDockWidget(Qt::LeftDockWidgetArea, m_coolBar);
    CCJTreeCtrl::SetFocusLossHook([this] { m_frame->RestoreTreeSelection(); });
}

void CMainFrame::SetProjectTree(const ProjectTreeContent& content) {
    m_projectTree->clear();
    std::map<int32_t, QTreeWidgetItem*> items;
    for (const ProjectTreeItem& entry : content.items) {
        QTreeWidgetItem* parent = nullptr;
        if (entry.parentData != TreeData::None) {
            const auto it = items.find(entry.parentData);
            if (it == items.end()) continue;
            parent = it->second;
        }
        items[entry.data] = m_projectTree->InsertItem(entry.text, parent, entry.data);
    }
    for (const ProjectTreeItem& entry : content.items)
        if (entry.expanded && items.count(entry.data)) items[entry.data]->setExpanded(true);
    SetTreeCaretData(content.caretData);
}

void CMainFrame::SetTreePalette(const std::vector<ProjectTreeItem>& items) {
    if (QTreeWidgetItem* old = m_projectTree->FindItemByData(kFbdPaletteRoot)) delete old;
    std::map<int32_t, QTreeWidgetItem*> made;
    for (const ProjectTreeItem& entry : items) {
        QTreeWidgetItem* parent = nullptr;
        if (entry.parentData != TreeData::None) {
            const auto it = made.find(entry.parentData);
            if (it == made.end()) continue;
            parent = it->second;
        }
        made[entry.data] = m_projectTree->InsertItem(entry.text, parent, entry.data);
    }
    for (const ProjectTreeItem& entry : items)
        if (entry.expanded && made.count(entry.data)) made[entry.data]->setExpanded(true);
}

int32_t CMainFrame::TreeCaretData() const {
    const QTreeWidgetItem* item = m_projectTree->GetSelectedItem();
    return item ? m_projectTree->GetItemData(item) : TreeData::None;
}

void CMainFrame::SetTreeCaretData(int32_t data) {
    QTreeWidgetItem* item = data == TreeData::None ? nullptr : m_projectTree->FindItemByData(data);
    m_projectTree->SelectItem(item);
}

void CMainFrame::ShowTreeMenu(int32_t menuId) {
    std::unique_ptr<QMenu> menu(MakeMenu(FrameMenu(menuId), this));
    m_actions->UpdateAll();
    menu->exec(QCursor::pos());
}

void CMainFrame::ShowFirstTabPage() {
    m_tabCtrl->SetActivePage(0);
}

void CMainFrame::OnTreeSelect() {
    m_frame->OnTreeSelect();
}

void CMainFrame::OnTreeDoubleClick(int32_t data) {
    m_frame->OnTreeDoubleClick(data);
}

void CMainFrame::OnTreeContextMenu(QTreeWidgetItem*) {
    m_frame->OnTreeContextMenu();
}

void CMainFrame::OnTreeDrop(int32_t x, int32_t y) {
    unsigned flags = 0;
    QTreeWidgetItem* item = m_projectTree->HitTest(QPoint(x, y), &flags);
    m_frame->OnTreeDrop(item ? m_projectTree->GetItemData(item) : TreeData::None);
}

void CMainFrame::OnTreeDragCursor(unsigned keys, int32_t data) {
    const bool leftDown = (keys & 0x0001) != 0;
    if (leftDown && m_frame->TreeDropAllowed(data))
        m_projectTree->viewport()->setCursor(Qt::DragMoveCursor);
    else
        m_projectTree->viewport()->unsetCursor();
}

void CMainFrame::OnTreeKeyDown(int key) {
    if (key == Qt::Key_Menu) m_frame->OnTreeContextMenu();
    if (key == Qt::Key_Escape) m_frame->OnTreeEscape();
}

bool CMainFrame::OnTabClick(int index) {
    // The catalogue page brings up the network editor, the project page the
    // editor shown before it.
    class Tabs : public MainFrameTabs {
    public:
        explicit Tabs(MainFrame& frame) : m_frame(frame) {}
        bool HasProject() const override { return m_frame.GetProjectDoc() != nullptr; }
        int ViewKind() const override { return m_frame.ViewKind(); }
        int CurrentProgramType() const override { return m_frame.ActiveProgramKind(); }
        int ShownProgramType() const override { return m_frame.ShownProgramType(); }
        void SetShownProgramType(int type) override { m_frame.SetShownProgramType(type); }
        void ShowEditor(int kind) override { m_frame.ShowEditor(kind); }

    private:
        MainFrame& m_frame;
    } tabs(*m_frame);
    return MainFrameTabClick(index, tabs);
}

// ---- Editor child frames ----------------------------------------------------------

QMdiSubWindow* CMainFrame::EditorFrame(int32_t kind) const {
    const auto it = m_editorFrames.find(kind);
    return it == m_editorFrames.end() ? nullptr : it->second;
}

bool CMainFrame::CreateEditorFrame(int32_t kind) {
    if (QMdiSubWindow* existing = EditorFrame(kind)) {
        m_mdi->setActiveSubWindow(existing);
        return true;
    }
    QWidget* view = MakeEditorView(kind, *this, nullptr);
    if (!view) return false;
    view->setObjectName(QStringLiteral("view%1").arg(kind));
    auto* child = new QMdiSubWindow;
    child->setObjectName(QStringLiteral("129-%1").arg(kind));
    child->setWidget(view);
    child->setAttribute(Qt::WA_DeleteOnClose, false);
    child->setWindowIcon(QIcon(QPixmap(1, 1)));
    m_mdi->addSubWindow(child);
    m_editorFrames[kind] = child;
    connect(child, &QObject::destroyed, this, [this, kind] { m_editorFrames.erase(kind); });
    child->showMaximized();
    m_mdi->setActiveSubWindow(child);
    return true;
}

void CMainFrame::DestroyEditorFrame(int32_t kind) {
    QMdiSubWindow* child = EditorFrame(kind);
    if (!child) return;
    m_editorFrames.erase(kind);
    disconnect(child, nullptr, this, nullptr);
    m_mdi->removeSubWindow(child);
    delete child;
}

void CMainFrame::SetEditorFramesAside() {
    if (!m_aside.frames.empty()) return;
    // The window's own focus child: the printer dialog may still hold the
    // application's focus.
    m_aside.focus = focusWidget();
    m_aside.view = m_router.Target(CommandLevel::View);
    m_aside.childFrame = m_router.Target(CommandLevel::ChildFrame);
    // Out of the area, hidden and parentless, the frames keep everything
    // they show; nothing paints them meanwhile.
    for (const auto& [kind, child] : m_editorFrames) {
        disconnect(child, nullptr, this, nullptr);
        m_mdi->removeSubWindow(child);
    }
    m_aside.frames = std::move(m_editorFrames);
    m_editorFrames.clear();
}

bool CMainFrame::RestoreEditorFrames() {
    if (m_aside.frames.empty()) return false;
    std::vector<int32_t> made;
    for (const auto& [kind, child] : m_editorFrames)
        made.push_back(kind);
    for (int32_t kind : made)
        DestroyEditorFrame(kind);
    for (const auto& [kind, child] : m_aside.frames) {
        m_mdi->addSubWindow(child);
        m_editorFrames[kind] = child;
        connect(child, &QObject::destroyed, this, [this, kind] { m_editorFrames.erase(kind); });
        child->showMaximized();
        m_mdi->setActiveSubWindow(child);
    }
    m_aside.frames.clear();
    m_router.SetTarget(CommandLevel::View, m_aside.view);
    m_router.SetTarget(CommandLevel::ChildFrame, m_aside.childFrame);
    if (m_aside.focus) m_aside.focus->setFocus(Qt::OtherFocusReason);
    m_actions->UpdateAll();
    return true;
}

bool CMainFrame::HasEditorFrame(int32_t kind) const {
    return EditorFrame(kind) != nullptr;
}

void CMainFrame::ShowDeviceCommentsAnew() {
    // Every editor window may be in sight (tiled or cascaded children), so
    // each shows the comments as they now are, not only the active one.
    for (const auto& [kind, child] : m_editorFrames)
        if (auto* view = dynamic_cast<EditorView*>(child->widget())) view->ShowDeviceCommentsAnew();
}

void CMainFrame::ForgetEditHistories() {
    // Every editor window, active or not, may undo into the texts as they
    // were; a ladder history starts again at the program as it now is.
    for (const auto& [kind, child] : m_editorFrames) {
        auto* view = dynamic_cast<EditorView*>(child->widget());
        if (!view) continue;
        view->ClearUndoHistory();
        if (view->Kind() == ViewKind::Ladder) view->OnProgramActivated();
    }
}

EditorView* CMainFrame::ActiveView() {
    QMdiSubWindow* active = m_mdi->activeSubWindow();
    if (!active) {
        // A maximised child stays active while the frame is not.
        const QList<QMdiSubWindow*> children = m_mdi->subWindowList();
        active = children.isEmpty() ? nullptr : children.front();
    }
    return active ? dynamic_cast<EditorView*>(active->widget()) : nullptr;
}

void CMainFrame::SetChildFrameTitle(const std::string& title) {
    // One rule, however the project came: its name, then the product's.
    const QString name = ToQString(title);
    m_frameTitle = name.isEmpty() ? ProductName() : name + QStringLiteral(" - ") + ProductName();
    for (auto& [kind, child] : m_editorFrames)
        child->setWindowTitle(name);
    setWindowTitle(m_frameTitle);
}

void CMainFrame::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    // A maximised editor frame writes its own title into the window's
    // ("<title> - [<name>]"), sooner or later depending on when the window
    // was shown; the window keeps the title of the rule.
    if (event->type() == QEvent::WindowTitleChange && windowTitle() != m_frameTitle)
        setWindowTitle(m_frameTitle);
}

void CMainFrame::FocusFrame() {
    // The window takes the focus, which ends an edit in place (it ends when
    // it loses the focus), and hands it on to its active editor, as a frame
    // hands its focus to its active view: the editor's pane that had it keeps
    // the keyboard, so the keys typed after the command reach the editor.
    const QPointer<QWidget> had = QApplication::focusWidget();
    setFocus(Qt::OtherFocusReason);
    auto* editor = dynamic_cast<QWidget*>(ActiveView());
    if (!editor) return;
    QWidget* pane = had && (had == editor || editor->isAncestorOf(had)) ? had.data() : editor->focusWidget();
    if (!pane || !pane->isVisible() || !pane->isEnabled()) pane = editor;
    pane->setFocus(Qt::OtherFocusReason);
}

void CMainFrame::PostCommand(uint32_t id) {
    QTimer::singleShot(0, this, [this, id] { RunCommand(id); });
}

// ---- Dialogs ------------------------------------------------------------------------

bool CMainFrame::RunNewProjectDialog(NewProjectChoice& choice) {
    OnlineState& online = m_frame->Online();
    CSelectModeDlg::ControllerModelReader reader;
    if (online.IsConnected()) reader = [&online] { return ReadConnectedModelCode(online); };
    CSelectModeDlg dialog(m_frame->ProgramDir(), reader, this);
    if (dialog.exec() != QDialog::Accepted) return false;
    choice.modelName = dialog.ChosenModelName();
    choice.language = dialog.ProgramKindIndex();
    return true;
}

bool CMainFrame::RunModelSelectDialog() {
    CModelSelectDlg dialog(m_frame->GetProjectDoc(), m_frame->Records(), CurrentModel(),
                           m_frame->ProgramDir(), this);
    if (dialog.exec() != QDialog::Accepted) return false;
    const ModelChangeResult& result = dialog.ChangeResult();
    if (result.outcome != ModelChangeOutcome::Changed) return false;
    if (result.familyChanged) m_frame->BuildProjectTree();
    return true;
}

bool CMainFrame::RunInsertProgramDialog(std::string& name, int32_t& language) {
    CInsertProgramDlg dialog(m_frame->GetProjectDoc(), this);
    if (dialog.exec() != QDialog::Accepted) return false;
    name = dialog.Title();
    language = dialog.Language();
    return true;
}

bool CMainFrame::RunProgramNameDialog(std::string& name) {
    CProgramNameDlg dialog(m_frame->GetProjectDoc(), name, this);
    if (dialog.exec() != QDialog::Accepted) return false;
    name = dialog.Title();
    return true;
}

bool CMainFrame::RunPasswordDialog(std::string& password) {
    return CPasswordInputDlg::Ask(this, password);
}

bool CMainFrame::RunIdentificationDialog(std::string& code) {
    return CProgIdInputDlg::Ask(this, code);
}

bool CMainFrame::OpenDocumentFile(const std::string& path) {
    if (!QFileInfo::exists(QString::fromLocal8Bit(path.c_str()))) return false;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromLocal8Bit(path.c_str())));
}

// ---- Window events ---------------------------------------------------------------------

void CMainFrame::OnStartupRecovery() {
    if (m_frame->Autosave().OnStartupRecovery()) m_timers->SetTimer(kAutosaveTimerId, kAutosavePeriodMs);
}

void CMainFrame::OpenDroppedFile(const std::string& path) {
    m_frame->OpenProject(path);
    m_actions->UpdateAll();
}

void CMainFrame::ApplyProjectHold() {
    if (UpdateProjectHold(*m_frame, m_router)) {
        if (m_mdi->isEnabled()) m_mdi->setEnabled(false);
        return;
    }
    if (!m_mdi->isEnabled()) {
        m_mdi->setEnabled(true);
        // The view takes its commands back with the focus, and also when
        // the focus never left it.
        EditorView* shown = ActiveView();
        if (auto* view = dynamic_cast<QWidget*>(shown)) view->setFocus(Qt::OtherFocusReason);
        if (shown && !m_router.Target(CommandLevel::View)) shown->TakeCommands();
    }
}

void CMainFrame::closeEvent(QCloseEvent* event) {
    m_closeAccepted = false;
    if (m_frame->Print().m_bPrintJobActive) {
        event->ignore();
        return;
    }
    // A monitor cycle in flight ends with its reply (bounded by the link's
    // time-out) and waits for nothing of this thread.
    if (m_online && m_online->Busy() && IsMonitoring() && m_monitor && m_monitor->CycleInFlight()) {
        m_frame->Online().monitoring = false;
        m_online->Runner().Wait();
        QCoreApplication::sendPostedEvents();
    }
    // An exchange on the worker holds the document and may be waiting for
    // this thread: the window stays until it has ended.
    if (m_online && m_online->Busy()) {
        event->ignore();
        return;
    }
    m_frame->Online().monitoring = false;
    // Ending at a signal asks nothing: what is not saved stays for recovery.
    if (m_frame->IsModified() && !m_endRequested) {
        switch (Ui().MessageBox(ResourceString(61481), ResourceString(61480),
                                MsgBox::YesNoCancel | MsgBox::IconQuestion)) {
        case MsgBox::IdYes:
            if (!m_frame->SaveProject()) {
                event->ignore();
                return;
            }
            break;
        case MsgBox::IdNo:
            m_frame->SetModified(false);
            break;
        default:
            event->ignore();
            return;
        }
    }
    m_frame->LeaveSyncUpdate();
    m_frame->Online().simulating = false;
    m_frame->Simulation().SwitchOff();
    // A modem line is hung up first: the worker sends the sequence, then the
    // close runs again (without asking a second time).
    if (m_online && !m_modemHangUpAsked && m_frame->Online().modemConnected) {
        m_modemHangUpAsked = true;
        event->ignore();
        if (!HangUpModem(*m_online, [this] { close(); })) m_modemHangUpAsked = false;
        return;
    }
    m_timers->KillTimer(kAutosaveTimerId);
    if (m_endRequested)
        m_frame->EndUnasked();
    else
        m_frame->Autosave().RemoveAutosaveEntry();
    if (m_closeHook) m_closeHook();
    m_closeAccepted = true;
    event->accept();
}

void CMainFrame::EndOnSignal() {
    m_endRequested = true;
    TryToEnd();
}

void CMainFrame::TryToEnd() {
    if (m_closeAccepted) return;
    // A dialog's own event loop runs: it is cancelled first, and the close
    // follows on the next idle tick, once the code that opened it is done.
    if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
        dialog->reject();
        return;
    }
    if (QApplication::activeModalWidget()) return;
    if (close()) QCoreApplication::quit();
}

bool CMainFrame::OnQueryEndSession() {
    const bool ended = m_frame->OnQueryEndSession();
    m_actions->UpdateAll();
    return ended;
}

void CMainFrame::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void CMainFrame::dropEvent(QDropEvent* event) {
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.isEmpty() || !urls.front().isLocalFile()) return;
    event->acceptProposedAction();
    const QByteArray path = QFile::encodeName(urls.front().toLocalFile());
    OpenDroppedFile(std::string(path.constData(), size_t(path.size())));
}

void CMainFrame::ShowStatusMessage(const std::string& text) {
    m_statusDlg->ShowStatusMessage(text);
}

std::string CMainFrame::ToolButtonTip(uint32_t command) {
    const auto* owner = dynamic_cast<HotKeyTableOwner*>(ActiveView());
    std::string text =
        LadderToolTipText(int32_t(command), m_frame->ViewKind(), owner ? &owner->CurrentHotKeys() : nullptr);
    return text.empty() ? CommandShortName(command) : text;
}

bool CMainFrame::ToolTipEvent(QObject* watched, QEvent* event) {
    auto* button = qobject_cast<QToolButton*>(watched);
    if (!button || !button->defaultAction()) return false;
    QWidget* bar = button->parentWidget();
    if (bar != m_mainToolBar && bar != m_ladderToolBar && bar != m_sfcToolBar) return false;
    // The ladder tools show their name and hot key while the ladder editor
    // is shown; every button otherwise shows its command's short name.
    const uint32_t id = QtCommandActions::CommandId(button->defaultAction());
    const std::string text = ToolButtonTip(id);
    if (text.empty()) {
        QToolTip::hideText();
    } else {
        QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), ToQString(text), button);
    }
    return true;
}

bool CMainFrame::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ToolTip && ToolTipEvent(watched, event)) return true;
    // A hot key meets its command's state of this moment, not that of the
    // last idle update: a disabled action would let the key through to the
    // focus widget (Ctrl+V right after a copy).
    if (event->type() == QEvent::ShortcutOverride) {
        auto* widget = qobject_cast<QWidget*>(watched);
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool function = key->key() >= Qt::Key_F1 && key->key() <= Qt::Key_F35;
        if (widget && widget->window() == this && (function || key->modifiers() != Qt::NoModifier))
            m_actions->UpdateAll();
    }
    // Ctrl+S saves wherever the focus is in the frame, also on held keys.
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        auto* widget = qobject_cast<QWidget*>(watched);
        if (key->key() == Qt::Key_S && key->modifiers() == Qt::ControlModifier && widget &&
            widget->window() == this) {
            m_frame->SaveProject();
            m_actions->UpdateAll();
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

} // namespace qv

// Every command the frame answers can be reached from a window (menu,
// toolbar, tree menu or hot key), and every command shown there is answered,
// with stand-in editors and with each real editor's view active (its context
// menu and keys count as places); toolbar buttons show tips; the edit menu's
// redo; the title after closing.
#include "MainWindowFixture.h"
#include "app/CommandStrings.h"
#include "app/FrameMenuTable.h"
#include "app/MainFrame.h"
#include "app/ProjectTree.h"
#include "canopen/ui/CEdsWizardDlg.h"
#include "canopen/ui/CSendSdoDlg.h"
#include "controls/ui/CCoolTabCtrl.h"
#include "core/services/CResTextService.h"
#include "core/services/ResourceStrings.h"
#include "core/sfc/CSFCChart.h"
#include "core/sfc/CSFCElement.h"
#include "core/sfc/CSFCProgram.h"
#include "core/sfc/SfcTypes.h"
#include "document/ProjectDocument.h"
#include "editors/fbd/ui/CFBDView.h"
#include "editors/il/ui/CBooleanView.h"
#include "editors/il/ui/ILPopupMenu.h"
#include "editors/ladder/ui/CLadderView.h"
#include "editors/ladder/ui/LadderPopupMenu.h"
#include "editors/sfc/SfcZoom.h"
#include "editors/sfc/ui/CQNPlcView.h"
#include "editors/sfc/ui/CSFCFrame.h"
#include "editors/ui/EditorViewRegistry.h"
#include "params/ui/CPlcParamDlg.h"
#include "platform/qt/QtCommandActions.h"
#include "platform/qt/QtControls.h"
#include "platform/qt/QtText.h"
#include "platform/qt/UserInput.h"
#include "support/LadderRowText.h"
#include "support/sfc/SfcChartText.h"
#include "support/ui/Screenshot.h"
#include "support/ui/WaitFor.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHelpEvent>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QToolBar>
#include <QToolButton>
#include <QToolTip>
#include <QtTest/QTest>

#include <map>
#include <set>
#include <sstream>

namespace qv::test {
namespace {

// The conversions of a program into another notation in place, which no
// menu offers (the view commands switch notation and keep the program), and
// the second id of find, whose first (32742) is in the edit menu.
bool KeptOutOfMenus(uint32_t id) {
    return id == FrameCommand::LadderToIL || id == FrameCommand::ILToLadder ||
           id == DocumentCommandId::FindAlternate;
}

// Commands on the controller alone, which work without a project (connect
// sets the model from the controller, the station number is the
// controller's) but which only the project's controller menu offers.
bool OfferedWithAProjectOnly(uint32_t id) {
    return id == FrameCommand::Connect || id == 32755;
}

// The commands the IL view accepts and runs nothing for: no window offers
// a command that does nothing.
bool AcceptedWithoutEffect(uint32_t id) {
    return id == 32743 || id == 32780;
}

// What the active view adds to the frame's places: its context menu, the
// commands its keys run, and the second ids of its commands, which run the
// handler of their first id and are reached wherever that one is.
struct ViewPlaces {
    int32_t popupMenu = 0;
    std::vector<uint32_t> keys;
    std::vector<std::pair<uint32_t, uint32_t>> secondIds; // {second, first}
};

// Simulate ▸ Simulate.
constexpr uint32_t kSimulateToggle = 32977;

// The view commands that a frame command runs on the active view: File >
// Print runs the print of each ticked program (without its question),
// File > Print Preview the preview of the shown one. None is on a menu.
constexpr std::pair<uint32_t, uint32_t> kRunByFrameCommands[] = {
    {32882, 57607}, // ladder print
    {32798, 57607}, // IL print
    {58116, 57607}, // IL print without its question
    {32881, 57607}, // SFC chart print
    {33002, 57607}, // FBD print
    {57609, 32965}, // print preview
};

// The main window whose program insertion adds a program of the chosen
// language (0 SFC, 3 FBD).
class InsertingFrame : public NewProjectFrame<1> {
public:
    using NewProjectFrame<1>::NewProjectFrame;
    bool RunInsertProgramDialog(std::string& name, int32_t& language) override {
        name = insertLanguage == 0 ? "sfc" : "fbd";
        language = insertLanguage;
        return true;
    }
    int32_t insertLanguage = 0;
};

class CommandReach : public MainWindowTest<InsertingFrame> {
protected:
    void Walk(const QMenu* menu, std::set<uint32_t>& ids) {
        for (const QAction* action : menu->actions()) {
            if (action->menu())
                Walk(action->menu(), ids);
            else if (const uint32_t id = QtCommandActions::CommandId(action))
                ids.insert(id);
        }
    }
    void Walk(const std::vector<MenuEntry>& entries, std::set<uint32_t>& ids) {
        for (const MenuEntry& entry : entries) {
            if (entry.id != 0) ids.insert(entry.id);
            Walk(entry.children, ids);
        }
    }
    // The commands a user can reach now: the menu bar, the project tree's
    // context menus (with a project: without one the tree has no items),
    // the toolbars, the frame's hot keys and the active view's context menu
    // and keys.
    std::set<uint32_t> Reachable(bool project, const ViewPlaces& view) {
        std::set<uint32_t> ids;
        for (const QAction* action : window.menuBar()->actions())
            if (action->menu()) Walk(action->menu(), ids);
        if (project)
            for (int32_t menu : {132, 216, 272})
                Walk(FrameMenu(menu), ids);
        for (const QToolBar* bar : {window.MainToolBar(), window.LadderToolBar(), window.SfcToolBar()})
            for (const QAction* action : bar->actions())
                if (const uint32_t id = QtCommandActions::CommandId(action)) ids.insert(id);
        for (const QAction* action : window.actions())
            if (!action->shortcut().isEmpty())
                if (const uint32_t id = QtCommandActions::CommandId(action)) ids.insert(id);
        if (view.popupMenu != 0) {
            std::set<uint32_t> entries;
            Walk(LoadMenu(view.popupMenu), entries);
            // The IL view's menu runs the command of each entry's counterpart
            // in the frame's menus.
            for (uint32_t entry : entries)
                ids.insert(view.popupMenu == kILPopupMenu ? ILPopupCommand(entry) : entry);
        }
        ids.insert(view.keys.begin(), view.keys.end());
        for (const auto& [id, frameCommand] : kRunByFrameCommands)
            if (ids.count(frameCommand)) ids.insert(id);
        for (const auto& [second, first] : view.secondIds)
            if (ids.count(first)) ids.insert(second);
        return ids;
    }
    bool Handled(uint32_t id) {
        for (CommandLevel level : {CommandLevel::View, CommandLevel::Document, CommandLevel::ChildFrame,
                                   CommandLevel::MainFrame, CommandLevel::Application}) {
            const CommandMap* map = window.Router().Target(level);
            if (map && map->FindHandler(id)) return true;
        }
        return false;
    }
    // The faults of this moment: enabled commands no window reaches
    // (without a project the menu bar holds only the file, view and help
    // menus), and reachable commands that are enabled with nothing to run
    // them.
    std::string Faults(bool project, const ViewPlaces& view = {}) {
        window.Actions().UpdateAll();
        const std::set<uint32_t> reachable = Reachable(project, view);
        std::ostringstream faults;
        for (uint32_t id = 32000; id < 60000; ++id) {
            const bool enabled = window.Router().Query(id).enabled;
            if (!enabled) continue;
            const bool handled = Handled(id);
            const bool reached = reachable.count(id) != 0;
            const bool offered =
                KeptOutOfMenus(id) || AcceptedWithoutEffect(id) || (!project && OfferedWithAProjectOnly(id));
            if (handled && !reached && !offered) faults << " unreachable " << id;
            if (reached && !handled) faults << " unhandled " << id;
        }
        return faults.str();
    }
};

TEST_F(CommandReach, EveryEnabledCommandIsReachableAndEveryReachableOneHandled) {
    EXPECT_EQ(Faults(false), "") << "without a project";
    ASSERT_TRUE(window.RunCommand(FrameCommand::FileNew));
    QApplication::processEvents();
    EXPECT_EQ(Faults(true), "") << "with a ladder project";
    ASSERT_TRUE(window.RunCommand(32827)); // the program as IL: its conversions are enabled
    QApplication::processEvents();
    EXPECT_EQ(Faults(true), "") << "in the IL view";
    ui.answers = {MsgBox::IdNo};
    ASSERT_TRUE(window.RunCommand(FrameCommand::FileClose));
    QApplication::processEvents();
    EXPECT_EQ(Faults(false), "") << "after closing the project";
}

// The main window with the real editors: each view answers commands of its
// own, which must have a place too.
class ViewCommandReach : public CommandReach {
protected:
    void SetUp() override {
        RegisterLadderEditor();
        RegisterILEditor();
        RegisterSfcEditor();
        RegisterFbdEditor();
        CommandReach::SetUp();
        // The panes of the SFC frame take the focus, which routes their
        // commands, only in the active window.
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    void TearDown() override {
        // The other tests of the program run with the frame's stand-ins.
        for (int32_t kind : {ViewKind::Ladder, ViewKind::IL, ViewKind::SFC, ViewKind::FBD})
            RegisterEditorView(kind, {});
    }
    const CommandMap* ViewCommands() { return window.Router().Target(CommandLevel::View); }
    // A new project with an SFC program inserted and shown; its chart view
    // takes the commands, and its element dialog answers number 0.
    CQNPlcView* NewChart() {
        if (!window.RunCommand(FrameCommand::FileNew)) return nullptr;
        window.insertLanguage = 0;
        if (!window.RunCommand(FrameCommand::InsertProgram)) return nullptr;
        QApplication::processEvents();
        auto* frame = window.findChild<CSFCFrame*>();
        if (!frame) return nullptr;
        CQNPlcView& chart = frame->ChartView();
        chart.onOpenElementDialog = [&chart](int32_t tool) {
            chart.Editor().ApplyElementDialog(tool, "0", "");
        };
        chart.setFocus();
        chart.MakeCommandTarget();
        return &chart;
    }
};

// The places of each view. The keys are those of the views' key handlers
// that run what a command runs; their other keys edit or move the cursor.
const ViewPlaces kLadderViewPlaces{
    kLadderPopupMenu,
    {32993}, // Ctrl+F: list find at the cursor
    // The comment dialogs' ids run the comment tools of the toolbar.
    {{32803, 32746}, {32805, 32748}, {32739, 32747}},
};
const ViewPlaces kILViewPlaces{
    kILPopupMenu,
    {32994},          // Ctrl+F: list find
    {{32799, 57609}}, // the print preview
};
const ViewPlaces kSfcChartPlaces{
    134,
    // F5: initial step, step or transition, whichever the cursor allows;
    // F6 vertical line; F7, F8 selection divergence and convergence; F9,
    // F10 parallel divergence and convergence.
    {32831, 32832, 32839, 32838, 32834, 32835, 32836, 32837},
    {},
};
const ViewPlaces kFbdViewPlaces{
    CFBDView::kPopupMenu,
    {33001, 33009},                        // Ctrl+F list find, Delete
    {{32805, CFBDView::kLineCommentMenu}}, // the line comment of the menu
};

TEST_F(ViewCommandReach, EveryViewsCommandsAreReachableAndHandled) {
    ASSERT_TRUE(window.RunCommand(FrameCommand::FileNew));
    QApplication::processEvents();
    ASSERT_NE(window.findChild<CLadderView*>(), nullptr);
    EXPECT_EQ(ViewCommands(), &window.findChild<CLadderView*>()->Commands());
    EXPECT_EQ(Faults(true, kLadderViewPlaces), "") << "in the ladder view";

    ASSERT_TRUE(window.RunCommand(32827)); // the program as IL
    QApplication::processEvents();
    auto* il = window.findChild<CBooleanView*>();
    ASSERT_NE(il, nullptr);
    EXPECT_EQ(ViewCommands(), &il->Commands());
    EXPECT_EQ(Faults(true, kILViewPlaces), "") << "in the IL view";

    // An SFC program whose transition holds a ladder block.
    window.insertLanguage = 0;
    ASSERT_TRUE(window.RunCommand(FrameCommand::InsertProgram));
    QApplication::processEvents();
    auto* sfc = window.findChild<CSFCFrame*>();
    ASSERT_NE(sfc, nullptr);
    ProjectDocument* doc = window.Frame().GetProjectDoc();
    CSFCChart& chart = *dynamic_cast<CSFCProgram*>(doc->activeSfc)->GetChart();
    ASSERT_TRUE(ChartFromText(chart, "1: I0\n2: T0\n3: |\n4: S10\n"));
    chart.SetConverter(&doc->GetLadderBuilder());
    BuildRows(*chart.GetLadderBlockAt(2, 1), {". X:X1 - - (:Y2 .", ". . . . . ."});
    sfc->OnProgramActivated();
    // The chart holds the focus while its cursor moves onto the transition:
    // the ladder view that then shows the transition's block leaves the
    // chart its commands.
    sfc->OnActivatePane(1);
    sfc->ChartView().Editor().SetCursorCell(2, 1);
    QApplication::processEvents();
    auto* block = dynamic_cast<CLadderView*>(sfc->BlockView());
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(ViewCommands(), &sfc->ChartView().Commands());
    EXPECT_EQ(Faults(true, kSfcChartPlaces), "") << "in the SFC chart";
    // The ladder and SFC toolbars with their zoom buttons, wide enough to
    // show every button.
    window.resize(1800, 500);
    QApplication::processEvents();
    SaveScreenshot(window, QStringLiteral("command_reach_sfc_frame"));

    sfc->OnActivatePane(2);
    QApplication::processEvents();
    EXPECT_EQ(ViewCommands(), &block->Commands());
    EXPECT_EQ(Faults(true, kLadderViewPlaces), "") << "in the SFC frame's ladder block";

    window.insertLanguage = 3;
    ASSERT_TRUE(window.RunCommand(FrameCommand::InsertProgram));
    QApplication::processEvents();
    auto* fbd = window.findChild<CFBDView*>();
    ASSERT_NE(fbd, nullptr);
    EXPECT_EQ(ViewCommands(), &fbd->Commands());
    EXPECT_EQ(Faults(true, kFbdViewPlaces), "") << "in the FBD view";
}

TEST_F(ViewCommandReach, ZoomButtonsBesideTheZoomBoxesZoomTheirView) {
    ASSERT_TRUE(window.RunCommand(FrameCommand::FileNew));
    window.insertLanguage = 0;
    struct ZoomCase {
        QToolBar* bar;
        const char* box;
        uint32_t in;
        uint32_t out;
        bool sfc; // the case of the SFC program, else of the ladder program
    };
    for (const ZoomCase& zoom :
         {ZoomCase{window.LadderToolBar(), "33004", 32980, 32981, false},
          ZoomCase{window.SfcToolBar(), "33012", kSfcZoomInCommand, kSfcZoomOutCommand, true}}) {
        SCOPED_TRACE(zoom.box);
        if (zoom.sfc) {
            ASSERT_TRUE(window.RunCommand(FrameCommand::InsertProgram));
        }
        QApplication::processEvents();
        auto* box = zoom.bar->findChild<QComboBox*>(QString::fromLatin1(zoom.box));
        ASSERT_NE(box, nullptr);
        const QString before = box->currentText();
        auto click = [&](uint32_t id) {
            window.Actions().UpdateAll();
            auto* button = qobject_cast<QToolButton*>(zoom.bar->widgetForAction(window.Actions().Action(id)));
            ASSERT_NE(button, nullptr);
            QTest::mouseClick(button, Qt::LeftButton);
            QApplication::processEvents();
        };
        click(zoom.in);
        EXPECT_EQ(box->currentText(), QStringLiteral("110%"));
        click(zoom.out);
        EXPECT_EQ(box->currentText(), before);
        // Both pairs of buttons show the zoom words of the resource library.
        EXPECT_EQ(window.Actions().Action(zoom.in)->text(), ToQString(CommandShortName(32980)));
        EXPECT_EQ(window.Actions().Action(zoom.out)->text(), ToQString(CommandShortName(32981)));
    }
}

// The network menu's CANopen tools are enabled only with the network view
// shown, and then open their dialogs; with an SFC program shown they are
// disabled and leave the chart's zoom alone.
TEST_F(ViewCommandReach, NetworkToolsOpenWithTheNetworkViewAndNeverZoomTheChart) {
    ASSERT_TRUE(window.RunCommand(FrameCommand::FileNew));
    window.insertLanguage = 0;
    ASSERT_TRUE(window.RunCommand(FrameCommand::InsertProgram));
    QApplication::processEvents();
    ASSERT_NE(window.findChild<CSFCFrame*>(), nullptr);
    auto* box = window.SfcToolBar()->findChild<QComboBox*>(QStringLiteral("33012"));
    ASSERT_NE(box, nullptr);
    const QString zoom = box->currentText();
    const uint32_t sendSdo = 33010;
    for (uint32_t id : {sendSdo, kEdsWizardCommand}) {
        SCOPED_TRACE(id);
        window.Actions().UpdateAll();
        EXPECT_FALSE(window.Router().Query(id).enabled);
        EXPECT_FALSE(window.Actions().Action(id)->isEnabled());
        EXPECT_FALSE(window.RunCommand(id));
        EXPECT_EQ(box->currentText(), zoom);
    }

    const Rect tab = window.TabCtrl()->TabRect(1);
    QTest::mouseClick(window.TabCtrl(), Qt::LeftButton, {},
                      QPoint((tab.left + tab.right) / 2, (tab.top + tab.bottom) / 2));
    QApplication::processEvents();
    ASSERT_EQ(window.Frame().ViewKind(), ViewKind::Network);
    for (const auto& [id, dialogId] :
         {std::pair{sendSdo, CSendSdoDlg::kIdd}, std::pair{kEdsWizardCommand, CEdsWizardDlg::kIdd}}) {
        SCOPED_TRACE(id);
        window.Actions().UpdateAll();
        EXPECT_TRUE(window.Actions().Action(id)->isEnabled());
        int shown = 0;
        WhenModal<QDialog>([&shown](QDialog* dialog) {
            shown = ControlId(dialog);
            QTest::keyClick(dialog, Qt::Key_Escape);
        });
        EXPECT_TRUE(window.RunCommand(id));
        EXPECT_EQ(shown, dialogId);
        EXPECT_EQ(box->currentText(), zoom);
    }
}

// A command id means one thing wherever the router takes it: the menus it
// routes (the frame's menus and the editors' context menus) give each id
// one text, a toolbar button's name is that of its menu item, and a view
// answers an id of the frame's own commands only where it runs that very
// command on its program (edit, print, find and the like). The network
// view's menu, the parameter dialog's module menus and the custom
// monitor's menu run their entries in their own window, never through the
// router, and are left out.
constexpr int32_t kRoutedMenus[] = {
    128, 129, 132, 216, 272, 134, kILPopupMenu, kLadderPopupMenu, CFBDView::kPopupMenu};

// The frame's commands that a view runs itself, with the same meaning: the
// compile of the shown program (the SFC chart and its frame compile theirs
// with the capacity check) and the instruction help at the IL cursor.
bool AnsweredByTheViewOnPurpose(uint32_t id) {
    return id == FrameCommand::Compile || id == kInstructionHelpCommand;
}

// A text as a meaning: without its mnemonic, hot key and ellipsis.
QString MeaningOf(const std::string& text) {
    QString meaning = ToQString(text);
    meaning = meaning.left(meaning.indexOf(QLatin1Char('\t')));
    meaning.remove(QRegularExpression(QStringLiteral("\\(&.\\)")));
    meaning.remove(QLatin1Char('&'));
    meaning.remove(QStringLiteral("..."));
    return meaning.trimmed().toLower();
}

void CollectMeanings(const std::vector<MenuEntry>& entries, std::map<uint32_t, std::set<QString>>& meanings) {
    for (const MenuEntry& entry : entries) {
        CollectMeanings(entry.children, meanings);
        // An item without a text shows its command's short name.
        if (entry.id != 0 && entry.children.empty())
            meanings[entry.id].insert(
                MeaningOf(entry.text.empty() ? CommandShortName(entry.id) : entry.text));
    }
}

TEST_F(ViewCommandReach, EveryCommandIdHasOneMeaning) {
    std::map<uint32_t, std::set<QString>> meanings;
    for (int32_t menu : kRoutedMenus)
        CollectMeanings(LoadMenu(menu), meanings);
    std::ostringstream faults;
    for (const auto& [id, texts] : meanings)
        if (texts.size() > 1) faults << " menus " << id;
    // A toolbar button and a menu item of the same id share one action.
    for (QToolBar* bar : {window.MainToolBar(), window.LadderToolBar(), window.SfcToolBar()})
        for (QAction* action : bar->actions()) {
            const uint32_t id = QtCommandActions::CommandId(action);
            const auto it = meanings.find(id);
            if (id == 0 || it == meanings.end()) continue;
            const QString button = MeaningOf(CommandShortName(id));
            const QString item = *it->second.begin();
            if (button.isEmpty() || !(item.startsWith(button) || button.startsWith(item)))
                faults << " toolbar " << id;
        }
    EXPECT_EQ(faults.str(), "");

    // The views against the frame's own commands.
    auto shadowed = [this] {
        std::ostringstream out;
        const CommandMap* frame = window.Router().Target(CommandLevel::MainFrame);
        const CommandMap* application = window.Router().Target(CommandLevel::Application);
        for (CommandLevel level : {CommandLevel::View, CommandLevel::ChildFrame}) {
            const CommandMap* map = window.Router().Target(level);
            if (!map) continue;
            for (uint32_t id = 1; id < 0x10000; ++id)
                if (map->FindHandler(id) && !AnsweredByTheViewOnPurpose(id) &&
                    ((frame && frame->FindHandler(id)) || (application && application->FindHandler(id))))
                    out << " " << id;
        }
        return out.str();
    };
    ASSERT_TRUE(window.RunCommand(FrameCommand::FileNew));
    QApplication::processEvents();
    EXPECT_EQ(shadowed(), "") << "in the ladder view";
    ASSERT_TRUE(window.RunCommand(32827)); // the program as IL
    QApplication::processEvents();
    EXPECT_EQ(shadowed(), "") << "in the IL view";
    window.insertLanguage = 0;
    ASSERT_TRUE(window.RunCommand(FrameCommand::InsertProgram));
    QApplication::processEvents();
    auto* sfc = window.findChild<CSFCFrame*>();
    ASSERT_NE(sfc, nullptr);
    sfc->OnActivatePane(1);
    QApplication::processEvents();
    EXPECT_EQ(shadowed(), "") << "in the SFC chart";
    window.insertLanguage = 3;
    ASSERT_TRUE(window.RunCommand(FrameCommand::InsertProgram));
    QApplication::processEvents();
    EXPECT_EQ(shadowed(), "") << "in the FBD view";
    const Rect tab = window.TabCtrl()->TabRect(1);
    QTest::mouseClick(window.TabCtrl(), Qt::LeftButton, {},
                      QPoint((tab.left + tab.right) / 2, (tab.top + tab.bottom) / 2));
    QApplication::processEvents();
    ASSERT_EQ(window.Frame().ViewKind(), ViewKind::Network);
    EXPECT_EQ(shadowed(), "") << "in the network view";
}

// The SFC tools are buttons of the SFC toolbar: each tips its name and key,
// and the first one places the initial step of an empty chart.
TEST_F(ViewCommandReach, SfcToolButtonsShowTheirNamesAndPlaceTheirElements) {
    CQNPlcView* shownChart = NewChart();
    ASSERT_NE(shownChart, nullptr);
    CQNPlcView& chart = *shownChart;
    for (uint32_t id : {32831u, 32832u, 32833u, 32834u, 32835u, 32836u, 32837u, 32838u, 32839u, 32840u}) {
        SCOPED_TRACE(id);
        EXPECT_NE(window.SfcToolBar()->widgetForAction(window.Actions().Action(id)), nullptr);
        EXPECT_EQ(window.ToolButtonTip(id), CommandShortName(id));
        EXPECT_NE(CommandShortName(id).find("F"), std::string::npos); // its key
    }
    window.Actions().UpdateAll();
    auto* initial =
        qobject_cast<QToolButton*>(window.SfcToolBar()->widgetForAction(window.Actions().Action(32831)));
    ASSERT_NE(initial, nullptr);
    ASSERT_TRUE(initial->isEnabled());
    QTest::mouseClick(initial, Qt::LeftButton);
    QApplication::processEvents();
    const CSFCElement* placed = chart.GetChart()->GetElement(1, 1);
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->GetType(), SfcKind::InitialStep);
}

// Simulate compiles every program first; a chart that does not compile is
// shown with its cursor on the error cell and the reason, as its own compile
// shows them, and the simulation stays off.
TEST_F(ViewCommandReach, SimulateShowsWhyAChartDoesNotCompile) {
    CQNPlcView* shownChart = NewChart();
    ASSERT_NE(shownChart, nullptr);
    CQNPlcView& chart = *shownChart;
    // A lone initial step: the chart has no transition out of it.
    ASSERT_TRUE(window.RunCommand(32831));
    ASSERT_NE(chart.GetChart()->GetElement(1, 1), nullptr);
    chart.Editor().SetCursorCell(5, 3);
    ui.shown.clear();
    ASSERT_TRUE(window.RunCommand(kSimulateToggle));
    QApplication::processEvents();
    EXPECT_FALSE(window.Frame().IsSimulating());
    ASSERT_EQ(ui.shown.size(), 1u) << "the chart's compile error, said once";
    // SFC error 2: a structure error.
    EXPECT_EQ(ui.shown.back(), CResTextService::Instance()->FindSFCErrStr(2));
    // The cell under the step, where its transition belongs.
    EXPECT_EQ(chart.Editor().cursorRow, 2);
    EXPECT_EQ(chart.Editor().cursorColumn, 1);
}

TEST_F(CommandReach, ProjectCommandsAreInTheMenusWithTheirShortNames) {
    ASSERT_TRUE(window.RunCommand(FrameCommand::FileNew));
    std::set<uint32_t> inMenus;
    for (const QAction* action : window.menuBar()->actions())
        if (action->menu()) Walk(action->menu(), inMenus);
    for (uint32_t id : {32735u, 32903u, 32751u, 32750u, 32819u, 33003u, 33014u, 33036u, 32998u, 32999u,
                        32749u, 32816u, kRedoCommand}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(inMenus.count(id), 1u);
        EXPECT_FALSE(CommandShortName(id).empty());
        EXPECT_EQ(window.Actions().Action(id)->text(), ToQString(CommandShortName(id)));
    }
    // A project password can be set once a project is open.
    window.Actions().UpdateAll();
    EXPECT_TRUE(window.Router().Query(FrameCommand::ProjectPasswordSet).enabled);
}

TEST_F(CommandReach, ParametersOpenTheParameterDialogFromTheMenuAndTheTree) {
    EXPECT_FALSE(window.Router().Query(FrameCommand::Parameters).enabled) << "no project";
    ASSERT_TRUE(window.RunCommand(FrameCommand::FileNew));
    window.Actions().UpdateAll();
    EXPECT_TRUE(window.Router().Query(FrameCommand::Parameters).enabled);
    int opened = 0;
    WhenModal<CPlcParamDlg>([&opened](CPlcParamDlg* dialog) {
        ++opened;
        dialog->reject();
    });
    EXPECT_TRUE(window.RunCommand(FrameCommand::Parameters));
    EXPECT_EQ(opened, 1);
    WhenModal<CPlcParamDlg>([&opened](CPlcParamDlg* dialog) {
        ++opened;
        dialog->reject();
    });
    window.Frame().OnTreeDoubleClick(TreeData::Parameters);
    ASSERT_TRUE(WaitFor([&opened] { return opened == 2; }));

    // Like the used devices, the parameters want a program in an editor
    // window: without one they are disabled.
    window.DestroyEditorFrame(window.Frame().ViewKind());
    ASSERT_EQ(window.ActiveView(), nullptr);
    EXPECT_FALSE(window.Router().Query(FrameCommand::UsedDevices).enabled);
    EXPECT_FALSE(window.Router().Query(FrameCommand::Parameters).enabled);
}

TEST_F(CommandReach, RedoIsInTheEditMenuOnCtrlY) {
    ASSERT_TRUE(window.RunCommand(FrameCommand::FileNew));
    QAction* redo = window.Actions().Action(kRedoCommand);
    EXPECT_EQ(redo->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Y));
    QMenu* edit = window.menuBar()->actions().at(1)->menu();
    ASSERT_NE(edit, nullptr);
    const QList<QAction*> items = edit->actions();
    const auto undoAt = items.indexOf(window.Actions().Action(57643));
    ASSERT_GE(undoAt, 0);
    EXPECT_EQ(items.indexOf(redo), undoAt + 1);
    EXPECT_TRUE(window.actions().contains(redo));
}

// File > Open shows Ctrl+O beside it, and that item alone holds the key,
// with or without a project: two actions on one key would block each other.
TEST_F(CommandReach, OpenShowsCtrlOAndAloneHoldsTheKey) {
    const QKeySequence ctrlO(Qt::CTRL | Qt::Key_O);
    for (const bool project : {false, true}) {
        SCOPED_TRACE(project);
        if (project) {
            ASSERT_TRUE(window.RunCommand(FrameCommand::FileNew));
        }
        QMenu* file = window.menuBar()->actions().at(0)->menu();
        ASSERT_NE(file, nullptr);
        QAction* open = window.Actions().Action(32855);
        ASSERT_TRUE(file->actions().contains(open));
        EXPECT_EQ(open->shortcut(), ctrlO);
        std::set<uint32_t> holders;
        for (const QAction* action : window.findChildren<QAction*>())
            if (action->shortcut() == ctrlO) holders.insert(QtCommandActions::CommandId(action));
        EXPECT_EQ(holders, std::set<uint32_t>{32855});
    }
}

TEST_F(CommandReach, EveryToolbarButtonShowsATip) {
    auto tipsMissing = [this] {
        std::ostringstream missing;
        for (QToolBar* bar : {window.MainToolBar(), window.LadderToolBar(), window.SfcToolBar()}) {
            for (QAction* action : bar->actions()) {
                const uint32_t id = QtCommandActions::CommandId(action);
                if (id == 0) continue;
                auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(action));
                if (!button) continue;
                QHelpEvent event(QEvent::ToolTip, QPoint(2, 2), button->mapToGlobal(QPoint(2, 2)));
                QApplication::sendEvent(button, &event);
                if (QToolTip::text().isEmpty()) missing << " " << id;
                QToolTip::hideText();
            }
        }
        return missing.str();
    };
    EXPECT_EQ(tipsMissing(), "") << "without a project";
    ASSERT_TRUE(window.RunCommand(FrameCommand::FileNew));
    QApplication::processEvents();
    EXPECT_EQ(tipsMissing(), "") << "with the ladder editor";
    // The ladder tools keep their own tips while the ladder editor is shown.
    EXPECT_EQ(window.ToolButtonTip(32841).rfind(ResourceString(62932), 0), 0u);
    EXPECT_EQ(window.ToolButtonTip(32746), CommandShortName(32746));
}

TEST_F(CommandReach, TheTitleNamesNoProjectAfterClose) {
    ASSERT_TRUE(window.RunCommand(FrameCommand::FileNew));
    EXPECT_NE(window.windowTitle(), QStringLiteral("KVX-QORVEN"));
    ui.answers = {MsgBox::IdNo};
    ASSERT_TRUE(window.RunCommand(FrameCommand::FileClose));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("KVX-QORVEN"));
}

} // namespace
} // namespace qv::test

// Every command the frame answers can be reached from a window (menu,
// toolbar, tree menu or hot key), and every command shown there is answered;
// toolbar buttons show tips; the edit menu's redo; the title after closing.
#include "MainWindowFixture.h"
#include "app/CommandStrings.h"
#include "app/FrameMenuTable.h"
#include "app/MainFrame.h"
#include "core/services/ResourceStrings.h"
#include "platform/qt/QtCommandActions.h"
#include "platform/qt/QtText.h"

#include <QAction>
#include <QApplication>
#include <QHelpEvent>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>
#include <QToolTip>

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

class CommandReach : public MainWindowTest<NewProjectFrame<1>> {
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
    // the toolbars and the frame's hot keys.
    std::set<uint32_t> Reachable(bool project) {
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
    std::string Faults(bool project) {
        window.Actions().UpdateAll();
        const std::set<uint32_t> reachable = Reachable(project);
        std::ostringstream faults;
        for (uint32_t id = 32000; id < 60000; ++id) {
            const bool enabled = window.Router().Query(id).enabled;
            if (!enabled) continue;
            const bool handled = Handled(id);
            const bool reached = reachable.count(id) != 0;
            const bool offered = KeptOutOfMenus(id) || (!project && OfferedWithAProjectOnly(id));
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

TEST_F(CommandReach, ProjectCommandsAreInTheMenusWithTheirShortNames) {
    ASSERT_TRUE(window.RunCommand(FrameCommand::FileNew));
    std::set<uint32_t> inMenus;
    for (const QAction* action : window.menuBar()->actions())
        if (action->menu()) Walk(action->menu(), inMenus);
    for (uint32_t id : {32735u, 32903u, 32751u, 32750u, 32819u, 33003u, 33014u, 33036u, 32998u, 32999u,
                        32749u, kRedoCommand}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(inMenus.count(id), 1u);
        EXPECT_FALSE(CommandShortName(id).empty());
        EXPECT_EQ(window.Actions().Action(id)->text(), ToQString(CommandShortName(id)));
    }
    // A project password can be set once a project is open.
    window.Actions().UpdateAll();
    EXPECT_TRUE(window.Router().Query(FrameCommand::ProjectPasswordSet).enabled);
}

TEST_F(CommandReach, ParametersStayDisabledWithoutTheirDialog) {
    ASSERT_TRUE(window.RunCommand(FrameCommand::FileNew));
    EXPECT_FALSE(window.Router().Query(FrameCommand::Parameters).enabled);
    EXPECT_FALSE(window.RunCommand(FrameCommand::Parameters));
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

// Commands as actions: the router's state on the actions, menus brought up
// to date before they show, hot keys, and actions whose state went stale.
#include "platform/qt/QtCommandActions.h"

#include <QtGui/QAction>
#include <QtTest/QTest>
#include <QtWidgets/QMenu>
#include <QtWidgets/QWidget>

#include <gtest/gtest.h>

namespace qv {
namespace {

constexpr uint32_t kOpen = 57601;
constexpr uint32_t kMonitor = 32900;
// Has no handler in the fixture's command map.
constexpr uint32_t kNobody = 40000;

// The update handlers read open and monitoring when they run, so a test can change a flag and
// leave the actions stale until something updates them.
struct Commands : ::testing::Test {
    CommandMap frame;
    CommandRouter router;
    // Built on router, so it is declared after it and destroyed before it.
    QtCommandActions actions{router};
    bool open = true;
    bool monitoring = false;
    int opened = 0;
    int toggled = 0;

    Commands() {
        frame.OnCommand(kOpen, [this] { ++opened; });
        frame.OnUpdate(kOpen, [this](CommandUi& ui) { ui.Enable(open); });
        frame.OnCommand(kMonitor, [this] {
            ++toggled;
            monitoring = !monitoring;
        });
        frame.OnUpdate(kMonitor, [this](CommandUi& ui) { ui.SetCheck(monitoring); });
        router.SetTarget(CommandLevel::MainFrame, &frame);
    }
};

TEST_F(Commands, ActionsTakeTheRoutersState) {
    QAction* openAction = actions.Action(kOpen);
    EXPECT_EQ(actions.Action(kOpen), openAction); // one action a command
    EXPECT_EQ(QtCommandActions::CommandId(openAction), kOpen);
    EXPECT_EQ(QtCommandActions::CommandId(nullptr), 0u);
    EXPECT_TRUE(openAction->isEnabled());
    EXPECT_FALSE(actions.Action(kNobody)->isEnabled()); // nobody handles it
    QAction* monitor = actions.Action(kMonitor);
    // A QAction is not checkable by default. The update handler calls SetCheck even while
    // monitoring is false, and that makes it so.
    EXPECT_TRUE(monitor->isCheckable());
    EXPECT_FALSE(monitor->isChecked());

    open = false;
    monitoring = true;
    EXPECT_TRUE(openAction->isEnabled()); // until updated
    actions.UpdateAll();
    EXPECT_FALSE(openAction->isEnabled());
    EXPECT_TRUE(monitor->isChecked());
}

// Qt flips a checkable action itself when it is triggered, and the handler flips monitoring too.
// The check must end up equal to monitoring, true and then false, and not be flipped twice.
TEST_F(Commands, TriggeringRunsTheCommandAndKeepsTheCheckItsUpdateGives) {
    QAction* monitor = actions.Action(kMonitor);
    monitor->trigger();
    EXPECT_EQ(toggled, 1);
    EXPECT_TRUE(monitor->isChecked());
    monitor->trigger();
    EXPECT_EQ(toggled, 2);
    EXPECT_FALSE(monitor->isChecked());
    actions.Action(kOpen)->trigger();
    EXPECT_EQ(opened, 1);
}

TEST_F(Commands, AStaleActionDoesNotRunADisabledCommand) {
    QAction* openAction = actions.Action(kOpen);
    // QAction::trigger does nothing on a disabled action, so the action must still look enabled
    // for the attempt to get as far as the command.
    ASSERT_TRUE(openAction->isEnabled());
    open = false; // changed since the last update
    openAction->trigger();
    EXPECT_EQ(opened, 0);
    EXPECT_FALSE(openAction->isEnabled()); // brought up to date by the attempt
}

TEST_F(Commands, MenusAreUpdatedBeforeTheyShow) {
    QMenu menu;
    menu.addAction(actions.Action(kOpen));
    menu.addAction(actions.Action(kMonitor));
    // An action that did not come from QtCommandActions, to show that updating the menu copes with
    // one.
    menu.addAction(QStringLiteral("not a command"));
    actions.UpdateBeforeShow(&menu);
    // Changed after UpdateBeforeShow and with no call to UpdateAll, so showing the menu has to
    // bring the new state.
    open = false;
    monitoring = true;
    // popup returns at once, where exec would block the test.
    menu.popup(QPoint(0, 0));
    EXPECT_FALSE(actions.Action(kOpen)->isEnabled());
    EXPECT_TRUE(actions.Action(kMonitor)->isChecked());
    menu.hide();
}

TEST_F(Commands, AHotKeyRunsTheCommandOnlyWhileEnabled) {
    QWidget window;
    QAction* openAction = actions.Action(kOpen);
    openAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    // Qt matches an action's shortcut only once the action belongs to a widget.
    window.addAction(openAction);
    window.show();
    window.activateWindow();
    // The shortcut works only in the active window, and activation may arrive later than the
    // request.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QTest::keyClick(&window, Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(opened, 1);
    open = false;
    // Disables the action, so Qt no longer fires its shortcut and the count stays at 1.
    actions.UpdateAll();
    QTest::keyClick(&window, Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(opened, 1);
}

} // namespace
} // namespace qv

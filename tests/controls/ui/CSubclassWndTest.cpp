/*
 * Checks how several hooks on one window share its events. The hook installed last is asked first,
 * a hook passes an event on by calling the base WindowProc, and the window handles it last, unless
 * a hook returned true before. LoggingHook objects write their names into one shared log, so its
 * order shows who saw a key press, while the text of the line edit shows whether the window got
 * it.
 */
#include "controls/ui/CSubclassWnd.h"

#include <QLineEdit>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace qv {
namespace {

// Logs the key presses it sees; swallows them when told to.
class LoggingHook : public CSubclassWnd {
public:
    LoggingHook(std::string name, std::vector<std::string>& log) : m_name(std::move(name)), m_log(log) {}
    bool swallow = false;

protected:
    bool WindowProc(QObject* window, QEvent* event) override {
        // Only presses are logged, so one keyClick, which sends a press and a release, gives at
        // most one entry per hook.
        if (event->type() == QEvent::KeyPress) {
            m_log.push_back(m_name);
            if (swallow) return true;
        }
        return CSubclassWnd::WindowProc(window, event);
    }

private:
    std::string m_name;
    // Held by reference, so the log must outlive the hook; the tests declare it first.
    std::vector<std::string>& m_log;
};

TEST(CSubclassWnd, TheLastHookSeesEventsFirstAndTheWindowLast) {
    QLineEdit edit;
    std::vector<std::string> log;
    LoggingHook first("first", log), second("second", log);
    first.HookWindow(&edit);
    second.HookWindow(&edit);
    QTest::keyClick(&edit, Qt::Key_A);
    EXPECT_EQ(log, (std::vector<std::string>{"second", "first"}));
    EXPECT_EQ(edit.text(), "a");

    log.clear();
    second.swallow = true;
    QTest::keyClick(&edit, Qt::Key_B);
    EXPECT_EQ(log, (std::vector<std::string>{"second"})) << "a swallowed event goes no further";
    EXPECT_EQ(edit.text(), "a");
}

TEST(CSubclassWnd, UnhookingInAnyOrderKeepsTheRestWorking) {
    QLineEdit edit;
    std::vector<std::string> log;
    LoggingHook first("first", log), second("second", log);
    first.HookWindow(&edit);
    second.HookWindow(&edit);

    // A null window unhooks. This takes out the older hook while the newer one, which used to pass
    // events on to it, stays in place.
    first.HookWindow(nullptr);
    QTest::keyClick(&edit, Qt::Key_A);
    EXPECT_EQ(log, (std::vector<std::string>{"second"}));

    log.clear();
    second.HookWindow(nullptr);
    EXPECT_EQ(second.HookedWindow(), nullptr);
    QTest::keyClick(&edit, Qt::Key_B);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(edit.text(), "ab") << "the window handles its events itself again";
}

TEST(CSubclassWnd, HookingAnotherWindowLeavesTheFirst) {
    QLineEdit one, two;
    std::vector<std::string> log;
    LoggingHook hook("hook", log);
    hook.HookWindow(&one);
    hook.HookWindow(&two);
    QTest::keyClick(&one, Qt::Key_A);
    EXPECT_TRUE(log.empty());
    QTest::keyClick(&two, Qt::Key_A);
    EXPECT_EQ(log.size(), 1u);
}

TEST(CSubclassWnd, DestroyingTheWindowOrTheHookUnhooksCleanly) {
    std::vector<std::string> log;
    {
        auto edit = std::make_unique<QLineEdit>();
        LoggingHook hook("hook", log);
        hook.HookWindow(edit.get());
        edit.reset();
        EXPECT_EQ(hook.HookedWindow(), nullptr);
        // The hook's own end now touches no window.
    }
    QLineEdit edit;
    {
        LoggingHook hook("gone", log);
        // The hook dies at the end of this block while the window lives on, so its destructor has
        // to unhook it; otherwise the key press below would reach a destroyed object.
        hook.HookWindow(&edit);
    }
    LoggingHook later("later", log);
    later.HookWindow(&edit);
    QTest::keyClick(&edit, Qt::Key_A);
    EXPECT_EQ(log, (std::vector<std::string>{"later"}));
    EXPECT_EQ(edit.text(), "a");
}

} // namespace
} // namespace qv

// Synchronous update and the compare in the real main window offscreen:
// both commands wait for a connected controller, the mode ends on the spot
// when its conditions go, and leaving it runs the flash save on the worker
// while the window goes on handling events.
#include "MainWindowFixture.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/OnlineCommands.h"
#include "compile/InstallCompileHooks.h"
#include "core/services/ResourceStrings.h"
#include "document/ProjectDocument.h"
#include "platform/qt/QtCommandActions.h"
#include "support/ResourceLibrary.h"
#include "support/ScriptedUiServices.h"
#include "support/TempDir.h"

#include <QAction>
#include <QApplication>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <algorithm>

namespace qv::test {
namespace {

constexpr uint32_t kSyncCommandsWindowSyncUpdate = 32905;
constexpr uint32_t kSyncCommandsWindowCompare = 32990;

class SyncCommandsWindow : public MainWindowTest<NewProjectFrame<1>> {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(window.RunCommand(FrameCommand::FileNew));
        QApplication::processEvents();
        ASSERT_NE(Doc(), nullptr);
    }
    ProjectDocument* Doc() { return window.Frame().GetProjectDoc(); }
    bool Enabled(uint32_t id) {
        window.Actions().UpdateAll();
        QAction* action = window.Actions().Action(id);
        return action && action->isEnabled();
    }
};

TEST_F(SyncCommandsWindow, WithoutAControllerBothAreDisabledAndTheModeEnds) {
    Doc()->syncUpdate = 1;
    EXPECT_FALSE(Enabled(kSyncCommandsWindowSyncUpdate));
    EXPECT_FALSE(Enabled(kSyncCommandsWindowCompare));
    // No connection: the mode is cleared without a flash save.
    EXPECT_EQ(Doc()->syncUpdate, 0);
    EXPECT_TRUE(ui.shown.empty());
}

TEST_F(SyncCommandsWindow, LeavingTheModeRunsTheFlashSaveOnTheWorker) {
    Doc()->syncUpdate = 1;
    window.Frame().LeaveSyncUpdate();
    EXPECT_EQ(Doc()->syncUpdate, 0);
    // Without a controller the save reports that nothing is connected.
    EXPECT_NE(std::find(ui.shown.begin(), ui.shown.end(), ResourceString(61486)), ui.shown.end());
    EXPECT_FALSE(window.Online().Busy());
}

} // namespace
} // namespace qv::test

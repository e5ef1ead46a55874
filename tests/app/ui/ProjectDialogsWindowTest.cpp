// The project's dialogs opened from the real main window's commands and
// project tree: each shows over the frame as a modal dialog.
#include "MainWindowFixture.h"
#include "app/MainFrame.h"
#include "app/ui/CMainFrame.h"
#include "compile/InstallCompileHooks.h"
#include "document/ProjectDocument.h"
#include "support/ResourceLibrary.h"
#include "support/ScriptedUiServices.h"
#include "support/TempDir.h"
#include "support/ui/Screenshot.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace qv::test {
namespace {

// Drives the real main window by command number or tree item and compares the titles of the
// dialogs that appear with the expected ones. The fixture first creates a new project and gives
// its first program two statements, so each test starts from the same small document. Each action
// runs inside a callback handed to DialogsShownBy, and whatever opens a dialog has to happen
// before that callback returns.
const QString kDialogShots = QStringLiteral("frame_dialog");

// An IL program keeps the statements the test gives it.
class ProjectDialogsWindow : public MainWindowTest<NewProjectFrame<0>> {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        // A fatal failure in the base SetUp returns only from that function, so without this check
        // the steps below would still run.
        if (HasFatalFailure()) return;
        ASSERT_TRUE(window.RunCommand(FrameCommand::FileNew));
        window.Frame().GetProjectDoc()->programs[0].program->m_steps = {{1, 1, "LD X000", 0},
                                                                        {1, 1, "OUT Y000", 0}};
    }
};

TEST_F(ProjectDialogsWindow, CommandsOpenTheirDialogs) {
    struct Case {
        uint32_t command;
        const char* title;
    } cases[] = {
        {32818, "元件注释"}, {32804, "元件注释"}, {33003, "P标号别名"},  {32819, "内存程序"},
        {32741, "元件替换"}, {33036, "密码向导"}, {32985, "新建元件表"},
    };
    for (const Case& c : cases) {
        // The whole list is compared, so a command that opens no dialog, or a second one, fails as
        // well as a wrong title.
        const QStringList titles =
            DialogsShownBy([&] { EXPECT_TRUE(window.RunCommand(c.command)) << c.command; }, kDialogShots);
        EXPECT_EQ(titles, QStringList{QString::fromUtf8(c.title)}) << c.command;
    }
}

TEST_F(ProjectDialogsWindow, TreeItemsOpenTheCommentsAndTheValueTables) {
    window.Frame().Records().valueTables.push_back(DeviceValueTable{"Main", 0, 0, 9});
    // The table was added straight to the records, so the tree is rebuilt to include its item
    // before the double click.
    window.Frame().BuildProjectTree();
    EXPECT_EQ(
        DialogsShownBy([&] { window.Frame().OnTreeDoubleClick(TreeData::FirstElementTable); }, kDialogShots),
        QStringList{QStringLiteral("元件表")});
    // The comments item posts the used-devices command.
    EXPECT_EQ(DialogsShownBy(
                  [&] {
                      window.Frame().OnTreeDoubleClick(TreeData::Comments);
                      // Runs the posted command while the dialogs are still being watched.
                      QApplication::processEvents();
                  },
                  kDialogShots),
              QStringList{QStringLiteral("元件注释")});
}

TEST_F(ProjectDialogsWindow, ErrorCheckShowsTheErrorList) {
    // The SetUp program with OUT Y000 repeated, so one output is driven twice.
    window.Frame().GetProjectDoc()->programs[0].program->m_steps = {
        {1, 1, "LD X000", 0}, {1, 1, "OUT Y000", 0}, {1, 1, "OUT Y000", 0}};
    EXPECT_EQ(DialogsShownBy([&] { window.RunCommand(32903); }, kDialogShots),
              QStringList{QStringLiteral("错误列表")});
}

} // namespace
} // namespace qv::test

// What the main window gives the ladder editor from its start: the online
// flags and the active view's values for the ladder cells, and Ctrl+Tab to
// the next program wherever the focus is in the editor area.
#include "app/MainFrame.h"
#include "app/ProjectTree.h"
#include "app/ui/CMainFrame.h"
#include "compile/InstallCompileHooks.h"
#include "document/ProjectDocument.h"
#include "editors/ladder/LadderOnlineHooks.h"
#include "editors/ladder/ui/CLadderView.h"
#include "support/ResourceLibrary.h"
#include "support/ScriptedUiServices.h"
#include "support/TempDir.h"

#include <QApplication>
#include <QMdiArea>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <memory>

namespace qv::test {
namespace {

class ProgramsFrame : public CMainFrame {
public:
    using CMainFrame::CMainFrame;
    bool RunNewProjectDialog(NewProjectChoice& choice) override {
        choice = {"KVX03-20MR", 1};
        return true;
    }
    bool RunInsertProgramDialog(std::string& name, int32_t& language) override {
        name = "P" + std::to_string(++m_inserted);
        language = 1;
        return true;
    }

private:
    int m_inserted = 0;
};

class LadderFrameHooks : public ::testing::Test {
protected:
    void SetUp() override {
        UseResourceLibrary();
        InstallCompileHooks();
        RegisterLadderEditor();
        window = std::make_unique<ProgramsFrame>(dir.Path());
        window->resize(1000, 700);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        ASSERT_TRUE(window->RunCommand(FrameCommand::FileNew));
    }
    CLadderView* View() const { return window->findChild<CLadderView*>(); }
    // Two more ladder programs after the first.
    void InsertTwoPrograms() {
        for (int i = 0; i < 2; ++i) {
            window->SetTreeCaretData(TreeData::FirstProgram + window->Frame().CurrentProgram());
            ASSERT_TRUE(window->RunCommand(FrameCommand::InsertProgram));
        }
        ASSERT_EQ(window->Frame().GetProjectDoc()->programs.size(), 3u);
    }
    // Ctrl+Tab to a widget, then the events it queued.
    void CtrlTab(QWidget* target) {
        QTest::keyClick(target, Qt::Key_Tab, Qt::ControlModifier);
        QApplication::processEvents();
    }

    ScriptedUiServices ui;
    TempDir dir;
    std::unique_ptr<ProgramsFrame> window;
};

TEST_F(LadderFrameHooks, TheLadderCellsSeeTheFramesFlagsAndTheActiveViewsValues) {
    ASSERT_NE(View(), nullptr);
    EXPECT_FALSE(IsMonitoring());
    EXPECT_FALSE(IsSimulating());
    window->Frame().Online().monitoring = true;
    EXPECT_TRUE(IsMonitoring());
    window->Frame().Online().simulating = true;
    EXPECT_TRUE(IsSimulating());
    window->Frame().Online().monitoring = false;
    window->Frame().Online().simulating = false;
    EXPECT_EQ(ActiveMonitorLists(), &View()->MonitorValues());
    EXPECT_EQ(SimulationImage(), nullptr);

    // Without a project there is no ladder view and no value.
    ASSERT_TRUE(window->RunCommand(FrameCommand::FileClose));
    EXPECT_EQ(ActiveMonitorLists(), nullptr);

    // The hooks go with the frame.
    window->Frame().Online().monitoring = true;
    window.reset();
    EXPECT_FALSE(IsMonitoring());
    EXPECT_EQ(ActiveMonitorLists(), nullptr);
}

TEST_F(LadderFrameHooks, CtrlTabCyclesThroughTheProgramsFromTheViewAndFromTheEditorArea) {
    InsertTwoPrograms();
    window->Frame().ActivateProgram(0);
    CLadderView* view = View();
    ASSERT_NE(view, nullptr);
    struct Case {
        const char* focus;
        QWidget* widget;
    } cases[] = {{"view", view}, {"editor area", window->MdiArea()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.focus);
        window->Frame().ActivateProgram(0);
        std::vector<int32_t> visited;
        for (int i = 0; i < 4; ++i) {
            CtrlTab(c.widget);
            visited.push_back(window->Frame().CurrentProgram());
        }
        EXPECT_EQ(visited, (std::vector<int32_t>{1, 2, 0, 1}));
        // The same ladder view shows each program.
        EXPECT_EQ(View(), view);
    }
}

TEST_F(LadderFrameHooks, CtrlTabWithoutAProjectDoesNothing) {
    ASSERT_TRUE(window->RunCommand(FrameCommand::FileClose));
    window->MdiArea()->setFocus();
    CtrlTab(window->MdiArea());
    EXPECT_EQ(window->Frame().GetProjectDoc(), nullptr);
    EXPECT_EQ(window->Frame().CurrentProgram(), -1);
}

} // namespace
} // namespace qv::test

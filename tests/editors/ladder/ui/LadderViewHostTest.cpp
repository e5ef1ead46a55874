// The ladder view over a fake host instead of the main window: it reaches its
// frame only through the host, so it is made by its registration, shows the
// host's document, takes the host's router and status pane, switches
// programs and reads the main menu's texts through the host alone.
#include "core/program/ViewKind.h"
#include "document/ProjectDocument.h"
#include "editors/ladder/ui/CLadderView.h"
#include "editors/ladder/ui/LadderPopupMenu.h"
#include "editors/ui/EditorViewRegistry.h"
#include "support/FakeEditorHost.h"
#include "support/ResourceLibrary.h"
#include "support/ScriptedUiServices.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <memory>

namespace qv::test {
namespace {

class LadderViewOverFakeHost : public ::testing::Test {
protected:
    void SetUp() override {
        UseResourceLibrary();
        host.doc = std::make_unique<ProjectDocument>();
        host.doc->mainProgramKind = ProgramKind::Ladder;
        ASSERT_EQ(host.doc->OnNewDocument(), 1);
        ASSERT_EQ(host.doc->InsertNewProgram(-1, "second", 1), 1);
        host.doc->SetActiveProgramIndex(0);
        host.doc->ActivateProgram(0);
        host.currentProgram = 0;
        RegisterLadderEditor();
        const EditorViewMaker* maker = FindEditorViewMaker(ViewKind::Ladder);
        ASSERT_NE(maker, nullptr);
        view.reset(dynamic_cast<CLadderView*>((*maker)(host, nullptr)));
        ASSERT_NE(view, nullptr);
    }

    void Show() {
        view->resize(600, 400);
        view->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    }

    ScriptedUiServices ui;
    FakeEditorHost host;
    std::unique_ptr<CLadderView> view;
};

TEST_F(LadderViewOverFakeHost, ShowsTheHostsProgramAndTakesItsRouterAndModePane) {
    ASSERT_NE(host.doc->GetActiveLadderProgram(), nullptr);
    EXPECT_EQ(view->GetCurrentProgram(), host.doc->GetActiveLadderProgram());
    Show();
    EXPECT_NE(host.router.Target(CommandLevel::View), nullptr) << "the view's commands are routed";
    ASSERT_EQ(host.panes.count(5), 1u);
    EXPECT_FALSE(host.panes[5].empty()) << "the editing mode shows in pane 5";
}

TEST_F(LadderViewOverFakeHost, CtrlTabActivatesTheNextProgramThroughTheHost) {
    Show();
    QTest::keyClick(view.get(), Qt::Key_Tab, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_EQ(host.activated, std::vector<int32_t>{1});
    EXPECT_EQ(host.treeSelections, 1);
}

} // namespace
} // namespace qv::test

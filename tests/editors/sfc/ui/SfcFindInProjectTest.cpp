// A find in the ladder view of the real main window that runs on into an SFC
// program: the program becomes current in its frame, the chart cursor stands
// on the node whose block holds the hit and the block pane shows that block.
#include "SfcMainFrame.h"
#include "app/MainFrame.h"
#include "app/ui/CMainFrame.h"
#include "compile/InstallCompileHooks.h"
#include "core/sfc/CSFCChart.h"
#include "core/sfc/CSFCProgram.h"
#include "document/ProjectDocument.h"
#include "editors/il/ui/CBooleanView.h"
#include "editors/ladder/ui/CLadderView.h"
#include "editors/sfc/SfcZoom.h"
#include "editors/sfc/ui/CQNPlcView.h"
#include "editors/sfc/ui/CSFCFrame.h"
#include "support/LadderRowText.h"
#include "support/ResourceLibrary.h"
#include "support/ScriptedUiServices.h"
#include "support/TempDir.h"
#include "support/sfc/SfcChartText.h"
#include "support/ui/Screenshot.h"

#include <QApplication>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace qv::test {
namespace {

TEST(SfcFindInProject, AFindFromTheLadderViewPutsTheChartCursorOnTheNode) {
    UseResourceLibrary();
    InstallCompileHooks();
    RegisterLadderEditor();
    RegisterILEditor();
    RegisterSfcEditor();
    SetSfcZoomFactor(1.0f);
    ScriptedUiServices ui;
    TempDir dir;
    SfcMainFrame window{dir.Path()};
    window.resize(1200, 760);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    ASSERT_TRUE(window.RunCommand(FrameCommand::FileNew));
    ASSERT_TRUE(window.RunCommand(FrameCommand::InsertProgram));
    QApplication::processEvents();

    ProjectDocument& doc = *window.Frame().GetProjectDoc();
    int32_t ladderIndex = -1, sfcIndex = -1;
    for (size_t i = 0; i < doc.programs.size(); ++i)
        (doc.programs[i].kind == ProgramKind::SFC ? sfcIndex : ladderIndex) = int32_t(i);
    ASSERT_GE(ladderIndex, 0);
    ASSERT_GE(sfcIndex, 0);
    CSFCChart& chart = *static_cast<CSFCProgram&>(*doc.programs[size_t(sfcIndex)].program).GetChart();
    ASSERT_TRUE(ChartFromText(chart, "1: I0\n2: T0\n3: |\n4: S10 S11\n5: T1\n6: |\n7: S2\n"));
    chart.SetConverter(&doc.GetLadderBuilder());
    BuildRows(*chart.GetLadderBlockAt(4, 2), {". X:X005 - - (:Y006 .", ". . . . . ."});

    window.Frame().ActivateProgram(ladderIndex);
    QApplication::processEvents();
    auto* ladder = dynamic_cast<CLadderView*>(window.ActiveView());
    ASSERT_NE(ladder, nullptr);
    // Down or up, whichever way the SFC program lies in the list.
    ladder->SendFind({sfcIndex > ladderIndex ? 1 : 0, "y6"});
    QApplication::processEvents();

    EXPECT_TRUE(ui.shown.empty());
    EXPECT_EQ(window.Frame().CurrentProgram(), sfcIndex);
    auto* frame = dynamic_cast<CSFCFrame*>(window.ActiveView());
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->ChartView().Editor().cursorRow, 4);
    EXPECT_EQ(frame->ChartView().Editor().cursorColumn, 2);
    EXPECT_EQ(frame->BlockPane(), SfcBlockPane::Ladder);
    SaveScreenshot(window, QStringLiteral("sfc_find_from_ladder_view"));
}

} // namespace
} // namespace qv::test

// The real main window with a ladder program and an SFC program: a find in
// the ladder view that runs on into the SFC program puts the chart cursor on
// the node whose block holds the hit; a Replace All started in a pane of the
// chart or in an FBD program is undone and redone in every block and program
// it changed.
#include "SfcMainFrame.h"
#include "app/MainFrame.h"
#include "app/ui/CMainFrame.h"
#include "compile/CBooleanToFBD.h"
#include "compile/InstallCompileHooks.h"
#include "core/fbd/CFBDProgram.h"
#include "core/il/CBooleanProgram.h"
#include "core/ladder/CLadderProgram.h"
#include "core/sfc/CSFCChart.h"
#include "core/sfc/CSFCElement.h"
#include "core/sfc/CSFCProgram.h"
#include "document/ProjectDocument.h"
#include "document/ReplaceTarget.h"
#include "editors/fbd/ui/CFBDView.h"
#include "editors/il/ui/CBooleanView.h"
#include "editors/ladder/ui/CLadderView.h"
#include "editors/sfc/SfcZoom.h"
#include "editors/sfc/ui/CQNPlcView.h"
#include "editors/sfc/ui/CSFCFrame.h"
#include "platform/qt/QtResourceTexts.h"
#include "platform/qt/QtText.h"
#include "support/IlCorpus.h"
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

constexpr uint32_t kUndo = 57643;
constexpr uint32_t kRedo = 32796;
// The chart view and the FBD program's view, beside the block panes of
// SfcBlockPane.
constexpr int32_t kChartPane = -2;
constexpr int32_t kFbdView = -3;

class SfcInProject : public ::testing::Test {
protected:
    void SetUp() override {
        UseResourceLibrary();
        InstallCompileHooks();
        RegisterLadderEditor();
        RegisterILEditor();
        RegisterSfcEditor();
        RegisterFbdEditor();
        SetSfcZoomFactor(1.0f);
        window.resize(1200, 760);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        ASSERT_TRUE(window.RunCommand(FrameCommand::FileNew));
        ASSERT_TRUE(window.RunCommand(FrameCommand::InsertProgram));
        QApplication::processEvents();
        doc = window.Frame().GetProjectDoc();
        ASSERT_NE(doc, nullptr);
        FindPrograms();
        ASSERT_GE(ladderIndex, 0);
        ASSERT_GE(sfcIndex, 0);
    }
    // The index of the program of each kind.
    void FindPrograms() {
        for (size_t i = 0; i < doc->programs.size(); ++i) {
            const int32_t kind = doc->programs[i].kind;
            (kind == ProgramKind::SFC   ? sfcIndex
             : kind == ProgramKind::FBD ? fbdIndex
                                        : ladderIndex) = int32_t(i);
        }
    }
    CSFCChart& Chart() {
        return *static_cast<CSFCProgram&>(*doc->programs[size_t(sfcIndex)].program).GetChart();
    }
    CLadderProgram& MainLadder() {
        return static_cast<CLadderProgram&>(*doc->programs[size_t(ladderIndex)].program);
    }

    ScriptedUiServices ui;
    TempDir dir;
    SfcMainFrame window{dir.Path()};
    ProjectDocument* doc = nullptr;
    int32_t ladderIndex = -1;
    int32_t sfcIndex = -1;
    int32_t fbdIndex = -1;
};

TEST_F(SfcInProject, AFindFromTheLadderViewPutsTheChartCursorOnTheNode) {
    CSFCChart& chart = Chart();
    ASSERT_TRUE(ChartFromText(chart, "1: I0\n2: T0\n3: |\n4: S10 S11\n5: T1\n6: |\n7: S2\n"));
    chart.SetConverter(&doc->GetLadderBuilder());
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

// X5 stands in the main program, in an FBD program, in the ladder blocks of a
// transition and of two steps and in an IL block of the chart. A Replace All
// by X7, started in the block pane of each kind, in the chart view and in the
// FBD view, is taken back by one Undo in every block and program it changed,
// made again by one Redo and taken back again by the next Undo.
TEST_F(SfcInProject, UndoOfAReplaceAllReachesEveryBlockAndProgram) {
    window.insertName = "fbd";
    window.insertLanguage = 3;
    ASSERT_TRUE(window.RunCommand(FrameCommand::InsertProgram));
    QApplication::processEvents();
    FindPrograms();
    ASSERT_GE(fbdIndex, 0);
    {
        auto* view = window.findChild<CFBDView*>();
        ASSERT_NE(view, nullptr);
        CFBDProgram& program = *view->GetProgram();
        program.ClearNetworks();
        const std::vector<TextEntry> rows = IlRows({"LD X005", "OUT Y002"});
        CBooleanToFBD converter;
        converter.m_program = &program;
        converter.m_rows = &rows;
        ASSERT_EQ(converter.Convert(), 1);
        program.RecountDeviceUsage();
        view->AttachProgram();
    }
    // The FBD program's element that reads X5 or X7.
    auto fbdDevice = [&] {
        auto& program = static_cast<CFBDProgram&>(*doc->programs[size_t(fbdIndex)].program);
        for (CFBDNetwork& network : program.m_networks)
            for (const auto& element : network.m_elements)
                for (const int32_t role : {-1, 0, 1, 2, 3, 100, 101, 102}) {
                    const std::string text = role < 0 ? element->m_mnemonic : element->GetRoleOperand(role);
                    if (text == "X005" || text == "X007") return text;
                }
        return std::string("none");
    };

    const struct {
        const char* name;
        int32_t row;  // the chart cursor's node (column 1)
        int32_t pane; // the pane the replace is started in
        bool forget;  // the edit histories forgotten first (as by a display switch)
    } cases[] = {
        {"a step's ladder block", 4, SfcBlockPane::Ladder, false},
        {"a transition's ladder block", 2, SfcBlockPane::Ladder, false},
        {"a ladder block after the histories are forgotten", 4, SfcBlockPane::Ladder, true},
        {"an IL block", 7, SfcBlockPane::IL, false},
        {"the chart", 4, kChartPane, false},
        {"the FBD program", 4, kFbdView, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CSFCChart& chart = Chart();
        ASSERT_TRUE(ChartFromText(chart, "1: I0\n2: T0\n3: |\n4: S10 S11\n5: T1\n6: |\n7: IL\n"));
        chart.SetConverter(&doc->GetLadderBuilder());
        BuildRows(*chart.GetLadderBlockAt(2, 1), {". X:X005 - - S:TRAN .", ". . . . . ."});
        BuildRows(*chart.GetLadderBlockAt(4, 1), {". X:X005 - - (:Y000 .", ". . . . . ."});
        BuildRows(*chart.GetLadderBlockAt(4, 2), {". X:X005 - - (:Y006 .", ". . . . . ."});
        chart.GetElement(7, 1)->GetILBlock()->Rows() = IlRows({"LD X005", "OUT Y003"});
        BuildRows(MainLadder(), {". X:X005 - - (:Y001 .", ". . . . . ."});

        // What every place reads: the device of its first contact.
        auto devices = [&] {
            return std::vector<std::string>{chart.GetLadderBlockAt(2, 1)->rows[0]->cells[1]->text,
                                            chart.GetLadderBlockAt(4, 1)->rows[0]->cells[1]->text,
                                            chart.GetLadderBlockAt(4, 2)->rows[0]->cells[1]->text,
                                            chart.GetElement(7, 1)->GetILBlock()->Rows()[0].text,
                                            MainLadder().rows[0]->cells[1]->text,
                                            fbdDevice()};
        };
        const std::vector<std::string> before{"X005", "X005", "X005", "LD X005", "X005", "X005"};
        // Only the IL view's replace rewrites an IL block of a chart.
        const std::vector<std::string> after{
            "X007", "X007", "X007", c.pane == SfcBlockPane::IL ? "LD X007" : "LD X005", "X007", "X007"};
        ASSERT_EQ(devices(), before);

        ui.shown.clear();
        if (c.pane == kFbdView) {
            window.Frame().ActivateProgram(fbdIndex);
            QApplication::processEvents();
            auto* view = window.findChild<CFBDView*>();
            ASSERT_NE(view, nullptr);
            view->setFocus();
            QApplication::processEvents();
            view->SendReplace({1, "X5", "X7"}, ReplaceParam::All);
        } else {
            window.Frame().ActivateProgram(sfcIndex);
            QApplication::processEvents();
            auto* frame = dynamic_cast<CSFCFrame*>(window.ActiveView());
            ASSERT_NE(frame, nullptr);
            frame->ChartView().Editor().SetCursorCell(c.row, 1);
            QApplication::processEvents();
            if (c.pane != kChartPane) {
                ASSERT_EQ(frame->BlockPane(), c.pane);
            }
            QWidget* pane = c.pane != kChartPane ? frame->BlockView() : &frame->ChartView();
            frame->OnActivatePane(c.pane != kChartPane ? 2 : 1);
            QApplication::processEvents();
            QWidget* focused = QApplication::focusWidget();
            ASSERT_TRUE(focused == pane || pane->isAncestorOf(focused));
            if (c.forget) window.ForgetEditHistories();
            frame->SendReplace({1, "X5", "X7"}, ReplaceParam::All);
        }
        QApplication::processEvents();
        EXPECT_EQ(devices(), after);
        // The ladder pane and the FBD view say nothing when they are done.
        EXPECT_EQ(ui.shown.size(), c.pane == SfcBlockPane::IL || c.pane == kChartPane ? 1u : 0u);

        EXPECT_TRUE(window.RunCommand(kUndo));
        QApplication::processEvents();
        EXPECT_EQ(devices(), before);
        EXPECT_TRUE(window.RunCommand(kRedo));
        QApplication::processEvents();
        EXPECT_EQ(devices(), after);
        EXPECT_TRUE(window.RunCommand(kUndo));
        QApplication::processEvents();
        EXPECT_EQ(devices(), before);
        // Nothing said an undo was partial.
        const std::string partial = ToCodePage(ResourceText(65501));
        for (const std::string& shown : ui.shown)
            EXPECT_NE(shown.rfind(partial.substr(0, partial.find("%s")), 0), 0u) << shown;
        window.Frame().ActivateProgram(ladderIndex);
        QApplication::processEvents();
    }
}

} // namespace
} // namespace qv::test
